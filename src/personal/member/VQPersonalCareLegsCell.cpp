/*
 * Builds one framed row: a label, plus an unfollow button that first asks for confirmation in an
 * alert. Only the confirming answer reports legId to the delegate. The caller fills contentLabel,
 * legId and the delegate, and the row sends no request itself.
 */
#include "VQPersonalCareLegsCell.h"

#include "AlertView.h"
#include "Images.h"
#include "VQMemberCardStyle.h"
#include "Window.h"

VQPersonalCareLegsCell::VQPersonalCareLegsCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQPersonalCareLegsCell"));
    constexpr int W = platform::Window::kWidth;
    cellBackgroundView = new QWidget(this);
    cellBackgroundView->setObjectName(QStringLiteral("cellBackgroundView"));
    // The frame is inset 10 points on each side of the window width W.
    cellBackgroundView->setGeometry(10, 10, W - 20, 44);
    VQMemberCardStyle::frame(cellBackgroundView);

    contentLabel = VQMemberCardStyle::label(cellBackgroundView, QStringLiteral("contentLabel"), QString(),
                                            QRect(15, 0, W - 100, 44), 15);

    deleteButton = new QPushButton(cellBackgroundView);
    deleteButton->setObjectName(QStringLiteral("deleteButton"));
    // The 44-point button ends at W−30, which is 10 points inside the frame's right edge.
    deleteButton->setGeometry(W - 20 - 54, 0, 44, 44);
    deleteButton->setFlat(true);
    deleteButton->setIcon(platform::imageNamed(QStringLiteral("careLegs"), QSize(22, 22)));
    deleteButton->setToolTip(QStringLiteral("取消关注"));
    deleteButton->setAccessibleName(QStringLiteral("取消关注"));
    connect(deleteButton, &QPushButton::clicked, this, [this] { tapDeleteButton(); });
}

void VQPersonalCareLegsCell::tapDeleteButton()
{
    auto *alert = new platform::AlertView(QString(), QStringLiteral("是否取消关注？"), QStringLiteral("返回"),
                                          {QStringLiteral("确认")});
    // The answer may come after the list was reloaded and this row destroyed, so it carries
    // the leg's id and a weak reference to the screen rather than this cell.
    alert->setHandler([delegate = m_delegate, id = legId](int index) {
        // Only answer index 1, the 确认 button after 返回, goes on. Every other index does nothing.
        if (index != 1)
            return;
        // The captured weak delegate reads null once the screen is gone, and then nothing is sent.
        if (auto *d = delegate.get())
            d->didTapDeleteButtonWithLegId(id);
    });
    alert->show();
}
