#pragma once

#include "ViewController.h"

#include <QLabel>
#include <QList>
#include <QPointer>

class QHBoxLayout;
class QStackedWidget;

namespace platform {

// The bar on top of a pushed screen: left item, title (or title view), right item.
class NavigationBar final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 44;
    explicit NavigationBar(NavigationItem *item, QWidget *parent = nullptr);
    QLabel *titleLabel() const { return m_title; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void sync();
    QPointer<NavigationItem> m_item;
    QWidget *m_leftSlot;
    QWidget *m_rightSlot;
    QWidget *m_centerSlot;
    QLabel *m_title;
};

// Style shared by every navigation bar of the application.
struct NavigationBarStyle
{
    QColor background = QColor(255, 255, 255);
    QColor title = QColor(0, 0, 0);
    static NavigationBarStyle &current();
};

// A stack of screens, each shown under its own bar. Pushed screens are owned by the
// controller; a popped screen is destroyed once it has disappeared.
class NavigationController : public ViewController
{
    Q_OBJECT
public:
    explicit NavigationController(ViewController *root, QWidget *parent = nullptr);
    ~NavigationController() override;

    void pushViewController(ViewController *vc, bool animated);
    ViewController *popViewController(bool animated); // nullptr at the root
    void popToRootViewController(bool animated);
    void popToViewController(ViewController *vc, bool animated);
    // Removes a screen from anywhere in the stack (not the only one).
    void removeViewController(ViewController *vc);

    QList<ViewController *> viewControllers() const;
    ViewController *topViewController() const;

    void setNavigationBarHidden(bool hidden);
    bool isNavigationBarHidden() const { return m_barHidden; }
    NavigationBar *navigationBar() const; // the top screen's bar
    // The size a screen has under the bar (the whole controller while the bar is hidden).
    QSize contentSize() const;

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    // The screen on top turned with the controller.
    void didRotateFromInterfaceOrientation(Qt::ScreenOrientation from) override;

Q_SIGNALS:
    void stackChanged();

private:
    struct Page
    {
        QPointer<QWidget> page;
        QPointer<NavigationBar> bar;
        QPointer<ViewController> vc;
    };
    QWidget *makePage(ViewController *vc);
    void showTop(bool animated, ViewController *previous, bool previousLeaving);
    void dropPages(int keep, bool animated);

    QStackedWidget *m_stack;
    QList<Page> m_pages;
    bool m_barHidden = false;
};

} // namespace platform
