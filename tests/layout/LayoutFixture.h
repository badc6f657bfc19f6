#pragma once

// Every screen at the phone's size: opened with empty and with full data, nothing visible may
// reach past the window's edges (inside a scroll area, past the area's width, or past its page
// in a paging area), no desktop scroll bar shows, and no button, field or list looks different
// after a tap (no focus frame, no focus fill, no hover look), and what a family checks of its
// own screens holds (familyFaults). Each family of screens is one
// program deriving from LayoutTest; a new screen joins its family with one row in screenRows().
// Set VQ_LAYOUT_GRABS=DIR to write what each case looks like as DIR/NAME-DATA.png.
#include "DemoService.h"
#include "RawHttpServer.h"
#include "ServerEnv.h"
#include "ViewController.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace vqtest {

enum class Data { Empty, Full };

// Where a screen is shown: pushed on the navigation stack (under its bar), at the root of a
// fresh stack (the home page), alone on the window (the launch screens), or presented over
// the whole window (the airport search).
enum class Placement { Pushed, StackRoot, WindowRoot, Presented };

// One server action a screen asks for when it opens, and the request body with which the
// demo data set answers it for the full case (the member's token is added).
struct Call
{
    QString action;
    QJsonObject body;
};

// The world a row's data setup may use beyond its calls.
struct LayoutWorld
{
    TestEnv *env;
    StandInServer *server;
    RawHttpServer *pages; // web pages and pictures
};

using MakeScreen = std::function<platform::ViewController *(LayoutWorld &, Data)>;

struct ScreenRow
{
    QString name;
    MakeScreen make;
    QList<Call> calls;
    Placement placement = Placement::Pushed;
    std::function<void(LayoutWorld &, Data)> setup = {}; // anything beyond the calls
    // What a person does once it shows, before its first call is awaited (typing a keyword).
    std::function<void(platform::ViewController *, Data)> then = {};
};

template<typename T>
MakeScreen plain(const QString &title = {})
{
    return [title](LayoutWorld &, Data) {
        auto *screen = new T;
        if (!title.isEmpty())
            screen->setTitle(title);
        return screen;
    };
}

// An order detail as the order form opens it (id 1); the empty case also shows the after-order
// panel, so both the panel and the full order are laid out.
template<typename T>
MakeScreen afterOrderDetail(const QString &title)
{
    return [title](LayoutWorld &, Data data) -> platform::ViewController * {
        auto *screen = new T;
        screen->setTitle(title);
        screen->orderID = 1;
        screen->showBottomView = data == Data::Empty;
        return screen;
    };
}

// A wide picture (750x360), as the server's banners and photos are.
QByteArray widePicture();

// The after-order panel's height as the application measures it at start-up.
void measurePanel();

// A success with nothing in it, whatever the action lists.
QJsonObject emptySuccess();

QRect rectIn(const QWidget *w, const QWidget *ancestor);
QString describe(const QWidget *w, const QRect &r);

// What a person would see cut off or scrolled the desktop way.
QStringList layoutFaults(QWidget *window);

// Every visible button, field and list put in the state a tap leaves it in on a desktop with a
// keyboard: the focus where the press gives it, the pointer resting on it, and the window
// knowing that keys moved the focus before (a Tab between fields). A phone shows nothing of
// that: the faults are the controls that then look different from before the tap.
QStringList tapLookFaults(QWidget *window);

// One family of screens opened row by row, empty and full, on the demo member's data.
class LayoutTest : public QObject, public ServerFixture
{
    Q_OBJECT

protected:
    // The family's table. The calls are what the screen sends on opening; for the empty case
    // each answers a success with nothing in it, for the full case the demo data set answers.
    virtual QList<ScreenRow> screenRows() const = 0;
    // Screens and product headers the family's screens create by name.
    virtual void registerScreens() {}
    // What the family checks beyond the shared checks, on each of its screens as opened (texts
    // its own widgets draw, say): one line per fault.
    virtual QStringList familyFaults(const ScreenRow &row, QWidget *window) const
    {
        Q_UNUSED(row) Q_UNUSED(window)
        return {};
    }

    // Opens row's screen as the table says and waits until what it loads has arrived and its
    // tips and indicators have run their course.
    QPointer<platform::ViewController> open(const ScreenRow &row, Data data);
    // The row of the family's table with this name.
    ScreenRow row(const QString &name) const;

    std::unique_ptr<QTemporaryDir> demoDir;
    std::unique_ptr<vqdemo::DemoService> demo;
    std::unique_ptr<RawHttpServer> pages;
    QString demoToken;

private:
    void script(const ScreenRow &row, Data data);
    void show(platform::ViewController *screen, Placement placement);
    void openInto(QPointer<platform::ViewController> &screen, const ScreenRow &row, Data data);

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void screensStayInsideTheWindow_data();
    void screensStayInsideTheWindow();
};

} // namespace vqtest
