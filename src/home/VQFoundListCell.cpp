#include "VQFoundListCell.h"
#include "WebAddress.h"

#include "Accessible.h"
#include "ImageLoader.h"
#include "JsonText.h"

#include <QEvent>

VQFoundListCell::VQFoundListCell(int width, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQFoundListCell"));
    // The picture is 7/8 of the width, its height 2/5 of that; the date sits above it.
    const int imageWidth = width * 7 / 8;
    const int imageHeight = imageWidth * 2 / 5;
    const int left = (width - imageWidth) / 2 + 6;
    leftLineImageView = new QLabel(this);
    leftLineImageView->setObjectName(QStringLiteral("leftLineImageView"));
    leftLineImageView->setGeometry(left - 14, 0, 2, imageHeight + 35);
    leftLineImageView->setStyleSheet(QStringLiteral("background:rgb(201,202,203);"));
    timeLabel = new QLabel(this);
    timeLabel->setObjectName(QStringLiteral("timeLabel"));
    timeLabel->setTextFormat(Qt::PlainText);
    timeLabel->setGeometry(left, 5, imageWidth, 22);
    foundImageView = new QLabel(this);
    foundImageView->setObjectName(QStringLiteral("foundImageView"));
    foundImageView->setGeometry(left, 30, imageWidth, imageHeight);
    foundImageView->setScaledContents(true);
    foundImageView->installEventFilter(this);
    // A tap on the picture opens the activity it stands for, whose name it takes.
    platform::setAccessibleRole(foundImageView, QAccessible::Button);
}

void VQFoundListCell::initCellWithDic(const QJsonObject &record)
{
    const QJsonValue date = record.value(QStringLiteral("startDate"));
    timeLabel->setText(date.isString() ? shownText(date.toString()) : QString());
    foundImageView->setAccessibleName(labelText(record.value(QStringLiteral("activityName"))));
    const QUrl url = platform::webAddress(jsonText(record.value(QStringLiteral("imgURL"))));
    // No placeholder: a picture that cannot be loaded leaves the view empty. A reused cell
    // drops the picture of its earlier record and any answer still coming for it.
    foundImageView->clear();
    const int load = ++m_load;
    platform::ImageLoader::instance().load(url, foundImageView, [this, load](const QImage &image, bool ok) {
        if (ok && load == m_load)
            foundImageView->setPixmap(QPixmap::fromImage(image));
    });
}

bool VQFoundListCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == foundImageView) {
        if (event->type() == QEvent::MouseButtonPress)
            return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            tapFoundImageView();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void VQFoundListCell::tapFoundImageView()
{
    if (VQFoundListCellDelegate *d = m_delegate.get())
        d->didTapFoundImageViewWithIndexPath(indexPath);
}
