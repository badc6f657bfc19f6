/*
 * Declares the logged-out header. Its child widgets are public for owners to reach. The tap goes
 * to a delegate held through WeakDelegate, which tapLoginButton reads with get() each time.
 */
#pragma once

#include "TapPersonalInfomationViewDelegate.h"
#include "WeakDelegate.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

// The member centre's header when nobody is remembered: a placeholder avatar and a login button.
class VQPersonalUnLoginView final : public QWidget
{
    Q_OBJECT
public:
    explicit VQPersonalUnLoginView(QWidget *parent = nullptr);

    QWidget *henaderBackgroundView = nullptr;
    QLabel *headerImageView = nullptr;
    QPushButton *loginButton = nullptr;

    void setDelegate(TapPersonalInfomationViewDelegate *delegate) { m_delegate.set(delegate); }
    TapPersonalInfomationViewDelegate *delegate() const { return m_delegate.get(); }

    void tapLoginButton();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Set only through setDelegate; it can read back as null.
    platform::WeakDelegate<TapPersonalInfomationViewDelegate> m_delegate;
};
