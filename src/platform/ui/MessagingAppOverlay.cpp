/*
 * Asks the user to confirm each outgoing message of the messaging app before it goes: install
 * registers a confirmer with MessagingApp, and every call builds one overlay from the message and
 * shows it on the window. The constructor builds a fixed-width box (scene label, optional picture,
 * title and description, then a cancel and send row). paintEvent dims the whole overlay, and
 * resizeEvent keeps the box centred. Either button ends in finish, which removes the overlay and
 * passes the choice to the stored answer.
 */
#include "MessagingAppOverlay.h"

#include "Accessible.h"
#include "AlertView.h"
#include "Images.h"
#include "KeyboardFocus.h"
#include "Window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform {

namespace {
constexpr int kBoxWidth = 300;
constexpr int kPictureHeight = 150;
const QColor kMessagingGreen(7, 193, 96);
} // namespace

void MessagingAppOverlay::install()
{
    // The lambda is kept by MessagingApp and runs once per message to confirm; the answer callback
    // is moved into the new overlay, which is then its only holder.
    MessagingApp::instance().setConfirmer([](const MessagingApp::Outgoing &message, std::function<void(bool)> answer) {
        // A newer message replaces the question still on the window.
        if (MessagingAppOverlay *old = current()) {
            // The replaced overlay is hidden and deleted directly, without going through finish,
            // so its own answer callback is not called.
            old->hide();
            old->deleteLater();
        }
        Window::showOverlay(new MessagingAppOverlay(message, std::move(answer)));
    });
}

MessagingAppOverlay *MessagingAppOverlay::current()
{
    return Window::visibleOverlay<MessagingAppOverlay>();
}

MessagingAppOverlay::MessagingAppOverlay(const MessagingApp::Outgoing &message, std::function<void(bool)> answer,
                                         QWidget *parent)
    : QWidget(parent)
    , m_box(new QWidget(this))
    , m_answer(std::move(answer))
{
    setObjectName(QStringLiteral("messagingAppOverlay"));
    // The Dialog role, with the scene text as accessible name (set below), lets a screen reader
    // announce the overlay as a dialog named after the scene.
    setAccessibleRole(this, QAccessible::Dialog);
    m_box->setObjectName(QStringLiteral("messagingAppBox"));
    // A plain QWidget paints its style-sheet background and rounded corners only with
    // WA_StyledBackground set.
    m_box->setAttribute(Qt::WA_StyledBackground);
    m_box->setStyleSheet(QStringLiteral("#messagingAppBox{background:rgb(248,248,248);border-radius:12px;}"));
    m_box->setFixedWidth(kBoxWidth);

    auto *outer = new QVBoxLayout(m_box);
    // The outer layout has no side margins, so the button row spans the full 300 px; only the
    // inner layout has 15 px sides.
    outer->setContentsMargins(0, 16, 0, 0);
    outer->setSpacing(0);
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(15, 0, 15, 14);
    layout->setSpacing(10);
    outer->addLayout(layout);

    auto *scene = new QLabel(message.scene == MessagingApp::Timeline ? QStringLiteral("分享到朋友圈")
                                                                     : QStringLiteral("发送给朋友"),
                             m_box);
    scene->setObjectName(QStringLiteral("messagingSceneLabel"));
    setAccessibleName(scene->text());
    QFont sf = scene->font();
    sf.setPixelSize(17);
    sf.setBold(true);
    scene->setFont(sf);
    scene->setAlignment(Qt::AlignCenter);
    layout->addWidget(scene);

    auto *picture = new QLabel(m_box);
    picture->setObjectName(QStringLiteral("messagingPicture"));
    picture->setAlignment(Qt::AlignCenter);
    picture->setFixedHeight(kPictureHeight);
    picture->setStyleSheet(QStringLiteral("background:rgb(236,236,238);"));
    const QImage image = decodeImage(message.picture);
    if (!image.isNull()) {
        // The fit is the inner width (300 minus 15 on each side, so 270) by 150. For example, a
        // 540 by 200 image scales to 270 by 100.
        const QSize fit(kBoxWidth - 30, kPictureHeight);
        picture->setPixmap(QPixmap::fromImage(image.scaled(fit, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    // A picture that is empty or fails to decode is hidden, so it takes no room and adds no
    // spacing.
    picture->setVisible(!image.isNull());
    layout->addWidget(picture);

    auto *title = new QLabel(message.title, m_box);
    title->setObjectName(QStringLiteral("messagingTitleLabel"));
    // Plain text keeps markup in a title from being rendered as rich text.
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    QFont tf = title->font();
    tf.setPixelSize(15);
    title->setFont(tf);
    title->setVisible(!message.title.isEmpty());
    layout->addWidget(title);

    auto *description = new QLabel(message.description, m_box);
    description->setObjectName(QStringLiteral("messagingDescriptionLabel"));
    description->setTextFormat(Qt::PlainText);
    description->setWordWrap(true);
    description->setStyleSheet(QStringLiteral("color:rgb(136,136,136);"));
    QFont df = description->font();
    df.setPixelSize(13);
    description->setFont(df);
    description->setVisible(!message.description.isEmpty());
    layout->addWidget(description);

    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    QPushButton *cancel = makeOverlayButton(QStringLiteral("取消"), m_box, QColor(80, 80, 80), false);
    cancel->setObjectName(QStringLiteral("messagingCancelButton"));
    setCancelButton(cancel);
    QPushButton *send = makeOverlayButton(QStringLiteral("发送"), m_box, kMessagingGreen, true);
    send->setObjectName(QStringLiteral("messagingSendButton"));
    connect(cancel, &QPushButton::clicked, this, &MessagingAppOverlay::tapCancel);
    connect(send, &QPushButton::clicked, this, &MessagingAppOverlay::tapSend);
    row->addWidget(cancel);
    row->addWidget(send);
    outer->addLayout(row);
}

// The overlay is hidden and scheduled for deletion first. The answer is moved out and the member
// cleared, so a second click before deletion finds no answer and does nothing. deleteLater defers
// destruction, so the overlay still exists while answer runs.
void MessagingAppOverlay::finish(bool send)
{
    hide();
    deleteLater();
    auto answer = std::move(m_answer);
    m_answer = nullptr;
    if (answer)
        answer(send);
}

void MessagingAppOverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A black fill at alpha 90 dims the window behind the box.
    p.fillRect(rect(), QColor(0, 0, 0, 90));
}

void MessagingAppOverlay::resizeEvent(QResizeEvent *)
{
    // adjustSize gives the box its layout's height at the fixed width. It is then centred: a 300
    // by 400 box in a 400 by 700 overlay lands at (50, 150).
    m_box->adjustSize();
    m_box->move((width() - m_box->width()) / 2, (height() - m_box->height()) / 2);
}

} // namespace platform
