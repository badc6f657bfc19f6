#pragma once

#include "TapPersonalInfomationViewDelegate.h"
#include "WeakDelegate.h"

#include <QJsonObject>
#include <QLabel>
#include <QWidget>

// The member centre's header while a member is known: avatar in a ring, and the name.
// A tap anywhere on it opens the member details.
class VQPersonalInfomationView final : public QWidget
{
    Q_OBJECT
public:
    explicit VQPersonalInfomationView(QWidget *parent = nullptr);

    QLabel *headerImageView = nullptr;
    QWidget *headerBackgroundView = nullptr;
    QLabel *nameLabel = nullptr;

    void setDelegate(TapPersonalInfomationViewDelegate *delegate) { m_delegate.set(delegate); }
    TapPersonalInfomationViewDelegate *delegate() const { return m_delegate.get(); }

    void tapPersonalInfomationView();
    // Read as a button named by the member's name: a tap opens the member details.
    Q_INVOKABLE QString accessibleText() const { return nameLabel->text(); }
    void initViewWithDictionary(const QJsonObject &dictionary) { Q_UNUSED(dictionary) }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    platform::WeakDelegate<TapPersonalInfomationViewDelegate> m_delegate;
};
