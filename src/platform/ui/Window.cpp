#include "Window.h"

#include "Palette.h"
#include "ViewController.h"

#include <QResizeEvent>

namespace platform {

namespace {
QPointer<Window> &keySlot()
{
    static QPointer<Window> w;
    return w;
}
const char *const kTagProperty = "vqTag";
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
    setFixedSize(kWidth, kHeight);
    platform::fillBackground(this, Qt::white);
    if (!keySlot())
        keySlot() = this;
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
        old->notifyWillDisappear(false);
        old->hide();
        old->notifyDidDisappear(false);
        old->deleteLater();
    }
    m_root = root;
    if (!root)
        return;
    root->setParent(this);
    root->setGeometry(rect());
    root->loadViewIfNeeded();
    root->notifyWillAppear(false);
    root->show();
    root->lower();
    root->notifyDidAppear(false);
}

void Window::addOverlay(QWidget *overlay, bool fillWindow)
{
    overlay->setParent(this);
    if (fillWindow)
        overlay->setGeometry(rect());
    overlay->show();
    overlay->raise();
}

void Window::present(ViewController *vc)
{
    vc->setParent(this);
    vc->setGeometry(rect());
    vc->loadViewIfNeeded();
    m_presented.append(vc);
    vc->notifyWillAppear(true);
    vc->show();
    vc->raise();
    vc->notifyDidAppear(true);
    updateInterfaceOrientation();
}

void Window::dismiss(ViewController *vc)
{
    if (!vc || !m_presented.removeOne(vc))
        return;
    vc->notifyWillDisappear(true);
    vc->hide();
    vc->notifyDidDisappear(true);
    vc->deleteLater();
    updateInterfaceOrientation();
}

ViewController *Window::topPresented() const
{
    for (auto it = m_presented.crbegin(); it != m_presented.crend(); ++it)
        if (*it)
            return *it;
    return nullptr;
}

bool Window::isLandscape() const
{
    return m_interface == Qt::LandscapeOrientation || m_interface == Qt::InvertedLandscapeOrientation;
}

void Window::setDeviceOrientation(Qt::ScreenOrientation orientation)
{
    m_device = orientation;
    updateInterfaceOrientation();
}

void Window::updateInterfaceOrientation()
{
    ViewController *top = topPresented();
    if (!top)
        top = m_root;
    Qt::ScreenOrientation wanted = Qt::PortraitOrientation;
    if (top && top->shouldAutorotate() && top->supportedInterfaceOrientations().testFlag(m_device))
        wanted = m_device;
    const bool landscape = wanted == Qt::LandscapeOrientation || wanted == Qt::InvertedLandscapeOrientation;
    const Qt::ScreenOrientation from = m_interface;
    m_interface = landscape ? wanted : Qt::PortraitOrientation;
    const QSize size = landscape ? QSize(kHeight, kWidth) : QSize(kWidth, kHeight);
    if (size == this->size())
        return;
    setFixedSize(size);
    QList<QPointer<ViewController>> screens = m_presented;
    screens.prepend(m_root);
    for (const QPointer<ViewController> &vc : std::as_const(screens)) {
        if (vc)
            vc->setGeometry(rect());
    }
    for (const QPointer<ViewController> &vc : std::as_const(screens)) {
        if (vc)
            vc->didRotateFromInterfaceOrientation(from);
    }
}

void Window::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_root)
        m_root->setGeometry(rect());
}

} // namespace platform
