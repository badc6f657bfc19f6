#pragma once

#include <QPointer>
#include <QWidget>

namespace platform {

class NavigationController;

// What the navigation bar shows while a screen is on top.
class NavigationItem final : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    // The bar takes the widgets over while the screen is shown; the screen keeps them alive.
    QWidget *leftView() const { return m_left; }
    void setLeftView(QWidget *view);
    QWidget *rightView() const { return m_right; }
    void setRightView(QWidget *view);
    QWidget *titleView() const { return m_titleView; }
    void setTitleView(QWidget *view);

Q_SIGNALS:
    void changed();

private:
    QString m_title;
    QPointer<QWidget> m_left;
    QPointer<QWidget> m_right;
    QPointer<QWidget> m_titleView;
};

// A screen: a widget with the lifecycle calls of a phone screen. The destructor is where
// a screen lets go of what it registered (delegates, observers).
class ViewController : public QWidget
{
    Q_OBJECT
public:
    explicit ViewController(QWidget *parent = nullptr);
    ~ViewController() override;

    // Builds the screen once, before it first appears.
    void loadViewIfNeeded();
    bool isViewLoaded() const { return m_loaded; }

    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidDisappear(bool animated) { Q_UNUSED(animated); }
    virtual bool shouldAutorotate() const { return true; }
    // Qt::ScreenOrientations the screen accepts.
    virtual Qt::ScreenOrientations supportedInterfaceOrientations() const;
    // After the window turned with the device (Window::setDeviceOrientation); the screen
    // already has its new size.
    virtual void didRotateFromInterfaceOrientation(Qt::ScreenOrientation from) { Q_UNUSED(from); }

    QString title() const { return m_item->title(); }
    void setTitle(const QString &title) { m_item->setTitle(title); }
    NavigationItem *navigationItem() const { return m_item; }

    // The navigation controller holding this screen, or the one it is presented in.
    NavigationController *navigationController() const;
    void setNavigationControllerInternal(NavigationController *nav);

    // Presents a screen over the whole window (takes ownership); dismiss removes it.
    void presentViewController(ViewController *vc, bool animated);
    void dismissViewController(bool animated);
    ViewController *presentingViewController() const { return m_presenting; }

    bool isVisibleOnScreen() const { return m_appeared; }

    // Called by the containers; screens do not call these.
    void notifyWillAppear(bool animated);
    void notifyDidAppear(bool animated);
    void notifyWillDisappear(bool animated);
    void notifyDidDisappear(bool animated);

private:
    NavigationItem *m_item;
    QPointer<ViewController> m_nav; // a NavigationController
    QPointer<ViewController> m_presenting;
    bool m_loaded = false;
    bool m_appeared = false;
};

} // namespace platform
