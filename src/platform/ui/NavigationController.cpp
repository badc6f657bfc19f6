/*
 * Keeps a stack of screens. Each pushed ViewController gets a page widget holding a NavigationBar
 * over the controller; the page is recorded in m_pages and added to a QStackedWidget whose current
 * widget is the last page. Pushes and the pop variants go through makePage or dropPages and then
 * showTop, which calls the will/did appear and disappear hooks on the old and new top, but only
 * while the controller is on screen, and emits stackChanged. Each NavigationBar mirrors its
 * NavigationItem on every changed signal. Bars read the shared NavigationBarStyle for their
 * background when painting and for their title colour when built.
 */
#include "NavigationController.h"

#include "Accessible.h"
#include "Keyboard.h"
#include "Palette.h"
#include "Window.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace platform {

namespace {
// A screen says its title as the focus first comes into it: Orca speaks a layered pane that
// the focus enters by its name alone (an unnamed one as "layered pane") and passes over a
// plain container, which the stack holding the screens reads as.
void nameScreen(QWidget *page, const QString &title)
{
    // A screen without a title gets the Client role, so the focus passes over it unspoken; a
    // titled one becomes a LayeredPane named by that title.
    setAccessibleRole(page, title.isEmpty() ? QAccessible::Client : QAccessible::LayeredPane);
    page->setAccessibleName(title);
}
} // namespace

NavigationBarStyle &NavigationBarStyle::current()
{
    // The function-local static is built on first use and shared by every bar. A later change to
    // background shows at the next paint, but a title colour change reaches only bars built
    // afterwards.
    static NavigationBarStyle style;
    return style;
}

NavigationBar::NavigationBar(NavigationItem *item, QWidget *parent)
    : QWidget(parent)
    , m_item(item)
    , m_leftSlot(new QWidget(this))
    , m_rightSlot(new QWidget(this))
    , m_centerSlot(new QWidget(this))
    , m_title(new QLabel(m_centerSlot))
{
    setObjectName(QStringLiteral("navigationBar"));
    setFixedHeight(kHeight);
    m_title->setObjectName(QStringLiteral("navigationTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setTextFormat(Qt::PlainText);
    QFont f = m_title->font();
    f.setPixelSize(17);
    f.setBold(true);
    m_title->setFont(f);
    platform::setPaletteColor(m_title, QPalette::WindowText, NavigationBarStyle::current().title);

    // Both side slots are 60 px wide even when empty, so the centre slot, and with it the title,
    // stays centred.
    for (QWidget *slot : {m_leftSlot, m_rightSlot})
        slot->setFixedSize(60, kHeight);
    auto *centerLayout = new QHBoxLayout(m_centerSlot);
    centerLayout->setContentsMargins(0, 0, 0, 0);
    centerLayout->addWidget(m_title);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_leftSlot);
    layout->addWidget(m_centerSlot, 1);
    layout->addWidget(m_rightSlot);
    for (QWidget *slot : {m_leftSlot, m_rightSlot}) {
        auto *l = new QHBoxLayout(slot);
        l->setContentsMargins(8, 0, 8, 0);
    }
    // With a null item, or once the item is destroyed (m_item is a QPointer), sync returns at once
    // and the bar stays empty.
    if (item)
        connect(item, &NavigationItem::changed, this, &NavigationBar::sync);
    sync();
}

void NavigationBar::sync()
{
    if (!m_item)
        return;
    m_title->setText(m_item->title());
    auto place = [](QWidget *slot, QWidget *view) {
        // A view already in its slot is skipped, so the repeated sync on each changed signal never
        // adds it to the layout twice.
        if (!view || view->parentWidget() == slot)
            return;
        view->setParent(slot);
        slot->layout()->addWidget(view);
        view->show();
    };
    place(m_leftSlot, m_item->leftView());
    place(m_rightSlot, m_item->rightView());
    // A title view replaces the label by hiding it. The label is kept, so it shows again once the
    // item has no title view.
    if (QWidget *tv = m_item->titleView()) {
        m_title->hide();
        if (tv->parentWidget() != m_centerSlot) {
            tv->setParent(m_centerSlot);
            m_centerSlot->layout()->addWidget(tv);
            tv->show();
        }
    } else {
        m_title->show();
    }
}

void NavigationBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), NavigationBarStyle::current().background);
    p.setPen(QColor(201, 202, 203));
    // A one-pixel line on the bar's bottom row separates it from the screen's content.
    p.drawLine(0, height() - 1, width(), height() - 1);
}

