/*
 * Shows the avatar row: a fixed title, the picture built from an image code by VQAvatarImage, and
 * a change button that reports this row's index path to the delegate. Unlike the other rows it
 * sends no request itself and never becomes the client's delegate.
 */
#include "VQPIDHeaderImageCell.h"

#include "Palette.h"
#include "VQAvatarImage.h"
#include "Window.h"

VQPIDHeaderImageCell::VQPIDHeaderImageCell(QWidget *parent)
    : QWidget(parent)
{
    constexpr int w = platform::Window::kWidth;
    setObjectName(QStringLiteral("VQPIDHeaderImageCell"));
    platform::fillBackground(this, Qt::white);

    auto *title = new QLabel(QStringLiteral("头像"), this);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setGeometry(15, 0, 80, 60);
    headerImageView = new QLabel(this);
    headerImageView->setObjectName(QStringLiteral("headerImageView"));
    headerImageView->setGeometry(95, 5, 50, 50);
    updateButton = new QPushButton(QStringLiteral("修改"), this);
    updateButton->setObjectName(QStringLiteral("updateButton"));
    // Fixed here, as this row has one thing to change and no form to open.
    updateButton->setAccessibleName(QStringLiteral("修改头像"));
    updateButton->setGeometry(w - 65, 15, 50, 30);
    updateButton->setStyleSheet(QStringLiteral("QPushButton{color:rgb(120,47,151);border:none;background:transparent;"
                                               "font-size:14px;}"));
    connect(updateButton, &QPushButton::clicked, this, [this] { tapUpdateButton(); });
}

void VQPIDHeaderImageCell::initCellWithImg(const QJsonValue &imgCode)
{
    VQAvatarImage::show(headerImageView, VQAvatarImage::pixmapFor(imgCode), 25);
}

void VQPIDHeaderImageCell::tapUpdateButton()
{
    // With no delegate left, a tap does nothing.
    if (auto *d = delegate())
        d->didTapUpdateButtonDelegateWithIndexPath(indexPath);
}
