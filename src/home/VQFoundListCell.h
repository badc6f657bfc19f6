#pragma once

#include "TableView.h"
#include "WeakDelegate.h"

#include <QJsonObject>
#include <QLabel>
#include <QWidget>

// Told when the picture of an activity row is touched.
class VQFoundListCellDelegate
{
public:
    virtual ~VQFoundListCellDelegate() = default;
    virtual void didTapFoundImageViewWithIndexPath(const platform::IndexPath &indexPath) { Q_UNUSED(indexPath) }
};

// One activity of the list: its date above its picture.
class VQFoundListCell final : public QWidget
{
    Q_OBJECT
public:
    explicit VQFoundListCell(int width, QWidget *parent = nullptr);

    QLabel *timeLabel = nullptr;
    QLabel *foundImageView = nullptr;
    QLabel *leftLineImageView = nullptr;
    platform::IndexPath indexPath;
    void setDelegate(VQFoundListCellDelegate *delegate) { m_delegate.set(delegate); }

    void initCellWithDic(const QJsonObject &record);
    void tapFoundImageView();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    platform::WeakDelegate<VQFoundListCellDelegate> m_delegate;
    int m_load = 0; // the picture request of the record shown
};
