#pragma once

#include <QPointer>
#include <QWidget>

#include "ViewController.h"

namespace platform {



// Looks up a direct child of parent carrying the given tag (the "tag" property).
QWidget *viewWithTag(QWidget *parent, int tag);
void setTag(QWidget *view, int tag);
int tagOf(const QWidget *view);

// The phone-sized application window: one root screen, screens presented over it,
// and the overlays (tips, alerts, choosers) on top of everything.
class Window final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 375;
    static constexpr int kHeight = 667;

    explicit Window(QWidget *parent = nullptr);
    ~Window() override;

    // The application's main window, the one tips and alerts go on.
    static Window *key();
    void makeKey();

    void setRootViewController(ViewController *root); // takes ownership, deletes the old root
    ViewController *rootViewController() const { return m_root; }

    // Adds an overlay on top of everything, over the whole window unless told otherwise.
    void addOverlay(QWidget *overlay, bool fillWindow = true);
    // Adds the overlay to the key window; without one it shows as a window of its own.
    static void showOverlay(QWidget *overlay);
    // Adds an overlay where covered shows (a chooser over the screen that opened it), on top of
    // everything as any overlay, so that the keyboard and a screen reader stay in it. It goes
    // with that screen, as a chooser inside a phone's screen does: hidden while another screen
    // covers it (pushed over it, or presented over the window), there again as it shows again,
    // deleted as it goes. It comes back only to the field it fills (fills, on covered): when
    // that field went or no longer shows by then (its row rebuilt while the chooser was
    // covered), the chooser goes as its cancel would (the button setCancelButton marked, else
    // closed and deleted), so that no choice is made into nothing. Outside a phone window it is
    // laid over covered as its child.
    static void showOverlayOver(QWidget *overlay, QWidget *covered, QWidget *fills);
    // The topmost visible overlay of type T on the key window, else nullptr.
    template<typename T>
    static T *visibleOverlay()
    {
        Window *w = key();
        if (!w)
            return nullptr;
        const QObjectList children = w->children();
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            auto *overlay = qobject_cast<T *>(*it);
            if (overlay && overlay->isVisible())
                return overlay;
        }
        return nullptr;
    }

    // Presented screens, topmost last.
    void present(ViewController *vc);
    void dismiss(ViewController *vc);
    ViewController *topPresented() const;

    // The device turning. The window turns with it when the screen on top (the topmost
    // presented one, else the root) may autorotate and accepts the orientation; in landscape
    // the window is kHeight x kWidth. Screens that do not accept the orientation keep the
    // portrait size. Presenting or dismissing a screen applies the rule again.
    void setDeviceOrientation(Qt::ScreenOrientation orientation);
    Qt::ScreenOrientation deviceOrientation() const { return m_device; }
    Qt::ScreenOrientation interfaceOrientation() const { return m_interface; }
    bool isLandscape() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void followDeviceOrientation();
    void placeScreen(ViewController *vc);
    void placeScreens();
    // Shows each overlay laid over a screen while that screen shows, and only then.
    void followCoveredScreens();
    // Its cancel button tapped, else closed and deleted.
    void goAsCancelled(QWidget *overlay);
    bool coveredByAScreen(const QWidget *w) const;
    struct Over
    {
        QPointer<QWidget> overlay;
        QPointer<QWidget> covered;
        QPointer<QWidget> fills;
        bool hiddenWithIt = false;
    };
    QList<Over> m_over;
    QPointer<ViewController> m_root;
    Qt::ScreenOrientation m_device = Qt::PortraitOrientation;
    Qt::ScreenOrientation m_interface = Qt::PortraitOrientation;
    QList<QPointer<ViewController>> m_presented;
};

} // namespace platform
