#pragma once

#include "TableView.h"
#include "VQPIDCellDelegate.h"
#include "WeakDelegate.h"

#include <QJsonValue>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

// The avatar row of the member details; its change button asks the screen for a new picture.
class VQPIDHeaderImageCell final : public QWidget
{
    Q_OBJECT
public:
    explicit VQPIDHeaderImageCell(QWidget *parent = nullptr);

    QLabel *headerImageView = nullptr;
    QPushButton *updateButton = nullptr;
    platform::IndexPath indexPath;
    void setDelegate(VQPIDCellDelegate *delegate) { m_delegate.set(delegate); }
    VQPIDCellDelegate *delegate() const { return m_delegate.get(); }

    void initCellWithImg(const QJsonValue &imgCode);
    void tapUpdateButton();

private:
    platform::WeakDelegate<VQPIDCellDelegate> m_delegate;
};
