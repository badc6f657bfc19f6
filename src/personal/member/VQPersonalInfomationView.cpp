/*
 * Lays out the member-centre header as a translucent white ring with the avatar inside it, centred
 * above the name, and turns a completed tap into a call to its delegate. The constructor builds
 * the three children, and resizeEvent places and clips them on every resize. mouseReleaseEvent
 * hands a release that ends inside the view to tapPersonalInfomationView, which forwards it.
 */
#include "VQPersonalInfomationView.h"

#include "Accessible.h"

#include <QMouseEvent>

namespace {
// The ring and the avatar sit centred in the upper part of the header.
constexpr int kRing = 80;
constexpr int kAvatar = 70;
} // namespace

VQPersonalInfomationView::VQPersonalInfomationView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQPersonalInfomationView"));
    platform::setAccessibleRole(this, QAccessible::Button);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("VQPersonalInfomationView{background:rgb(120,47,151);}"));

    headerBackgroundView = new QWidget(this);
    headerBackgroundView->setObjectName(QStringLiteral("headerBackgroundView"));
    headerBackgroundView->setAttribute(Qt::WA_StyledBackground);
    headerBackgroundView->setStyleSheet(QStringLiteral("background:rgba(255,255,255,110);"));

    headerImageView = new QLabel(this);
    headerImageView->setObjectName(QStringLiteral("headerImageView"));
    headerImageView->setScaledContents(true);

    nameLabel = new QLabel(this);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    nameLabel->setTextFormat(Qt::PlainText);
    nameLabel->setAlignment(Qt::AlignCenter);
    nameLabel->setStyleSheet(QStringLiteral("color:white;font-size:17px;background:transparent;"));
}

QString VQPersonalInfomationView::accessibleText() const
{
    return platform::spokenText({nameLabel->text(), QStringLiteral("会员信息")});
}

void VQPersonalInfomationView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int cx = width() / 2;
    // The ring's top edge sits a full ring height above the vertical middle. For a 320×200 header,
    // cx is 160 and top is 20, so the ring spans 80×80 at (120,20), the avatar 70×70 at (125,25),
    // and the name row starts at y 112.
    const int top = height() / 2 - kRing;
    headerBackgroundView->setGeometry(cx - kRing / 2, top, kRing, kRing);
    headerImageView->setGeometry(cx - kAvatar / 2, top + (kRing - kAvatar) / 2, kAvatar, kAvatar);
    nameLabel->setGeometry(0, top + kRing + 12, width(), 24);
    // Clipping to corner radius 40 and 35: both are circles at these sizes.
    headerBackgroundView->setMask(QRegion(headerBackgroundView->rect(), QRegion::Ellipse));
    headerImageView->setMask(QRegion(headerImageView->rect(), QRegion::Ellipse));
}

void VQPersonalInfomationView::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // Only a release that ends inside the view counts, so dragging off before letting go does not
    // open the details.
    if (rect().contains(event->position().toPoint()))
        tapPersonalInfomationView();
}

void VQPersonalInfomationView::tapPersonalInfomationView()
{
    // Nothing happens when no delegate is held.
    if (auto *d = m_delegate.get())
        d->didTapPersonalInfomationView();
}
