#include "Window.h"

#include "Accessible.h"
#include "Keyboard.h"
#include "KeyboardFocus.h"
#include "Palette.h"
#include "ViewController.h"

#include <QAbstractButton>
#include <QResizeEvent>
#include <QShortcut>

namespace platform {

namespace {
QPointer<Window> &keySlot()
{
    static QPointer<Window> w;
    return w;
}
const char *const kTagProperty = "vqTag";
const char *const kFillsWindowProperty = "vqFillsWindow";
} // namespace

QWidget *viewWithTag(QWidget *parent, int tag)
{
    if (!parent)
        return nullptr;
    for (QObject *child : parent->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && tagOf(w) == tag)
            return w;
    }
    return nullptr;
}

void setTag(QWidget *view, int tag)
{
    view->setProperty(kTagProperty, tag);
}

int tagOf(const QWidget *view)
{
    const QVariant v = view->property(kTagProperty);
    return v.isValid() ? v.toInt() : 0;
}

Window::Window(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("window"));
    platform::nameFieldsByTheirLabels();
    setFixedSize(kWidth, kHeight);
    platform::fillBackground(this, Qt::white);
    // No field has the keyboard until it is tapped: without a focus of its own, the window
    // would hand it to its first field when it activates.
    platform::giveFocus(this);
    if (!keySlot())
        keySlot() = this;
    // A desktop has no device to turn: Ctrl+R turns it between upright and on its side.
    auto *turn = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    turn->setContext(Qt::WindowShortcut);
    connect(turn, &QShortcut::activated, this, [this] {
        const bool upright = m_device == Qt::PortraitOrientation || m_device == Qt::InvertedPortraitOrientation;
        setDeviceOrientation(upright ? Qt::LandscapeOrientation : Qt::PortraitOrientation);
    });
}

Window::~Window()
{
    if (keySlot() == this)
        keySlot() = nullptr;
}

Window *Window::key()
{
    return keySlot();
}

void Window::makeKey()
{
    keySlot() = this;
}

void Window::setRootViewController(ViewController *root)
{
    if (m_root == root)
        return;
    ViewController *old = m_root;
    if (old) {
        endEditing(old);
        old->notifyWillDisappear(false);
        old->hide();
        old->notifyDidDisappear(false);
        old->deleteLater();
    }
    m_root = root;
    if (!root)
        return;
    root->setParent(this);
    placeScreen(root);
    root->loadViewIfNeeded();
    root->notifyWillAppear(false);
    root->show();
    root->lower();
    root->notifyDidAppear(false);
}

void Window::addOverlay(QWidget *overlay, bool fillWindow)
{
    overlay->setParent(this);
    overlay->setProperty(kFillsWindowProperty, fillWindow);
    if (fillWindow)
        overlay->setGeometry(rect());
    overlay->show();
    overlay->raise();
}

void Window::showOverlay(QWidget *overlay)
{
    if (Window *w = key())
        w->addOverlay(overlay);
    else
        overlay->show();
}

void Window::showOverlayOver(QWidget *overlay, QWidget *covered, QWidget *fills)
{
    auto *w = qobject_cast<Window *>(covered->window());
    if (!w) {
        overlay->setParent(covered);
        overlay->setGeometry(covered->rect());
        overlay->show();
        overlay->raise();
        return;
    }
    overlay->setParent(w);
    overlay->setGeometry(QRect(covered->mapTo(w, QPoint(0, 0)), covered->size()));
    w->addOverlay(overlay, false);
    connect(covered, &QObject::destroyed, overlay, &QObject::deleteLater);
    covered->installEventFilter(w);
    w->m_over.append({overlay, covered, fills, false});
    w->followCoveredScreens();
}

bool Window::eventFilter(QObject *watched, QEvent *event)
{
    // A screen under an overlay shows or hides as another is pushed over it or popped (its
    // page hides), or as it goes.
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
        followCoveredScreens();
    return QWidget::eventFilter(watched, event);
}

