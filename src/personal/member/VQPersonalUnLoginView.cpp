/*
 * Draws the member centre's logged-out header: a purple background, a translucent white circle
 * with the placeholder avatar centred in it, and a login button beneath. The constructor only
 * creates and styles the children; resizeEvent places them around the widget's centre and clips
 * the circle and avatar round. A tap on the button is passed to the delegate.
 */
#include "VQPersonalUnLoginView.h"

#include "VQAvatarImage.h"

namespace {
// The ring is 80 px and the avatar 70 px, so (80-70)/2 = 5 px of translucent ring shows around the
// avatar.
constexpr int kRing = 80;
constexpr int kAvatar = 70;
} // namespace

VQPersonalUnLoginView::VQPersonalUnLoginView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQPersonalUnLoginView"));
    // A plain QWidget subclass paints its stylesheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("VQPersonalUnLoginView{background:rgb(120,47,151);}"));

    henaderBackgroundView = new QWidget(this);
    henaderBackgroundView->setObjectName(QStringLiteral("henaderBackgroundView"));
    henaderBackgroundView->setAttribute(Qt::WA_StyledBackground);
    henaderBackgroundView->setStyleSheet(QStringLiteral("background:rgba(255,255,255,110);"));

    headerImageView = new QLabel(this);
    headerImageView->setObjectName(QStringLiteral("headerImageView"));
    headerImageView->setScaledContents(true);
    headerImageView->setPixmap(VQAvatarImage::placeholder());

    loginButton = new QPushButton(QStringLiteral("登录/注册"), this);
    loginButton->setObjectName(QStringLiteral("loginButton"));
    loginButton->setStyleSheet(QStringLiteral("QPushButton{color:white;border:1px solid white;border-radius:5px;"
                                              "background:transparent;font-size:15px;}"));
    connect(loginButton, &QPushButton::clicked, this, [this] { tapLoginButton(); });
}

void VQPersonalUnLoginView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Example: at 375×333, cx=187 and top=166-80=86. The ring goes to (147,86), the avatar to
    // (152,91), and the button to (137,178) at 100×32.
    const int cx = width() / 2;
    const int top = height() / 2 - kRing;
    henaderBackgroundView->setGeometry(cx - kRing / 2, top, kRing, kRing);
    headerImageView->setGeometry(cx - kAvatar / 2, top + (kRing - kAvatar) / 2, kAvatar, kAvatar);
    loginButton->setGeometry(cx - 50, top + kRing + 12, 100, 32);
    // The masks are built from rect() after setGeometry so that they match the new size and keep
    // both widgets circular.
    henaderBackgroundView->setMask(QRegion(henaderBackgroundView->rect(), QRegion::Ellipse));
    headerImageView->setMask(QRegion(headerImageView->rect(), QRegion::Ellipse));
}

void VQPersonalUnLoginView::tapLoginButton()
{
    // If the delegate is gone, the tap does nothing.
    if (auto *d = m_delegate.get())
        d->didTapLoginButton();
}
