/*
 * Implements the navigation item's setters, each storing its value and emitting changed, and a
 * screen's lifecycle. Containers drive the notify calls, and the first of them loads the view
 * once. Presenting a screen records its presenter in m_presenting, which navigationController()
 * follows when the screen has no controller of its own. Dismissal uses the key window's top
 * presented screen to decide what goes.
 */
#include "ViewController.h"

#include "NavigationController.h"
#include "Window.h"

namespace platform {

void NavigationItem::setTitle(const QString &title)
{
    m_title = title;
    Q_EMIT changed();
}

void NavigationItem::setLeftView(QWidget *view)
{
    m_left = view;
    Q_EMIT changed();
}

void NavigationItem::setRightView(QWidget *view)
{
    m_right = view;
    Q_EMIT changed();
}

void NavigationItem::setTitleView(QWidget *view)
{
    m_titleView = view;
    Q_EMIT changed();
}

ViewController::ViewController(QWidget *parent)
    : QWidget(parent)
    , m_item(new NavigationItem(this))
{
    setAutoFillBackground(true);
}

ViewController::~ViewController() = default;

void ViewController::loadViewIfNeeded()
{
    // m_loaded is set before viewDidLoad runs, so an override that calls loadViewIfNeeded again
    // returns here instead of recursing.
    if (m_loaded)
        return;
    m_loaded = true;
    // A screen loaded outside a container is built at the size it would have under a bar,
    // never at a widget's default size.
    if (!testAttribute(Qt::WA_Resized))
        resize(Window::kWidth, Window::kHeight - NavigationBar::kHeight);
    viewDidLoad();
}

Qt::ScreenOrientations ViewController::supportedInterfaceOrientations() const
{
    return Qt::PortraitOrientation | Qt::LandscapeOrientation | Qt::InvertedLandscapeOrientation;
}

void ViewController::setNavigationControllerInternal(NavigationController *nav)
{
    m_nav = nav;
}

NavigationController *ViewController::navigationController() const
{
    // The cast holds only because setNavigationControllerInternal is the sole writer of m_nav and
    // takes a NavigationController.
    if (m_nav)
        return static_cast<NavigationController *>(m_nav.data());
    // A presented screen without a controller walks back through its presenters until one has a
    // controller or the chain ends.
    if (m_presenting)
        return m_presenting->navigationController();
    return nullptr;
}

void ViewController::presentViewController(ViewController *vc, bool animated)
{
    Q_UNUSED(animated);
    Window *w = Window::key();
    if (!w || !vc)
        return;
    vc->m_presenting = this;
    w->present(vc);
}

void ViewController::dismissViewController(bool animated)
{
    Q_UNUSED(animated);
    Window *w = Window::key();
    if (!w)
        return;
    // Dismissing from the presenter removes what it presented; from the presented screen, itself.
    ViewController *top = w->topPresented();
    // A presenter removes the screen it presented. A screen whose own controller is the top
    // presented screen removes that controller. Anything else removes itself.
    if (top && top->m_presenting == this)
        w->dismiss(top);
    else if (top && top != this && top == m_nav)
        w->dismiss(top); // a screen inside a presented navigation controller dismisses the controller
    else
        w->dismiss(this);
}

void ViewController::notifyWillAppear(bool animated)
{
    // Loading first guarantees that viewDidLoad runs before the first viewWillAppear.
    loadViewIfNeeded();
    viewWillAppear(animated);
}

void ViewController::notifyDidAppear(bool animated)
{
    // The flag is set before the override runs, so viewDidAppear already sees isVisibleOnScreen()
    // as true. It is cleared before viewDidDisappear in the same way.
    m_appeared = true;
    viewDidAppear(animated);
}

void ViewController::notifyWillDisappear(bool animated)
{
    viewWillDisappear(animated);
}

void ViewController::notifyDidDisappear(bool animated)
{
    m_appeared = false;
    viewDidDisappear(animated);
}

} // namespace platform