NavigationController::NavigationController(ViewController *root, QWidget *parent)
    : ViewController(parent)
    , m_stack(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("navigationController"));
    setAccessibleRole(m_stack, QAccessible::Client);
    // A stack fills the phone window; its screens are built at their final size from the start.
    resize(Window::kWidth, Window::kHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    if (root)
        pushViewController(root, false);
}

// Deleting a page also deletes its bar and its view controller, both parented to it in makePage.
NavigationController::~NavigationController()
{
    // Screens go from the top down, as a phone releases them.
    while (!m_pages.isEmpty()) {
        Page p = m_pages.takeLast();
        delete p.page;
    }
}

QWidget *NavigationController::makePage(ViewController *vc)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new NavigationBar(vc->navigationItem(), page);
    bar->setVisible(!m_barHidden);
    layout->addWidget(bar);
    // The controller's widget becomes a child of the page, so the page owns it from here on.
    vc->setParent(page);
    layout->addWidget(vc, 1);
    vc->show();
    nameScreen(page, vc->title());
    // The page is the connection's context, so the connection ends when the page is destroyed;
    // each title change renames the screen for assistive technology.
    connect(vc->navigationItem(), &NavigationItem::changed, page, [page, vc] { nameScreen(page, vc->title()); });
    m_pages.append({page, bar, vc});
    return page;
}

void NavigationController::pushViewController(ViewController *vc, bool animated)
{
    // Pushing a null controller, or one already in the stack, does nothing.
    if (!vc || viewControllers().contains(vc))
        return;
    // The old top is read before makePage appends the new page, so showTop can tell the two apart.
    ViewController *previous = topViewController();
    vc->setNavigationControllerInternal(this);
    // viewDidLoad lays out for the size the screen will have under the bar, not a default one.
    vc->resize(contentSize());
    vc->loadViewIfNeeded();
    QWidget *page = makePage(vc);
    m_stack->addWidget(page);
    showTop(animated, previous, false);
}

void NavigationController::showTop(bool animated, ViewController *previous, bool previousLeaving)
{
    Q_UNUSED(previousLeaving);
    ViewController *top = topViewController();
    // Off screen, no appearance hooks run, but the stack still switches and stackChanged is still
    // emitted.
    const bool onScreen = isVisibleOnScreen();
    if (onScreen && previous && previous != top)
        previous->notifyWillDisappear(animated);
    if (onScreen && top && top != previous)
        top->notifyWillAppear(animated);
    // A field of the screen that goes keeps no keyboard, else Qt would move it to the first
    // field of the screen that shows.
    if (previous && previous != top)
        endEditing(previous);
    if (!m_pages.isEmpty())
        m_stack->setCurrentWidget(m_pages.last().page);
    if (onScreen && previous && previous != top)
        previous->notifyDidDisappear(animated);
    if (onScreen && top && top != previous)
        top->notifyDidAppear(animated);
    Q_EMIT stackChanged();
}

void NavigationController::dropPages(int keep, bool animated)
{
    // The root is never dropped (keep of at least 1), and a keep at or past the size drops
    // nothing. For example, with four pages and keep 2, indices 2 and 3 go.
    if (keep < 1 || keep >= m_pages.size())
        return;
    ViewController *previous = topViewController();
    QList<Page> dropped = m_pages.mid(keep);
    // The pages leave m_pages before showTop, so topViewController already names the new top.
    // Their widgets are deleted only later, so the leaving controller still exists during its
    // disappear hooks.
    m_pages.erase(m_pages.begin() + keep, m_pages.end());
    // The screens below the top of the dropped ones never appear again.
    showTop(animated, previous, true);
    for (const Page &p : dropped) {
        if (p.page) {
            m_stack->removeWidget(p.page);
            p.page->hide();
            p.page->deleteLater();
        }
    }
}

