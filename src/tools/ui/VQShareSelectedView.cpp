/*
 * Builds a full-window chooser: a dimmed backdrop with a white panel holding a title, two share
 * buttons and a cancel button. Every button ends in finish with a share type: 0 for a chat, 1 for
 * the timeline, -1 for cancel. finish takes the view off its parent and schedules its deletion,
 * and only then tells the delegate of a real choice. paintEvent dims the whole view and also sizes
 * the panel to full width, pinned to the bottom edge. mouseReleaseEvent swallows taps outside the
 * panel.
 */
#include "VQShareSelectedView.h"

#include "Accessible.h"
#include "Images.h"
#include "KeyboardFocus.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

VQShareSelectedView::VQShareSelectedView(QWidget *parent)
    : QWidget(parent)
    , m_panel(new QWidget(this))
{
    setObjectName(QStringLiteral("VQShareSelectedView"));
    platform::setAccessibleRole(this, QAccessible::Dialog);
    setAccessibleName(QStringLiteral("分享到"));
    m_panel->setObjectName(QStringLiteral("sharePanel"));
    // Set on the panel, the style sheet reaches every button inside it. The id selector keeps the
    // white background to the panel alone.
    m_panel->setStyleSheet(QStringLiteral("#sharePanel{background:white;}"
                                          "QPushButton{border:1px solid rgb(201,202,203);border-radius:5px;"
                                          "min-height:40px;font-size:15px;}"));
    auto *layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(10);
    auto *title = new QLabel(QStringLiteral("分享到"), m_panel);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto *row = new QHBoxLayout;
    auto *chat = new QPushButton(QStringLiteral("微信好友"), m_panel);
    chat->setObjectName(QStringLiteral("shareToChatButton"));
    auto *timeline = new QPushButton(QStringLiteral("朋友圈"), m_panel);
    timeline->setObjectName(QStringLiteral("shareToFriendButton"));
    // Pictures of our own for the two scenes, beside their names.
    chat->setIcon(platform::imageNamed(QStringLiteral("shareChat.png")));
    timeline->setIcon(platform::imageNamed(QStringLiteral("shareTimeline.png")));
    for (QPushButton *b : {chat, timeline})
        b->setIconSize(QSize(28, 28));
    row->addWidget(chat);
    row->addWidget(timeline);
    layout->addLayout(row);
    auto *cancel = new QPushButton(QStringLiteral("取消"), m_panel);
    cancel->setObjectName(QStringLiteral("shareCancelButton"));
    platform::setCancelButton(cancel);
    layout->addWidget(cancel);
    connect(chat, &QPushButton::clicked, this, &VQShareSelectedView::tapShareToChat);
    connect(timeline, &QPushButton::clicked, this, &VQShareSelectedView::tapShareToFriend);
    connect(cancel, &QPushButton::clicked, this, &VQShareSelectedView::tapCancelButton);
}

void VQShareSelectedView::setDelegate(VQShareSelectedViewDelegate *delegate)
{
    m_delegate.set(delegate);
}

VQShareSelectedViewDelegate *VQShareSelectedView::delegate() const
{
    return m_delegate.get();
}

void VQShareSelectedView::finish(int shareType)
{
    // Off the window before the delegate hears, so it may push a screen at once.
    VQShareSelectedViewDelegate *d = delegate();
    // The delegate is read before the view leaves its parent; deleteLater defers destruction to
    // the event loop, so the rest of this method still runs on a live object.
    hide();
    // Leaving the parent takes the view off the window at once, rather than when the deferred
    // delete runs.
    setParent(nullptr);
    deleteLater();
    // Cancel passes -1, which the delegate never hears about.
    if (d && shareType >= 0)
        d->didTapSeletectedShareType(shareType);
}

// These numbers are the share types the delegate receives: 0 chat, 1 timeline.
void VQShareSelectedView::tapShareToChat() { finish(0); }
void VQShareSelectedView::tapShareToFriend() { finish(1); }
void VQShareSelectedView::tapCancelButton() { finish(-1); }

void VQShareSelectedView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Alpha 100 of 255 darkens what lies beneath the whole view.
    p.fillRect(rect(), QColor(0, 0, 0, 100));
    // The panel is laid out on every paint, so after a resize it follows on the next paint. Its
    // width becomes the view's, its height comes from its contents, and it sits flush with the
    // bottom.
    m_panel->setFixedWidth(width());
    m_panel->adjustSize();
    m_panel->move(0, height() - m_panel->height());
}

void VQShareSelectedView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept(); // taps on the dimmed area do nothing, as on the phone
}