void Window::followCoveredScreens()
{
    m_over.removeIf([](const Over &o) { return !o.overlay || !o.covered; });
    QList<QPointer<QWidget>> untied;
    for (Over &o : m_over) {
        // One its own code closed or took away stays as it is.
        if (o.overlay->parentWidget() != this || (o.overlay->isHidden() && !o.hiddenWithIt))
            continue;
        const bool shows = o.covered->isVisible() && !coveredByAScreen(o.covered);
        if (!shows && !o.overlay->isHidden()) {
            o.hiddenWithIt = true;
            o.overlay->hide();
        } else if (shows && o.hiddenWithIt) {
            o.hiddenWithIt = false;
            // The field it fills was rebuilt or went while it was covered: what it would
            // answer has nowhere to go.
            if (o.fills && o.fills->isVisibleTo(o.covered))
                o.overlay->show();
            else
                untied.append(o.overlay);
        }
    }
    // After the walk: a cancel's own code may lay another chooser over a screen.
    for (const QPointer<QWidget> &overlay : std::as_const(untied))
        goAsCancelled(overlay);
}

void Window::goAsCancelled(QWidget *overlay)
{
    QPointer<QWidget> left(overlay);
    if (auto *cancel = qobject_cast<QAbstractButton *>(cancelButtonIn(overlay)))
        cancel->click();
    if (left && left->parentWidget() == this) {
        left->hide();
        left->setParent(nullptr);
        left->deleteLater();
    }
}

// Whether a screen presented later lies over the layer of the window that holds w.
bool Window::coveredByAScreen(const QWidget *w) const
{
    while (w && w->parentWidget() != this)
        w = w->parentWidget();
    if (!w)
        return false;
    // The root is under every presented screen; a presented one under those presented after it.
    bool under = w == m_root;
    for (const QPointer<ViewController> &vc : m_presented) {
        if (under && vc)
            return true;
        under = under || vc == w;
    }
    return false;
}

void Window::present(ViewController *vc)
{
    // The screen it covers gives up the keyboard, as on the phone.
    endEditing(this);
    vc->setParent(this);
    m_presented.append(vc);
    followDeviceOrientation();
    placeScreen(vc);
    vc->loadViewIfNeeded();
    vc->notifyWillAppear(true);
    vc->show();
    vc->raise();
    followCoveredScreens();
    vc->notifyDidAppear(true);
}

void Window::dismiss(ViewController *vc)
{
    if (!vc || !m_presented.removeOne(vc))
        return;
    endEditing(vc);
    vc->notifyWillDisappear(true);
    vc->hide();
    followCoveredScreens();
    vc->notifyDidDisappear(true);
    vc->deleteLater();
    followDeviceOrientation();
}

ViewController *Window::topPresented() const
{
    for (auto it = m_presented.crbegin(); it != m_presented.crend(); ++it)
        if (*it)
            return *it;
    return nullptr;
}

namespace {
bool landscape(Qt::ScreenOrientation o)
{
    return o == Qt::LandscapeOrientation || o == Qt::InvertedLandscapeOrientation;
}
} // namespace

bool Window::isLandscape() const
{
    return landscape(m_interface);
}

void Window::setDeviceOrientation(Qt::ScreenOrientation orientation)
{
    m_device = orientation;
    followDeviceOrientation();
}

void Window::followDeviceOrientation()
{
    ViewController *top = topPresented();
    if (!top)
        top = m_root;
    Qt::ScreenOrientation next = Qt::PortraitOrientation;
    if (top && top->shouldAutorotate() && top->supportedInterfaceOrientations().testFlag(m_device))
        next = m_device;
    if (next == m_interface)
        return;
    const Qt::ScreenOrientation from = m_interface;
    m_interface = next;
    if (landscape(next))
        setFixedSize(kHeight, kWidth);
    else
        setFixedSize(kWidth, kHeight);
    placeScreens();
    if (top && top->isViewLoaded())
        top->didRotateFromInterfaceOrientation(from);
}

void Window::placeScreen(ViewController *vc)
{
    // A screen locked to portrait keeps the portrait size under a landscape one.
    if (vc->supportedInterfaceOrientations().testFlag(m_interface))
        vc->setGeometry(rect());
    else
        vc->setGeometry(0, 0, kWidth, kHeight);
}

void Window::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeScreens();
}

bool Window::focusNextPrevChild(bool)
{
    // Tab moves in reading order (KeyboardFocus.h). What is left here is Qt handing on the
    // focus of a widget that hides or is disabled, along its own chain: that could be a field
    // (a caret nobody asked for), so the window holds it, as after a tap.
    platform::giveFocus(this);
    return true;
}

void Window::placeScreens()
{
    if (m_root)
        placeScreen(m_root);
    for (const QPointer<ViewController> &vc : std::as_const(m_presented)) {
        if (vc)
            placeScreen(vc);
    }
    for (QObject *child : children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && w->property(kFillsWindowProperty).toBool())
            w->setGeometry(rect());
    }
}

} // namespace platform