ViewController *NavigationController::popViewController(bool animated)
{
    // The root is never popped. The returned controller has already had its page scheduled for
    // deletion, and will go with it.
    if (m_pages.size() < 2)
        return nullptr;
    ViewController *top = topViewController();
    dropPages(int(m_pages.size()) - 1, animated);
    return top;
}

void NavigationController::popToRootViewController(bool animated)
{
    dropPages(1, animated);
}

void NavigationController::popToViewController(ViewController *vc, bool animated)
{
    // A controller that is not in the stack leaves it unchanged.
    for (int i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i].vc == vc) {
            dropPages(i + 1, animated);
            return;
        }
    }
}

void NavigationController::removeViewController(ViewController *vc)
{
    if (m_pages.size() < 2)
        return;
    // Removing the top is a pop, so its appearance hooks and the new top's still run.
    if (topViewController() == vc) {
        popViewController(false);
        return;
    }
    for (int i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i].vc == vc) {
            // A screen below the top is not visible, so it is taken out without appearance hooks.
            Page p = m_pages.takeAt(i);
            m_stack->removeWidget(p.page);
            p.page->deleteLater();
            Q_EMIT stackChanged();
            return;
        }
    }
}

QSize NavigationController::contentSize() const
{
    // For example, a 375 by 667 controller with its bar shown gives screens 375 by 623.
    return QSize(width(), height() - (m_barHidden ? 0 : NavigationBar::kHeight));
}

QList<ViewController *> NavigationController::viewControllers() const
{
    QList<ViewController *> out;
    // Pages whose controller has been destroyed (null QPointer) are skipped.
    for (const Page &p : m_pages)
        if (p.vc)
            out.append(p.vc);
    return out;
}

ViewController *NavigationController::topViewController() const
{
    for (auto it = m_pages.crbegin(); it != m_pages.crend(); ++it)
        if (it->vc)
            return it->vc;
    return nullptr;
}

void NavigationController::setNavigationBarHidden(bool hidden)
{
    // The flag also applies to pages made later (makePage) and to contentSize.
    m_barHidden = hidden;
    for (const Page &p : m_pages)
        if (p.bar)
            p.bar->setVisible(!hidden);
}

NavigationBar *NavigationController::navigationBar() const
{
    // The result is null when the stack is empty or the top bar has been destroyed.
    return m_pages.isEmpty() ? nullptr : m_pages.last().bar.data();
}

void NavigationController::didRotateFromInterfaceOrientation(Qt::ScreenOrientation from)
{
    // Layouts are activated at once, so the top screen already has its new size when its own
    // rotation hook runs.
    if (layout())
        layout()->activate();
    if (!m_pages.isEmpty() && m_pages.last().page) {
        if (QLayout *pageLayout = m_pages.last().page->layout())
            pageLayout->activate();
    }
    if (ViewController *top = topViewController())
        top->didRotateFromInterfaceOrientation(from);
}

void NavigationController::viewWillAppear(bool animated)
{
    // Only the top screen is told; the screens below it are hidden and get no hooks.
    if (auto *top = topViewController())
        top->notifyWillAppear(animated);
}

void NavigationController::viewDidAppear(bool animated)
{
    if (auto *top = topViewController())
        top->notifyDidAppear(animated);
}

void NavigationController::viewWillDisappear(bool animated)
{
    if (auto *top = topViewController())
        top->notifyWillDisappear(animated);
}

void NavigationController::viewDidDisappear(bool animated)
{
    if (auto *top = topViewController())
        top->notifyDidDisappear(animated);
}

} // namespace platform
