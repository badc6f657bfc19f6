#pragma once

#include "TableView.h"
#include "WeakDelegate.h"

#include <QJsonValue>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

// Told when the member confirmed unfollowing a leg.
class VQPersonalCareLegsCellDelegate
{
public:
    virtual ~VQPersonalCareLegsCellDelegate() = default;
    virtual void didTapDeleteButtonWithLegId(const QJsonValue &legId) { Q_UNUSED(legId); }
};

// One followed leg: "departure－destination" and an unfollow button that asks first.
class VQPersonalCareLegsCell final : public QWidget
{
    Q_OBJECT
public:
    explicit VQPersonalCareLegsCell(QWidget *parent = nullptr);

    QLabel *contentLabel = nullptr;
    QWidget *cellBackgroundView = nullptr;
    QPushButton *deleteButton = nullptr;
    platform::IndexPath indexPath;
    // The id of the leg this row shows, kept so the answer names the leg, not a row.
    QJsonValue legId;

    void setDelegate(VQPersonalCareLegsCellDelegate *delegate) { m_delegate.set(delegate); }
    void tapDeleteButton();

private:
    platform::WeakDelegate<VQPersonalCareLegsCellDelegate> m_delegate;
};
