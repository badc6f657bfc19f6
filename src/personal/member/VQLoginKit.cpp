/*
 * Static helpers shared by the member forms. They hand the shared download client to one receiver
 * at a time, style framed boxes, borderless fields and underlined link buttons, and slide a form
 * panel as the keyboard appears and hides. Only the receiver most recently set as delegate hears
 * replies, so each caller claims the client right before its request and releases it when
 * destroyed.
 */
#include "VQLoginKit.h"

#include "Clock.h"
#include "Keyboard.h"
#include "VQDownloadManager.h"
#include "Window.h"

#include <QApplication>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kStatusAndBarHeight = 64;
constexpr int kKeyboardAnimationMs = 250;
constexpr int kFocusMargin = 10;
} // namespace

VQDownloadManager *VQLoginKit::client(VQDownloadManagerDelegate *receiver)
{
    VQDownloadManager *m = VQDownloadManager::sharedDownloadManager();
    m->setDelegate(receiver);
    return m;
}

void VQLoginKit::releaseClient(VQDownloadManagerDelegate *receiver)
{
    VQDownloadManager *m = VQDownloadManager::sharedDownloadManager();
    // Clears the delegate only while it still points at this receiver, so a screen going away does
    // not cut off another screen that has since claimed the client.
    if (m->delegate() == receiver)
        m->setDelegate(nullptr);
}

int VQLoginKit::contentHeight()
{
    return platform::Window::kHeight - kStatusAndBarHeight;
}

QPushButton *VQLoginKit::linkButton(const QString &title, const QColor &color, QWidget *parent)
{
    auto *b = new QPushButton(title, parent);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    QFont f = b->font();
    f.setUnderline(true);
    f.setPixelSize(14);
    b->setFont(f);
    b->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;color:%1;}").arg(color.name()));
    return b;
}

void VQLoginKit::frameBox(QWidget *box, const QColor &border)
{
    box->setAttribute(Qt::WA_StyledBackground, true);
    box->setStyleSheet(QStringLiteral("#%1{border:1px solid %2;border-radius:5px;background:white;}")
                           .arg(box->objectName(), border.name()));
}

void VQLoginKit::plainField(QLineEdit *field)
{
    field->setFrame(false);
    field->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none;font-size:15px;}"));
}

void VQLoginKit::slidePanel(QWidget *panel, bool keyboardShown, QPointer<platform::Timer> &animation)
{
    if (!panel)
        return;
    const int h = panel->height();
    // The phone's rule in window points, moved into this screen's frame under the bars.
    int target = keyboardShown
        ? platform::Window::kHeight - h - platform::kKeyboardHeight + 120 - kStatusAndBarHeight
        : 0;
    // Never so far that the field being typed into goes under the bar.
    QWidget *focus = QApplication::focusWidget();
    if (keyboardShown && focus && panel->isAncestorOf(focus))
        target = std::max(target, std::min(0, kFocusMargin - focus->mapTo(panel, QPoint(0, 0)).y()));
    if (animation)
        animation->stop();
    const int from = panel->y();
    QPointer<QWidget> guard(panel);
    animation = platform::animate(panel, kKeyboardAnimationMs, [guard, from, target](qreal t) {
        if (guard)
            guard->move(0, from + qRound((target - from) * t));
    });
}
