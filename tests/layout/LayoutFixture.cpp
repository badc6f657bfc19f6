#include "LayoutFixture.h"

#include "DemoCatalog.h"
#include "TouchScrolling.h"
#include "VQBuyOverBottomView.h"
#include "Window.h"
#include "zrPersonalInfomation.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

namespace vqtest {

QByteArray widePicture()
{
    // Encoded PNG bytes of a solid 750 by 360 picture.
    return imageBytes(solidImage(QSize(750, 360), QColor(120, 47, 151)), "PNG");
}

void measurePanel()
{
    // Stores in the shared personal-information object the height the bottom panel takes for this
    // hotline at the window's width, so code reading BuyOverBottomViewHeight finds a measured
    // value.
    zrPersonalInfomation::sharedPersonalInfomation()->BuyOverBottomViewHeight =
        VQBuyOverBottomView::heightForHotline(QStringLiteral("400-820-6688"), platform::Window::kWidth);
}

QJsonObject emptySuccess()
{
    // A 200 envelope carrying an empty list with zero records and zero pages, the reply every call
    // gets in the empty-data runs.
    return StandInServer::envelope(200, QJsonValue::Null,
                                   QJsonObject{{QStringLiteral("list"), QJsonArray()},
                                               {QStringLiteral("totalRecord"), 0},
                                               {QStringLiteral("totalPage"), 0}});
}

QRect rectIn(const QWidget *w, const QWidget *ancestor)
{
    // w's rectangle in the coordinates of ancestor, which mapTo requires to be an ancestor of w.
    return QRect(w->mapTo(ancestor, QPoint(0, 0)), w->size());
}

namespace {

// The scroll area whose content holds w, if any.
QAbstractScrollArea *enclosingArea(const QWidget *w)
{
    // Starting at w's parent, finds the nearest widget that is a scroll area's viewport and
    // returns that area, or nullptr if w is not inside one.
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(p->parentWidget());
        if (area && area->viewport() == p)
            return area;
    }
    return nullptr;
}

} // namespace

QString describe(const QWidget *w, const QRect &r)
{
    // The widget's object name, or its class name when it has none, prefixed by at most two named
    // ancestors; unnamed ancestors are skipped. Example: "list/cell/QLabel at (0,40 375x44)".
    QString name = w->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(w->metaObject()->className());
    for (const QWidget *p = w->parentWidget(); p && name.count(QLatin1Char('/')) < 2; p = p->parentWidget()) {
        if (!p->objectName().isEmpty())
            name = p->objectName() + QLatin1Char('/') + name;
    }
    return QStringLiteral("%1 at (%2,%3 %4x%5)").arg(name).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QStringList layoutFaults(QWidget *window)
{
    QStringList faults;
    const QRect bounds = window->rect();
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Hidden and zero-sized widgets cannot show a fault.
        if (!w->isVisibleTo(window) || w->size().isEmpty())
            continue;
        // Any visible scroll bar is a fault, and it is checked for nothing else.
        if (qobject_cast<QScrollBar *>(w)) {
            faults << QStringLiteral("scroll bar shown: ") + describe(w, rectIn(w, window));
            continue;
        }
        if (auto *area = qobject_cast<QAbstractScrollArea *>(w); area && !platform::hasTouchScrolling(area))
            faults << QStringLiteral("scroll area without touch scrolling: ") + describe(w, rectIn(w, window));
        if (auto *label = qobject_cast<QLabel *>(w); label && !label->hasScaledContents()) {
            // A picture bigger than its label both ways was never scaled to it: only a part of
            // it shows. (Filling the label and cutting one side is the aspect-fill look.)
            const QPixmap pm = label->pixmap();
            // The device-independent size divides out the pixel ratio, so a 2x picture is compared
            // at the size it shows.
            const QSizeF shown = pm.isNull() ? QSizeF() : pm.deviceIndependentSize();
            const QSize room = label->contentsRect().size();
            // Only a picture larger on both axes counts, with half a pixel of slack. Example:
            // 200x100 in a 150x120 label overflows only in width, so it is not reported.
            if (shown.width() > room.width() + 0.5 && shown.height() > room.height() + 0.5)
                faults << QStringLiteral("picture of %1x%2 cut by its label: ").arg(shown.width()).arg(shown.height())
                              + describe(w, rectIn(w, window));
        }

        // Widgets outside any scroll area must fit the window's rectangle.
        QAbstractScrollArea *area = enclosingArea(w);
        if (!area) {
            const QRect r = rectIn(w, window);
            if (!bounds.contains(r))
                faults << QStringLiteral("past the window: ") + describe(w, r);
            continue;
        }
        QWidget *viewport = area->viewport();
        // A direct child of the viewport in a sideways or paging area is the content itself.
        if (w->parentWidget() == viewport && platform::touchScrollAxis(area) != platform::ScrollAxis::Vertical)
            continue; // the sideways content itself is meant to be wider than the area
        // Content position is measured from the viewport, so scrolled content keeps its offset.
        const QRect r = rectIn(w, viewport);
        switch (platform::touchScrollAxis(area)) {
        case platform::ScrollAxis::Vertical: {
            // Scrolled content may run past the top and bottom, never past the sides.
            if (r.left() < 0 || r.right() > viewport->width() - 1)
                faults << QStringLiteral("past its scroll area's width: ") + describe(w, r);
            break;
        }
        // Sideways content may run past the left and right, never past the top or bottom.
        case platform::ScrollAxis::Horizontal:
            if (r.top() < 0 || r.bottom() > viewport->height() - 1)
                faults << QStringLiteral("past its scroll area's height: ") + describe(w, r);
            break;
        // The page width is the viewport's width, at least 1 so the division is defined. The
        // position is taken within the viewport's first direct child, the content, and the left
        // and right edges must fall on the same page. Example: with 375-wide pages, a widget from
        // x 370 to 380 has pages 0 and 1 and is reported.
        case platform::ScrollAxis::Paging: {
            const int page = std::max(1, viewport->width());
            const QRect inContent = rectIn(w, viewport->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).value(0));
            if (inContent.left() / page != inContent.right() / page || r.top() < 0 || r.bottom() > viewport->height() - 1)
                faults << QStringLiteral("past its page: ") + describe(w, inContent);
            break;
        }
        }
    }
    return faults;
}

namespace {

// Where a press on w puts the focus, as QApplication gives it: w or the first ancestor that
// takes the focus from a click; nullptr if none does.
QWidget *focusFromTap(QWidget *w)
{
    // Each candidate's focus proxy chain is followed to its end; the candidate qualifies when it
    // is enabled and both it and that final proxy accept click focus. The walk stops at the
    // window.
    for (QWidget *p = w; p; p = p->parentWidget()) {
        QWidget *proxy = p;
        while (proxy->focusProxy())
            proxy = proxy->focusProxy();
        if (p->isEnabled() && (p->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus
            && (proxy->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus)
            return p;
        if (p->isWindow())
            break;
    }
    return nullptr;
}

// A text input's caret is not a frame: the look is compared with the input read-only (no
// caret), which a focus frame does not care about.
class CaretOff
{
public:
    // At most one of the three pointers is set; a widget of another kind, or none, is left
    // untouched.
    explicit CaretOff(QWidget *w)
        : m_line(qobject_cast<QLineEdit *>(w))
        , m_text(qobject_cast<QTextEdit *>(w))
        , m_plain(qobject_cast<QPlainTextEdit *>(w))
    {
        if (m_line) {
            // The previous read-only state is kept to be restored on destruction.
            m_was = m_line->isReadOnly();
            m_line->setReadOnly(true);
        } else if (m_text) {
            m_was = m_text->isReadOnly();
            m_text->setReadOnly(true);
        } else if (m_plain) {
            m_was = m_plain->isReadOnly();
            m_plain->setReadOnly(true);
        }
    }
    // Restores the read-only state; a QPointer that became null because its widget was deleted is
    // skipped.
    ~CaretOff()
    {
        if (m_line)
            m_line->setReadOnly(m_was);
        else if (m_text)
            m_text->setReadOnly(m_was);
        else if (m_plain)
            m_plain->setReadOnly(m_was);
    }

private:
    // QPointer fields become null if the widget is deleted while the guard is alive.
    QPointer<QLineEdit> m_line;
    QPointer<QTextEdit> m_text;
    QPointer<QPlainTextEdit> m_plain;
    bool m_was = false;
};

// A field's look where a focus frame is drawn: its edges. What a field shows inside may change
// when it takes the keyboard (a placeholder that gives way to the text).
QImage edges(QImage image)
{
    // Paints the interior inset by 3 pixels black, leaving only a 3-pixel border to compare.
    // Example: a 100x30 field keeps its outer ring and has QRect(3, 3, 94, 24) blacked out. The
    // image is taken by value, so the caller's copy is unchanged.
    QPainter p(&image);
    p.fillRect(image.rect().adjusted(3, 3, -3, -3), Qt::black);
    return image;
}

} // namespace

QStringList tapLookFaults(QWidget *window)
{
    // Kept as QPointers so a control deleted by an earlier tap is skipped rather than used.
    QList<QPointer<QWidget>> controls;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || !w->isEnabled() || w->size().isEmpty())
            continue;
        // Buttons, text inputs and scroll areas are the controls tested.
        if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QTextEdit *>(w)
            || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QAbstractScrollArea *>(w))
            controls << w;
    }
    QStringList faults;
    // Marks the focus as changed by keyboard, so styles that show a focus frame only then draw it
    // here and the comparison can see it.
    window->setAttribute(Qt::WA_KeyboardFocusChange, true);
    for (const QPointer<QWidget> &w : std::as_const(controls)) {
        if (!w || !w->isVisible())
            continue;
        // Each control starts with no widget focused, so its before-image is unfocused.
        if (QWidget *f = QApplication::focusWidget())
            f->clearFocus();
        QPointer<QWidget> receiver = focusFromTap(w);
        // When nothing takes the focus, the control itself is compared.
        QPointer<QWidget> looked = receiver ? receiver : w;
        QList<QPointer<QWidget>> under;
        QImage before, after;
        {
            // The caret stays off for both grabs and comes back when this block ends.
            CaretOff caret(receiver);
            before = looked->grab().toImage();
            if (receiver)
                receiver->setFocus(Qt::MouseFocusReason);
            // Marks w and each ancestor up to its window as under the mouse, as a press there
            // would.
            for (QWidget *p = w; p; p = p->isWindow() ? nullptr : p->parentWidget()) {
                p->setAttribute(Qt::WA_UnderMouse, true);
                under << p;
            }
            if (looked)
                after = looked->grab().toImage();
            // Hover marks are cleared and the focus dropped before the next control.
            for (const QPointer<QWidget> &p : std::as_const(under)) {
                if (p)
                    p->setAttribute(Qt::WA_UnderMouse, false);
            }
            if (QWidget *f = QApplication::focusWidget())
                f->clearFocus();
        }
        // A text field is compared by its edges only; any other control by its whole image.
        const bool field = qobject_cast<QLineEdit *>(receiver) || qobject_cast<QTextEdit *>(receiver)
                        || qobject_cast<QPlainTextEdit *>(receiver);
        // A control deleted during the tap is not reported.
        if (w && (field ? edges(before) != edges(after) : before != after))
            faults << QStringLiteral("looks different after a tap: ") + describe(w, rectIn(w, window));
    }
    // Restores the window's attribute, which was set for the whole check.
    window->setAttribute(Qt::WA_KeyboardFocusChange, false);
    return faults;
}


void LayoutTest::script(const ScreenRow &row, Data data)
{
    for (const Call &call : row.calls) {
        if (data == Data::Empty) {
            server->reply(call.action, emptySuccess());
            continue;
        }
        QJsonObject body = call.body;
        body.insert(QStringLiteral("accessToken"), demoToken);
        const QJsonObject reply = demo->call(call.action, body);
        QVERIFY2(reply.value(QStringLiteral("resultCode")).toInt() == 200,
                 qPrintable(call.action + QStringLiteral(" not answered by the demo")));
        server->reply(call.action, reply);
    }
}

// Only the window-root and presented placements pump events here after showing.
void LayoutTest::show(platform::ViewController *screen, Placement placement)
{
    switch (placement) {
    case Placement::Pushed:
        env->push(screen);
        break;
    case Placement::StackRoot:
        env->setRoot(screen);
        break;
    case Placement::WindowRoot:
        env->window()->setRootViewController(screen);
        QCoreApplication::processEvents();
        break;
    case Placement::Presented:
        env->root()->presentViewController(screen, false);
        QCoreApplication::processEvents();
        break;
    }
}

// QVERIFY and QCOMPARE return from the function on failure, which needs a void function; the
// screen is therefore handed back through the reference, and open wraps this.
void LayoutTest::openInto(QPointer<platform::ViewController> &screen, const ScreenRow &row, Data data)
{
    // The fixture's parts, handed to the row's setup, make and then callbacks.
    LayoutWorld world{env.get(), server.get(), pages.get()};
    script(row, data);
    // setup runs after the replies are scripted and before the screen is made.
    if (row.setup)
        row.setup(world, data);

    screen = row.make(world, data);
    // Built at its final size: what viewDidLoad lays out is what the member sees.
    const QSize expected(platform::Window::kWidth,
                         row.placement == Placement::WindowRoot || row.placement == Placement::Presented
                             ? platform::Window::kHeight
                             : platform::Window::kHeight - 44);
    // Pushed and stack-root screens are expected 44 pixels shorter than the window; window-root
    // and presented screens get the full height.
    show(screen, row.placement);
    QVERIFY(screen);
    QCOMPARE(screen->size(), expected);
    // then runs after the size check, before waiting for requests.
    if (row.then)
        row.then(screen, data);

    // The first call is what the screen surely sends on opening; the others follow from its data.
    if (!row.calls.isEmpty())
        QVERIFY2(server->waitForRequests(row.calls.first().action, 1), qPrintable(row.calls.first().action));
    // The replies are handled and anything they load has arrived.
    QTest::qWait(150);
    env->advance(1100); // tips and indicators run their course
    QCoreApplication::processEvents();
}

QPointer<platform::ViewController> LayoutTest::open(const ScreenRow &row, Data data)
{
    QPointer<platform::ViewController> screen;
    openInto(screen, row, data);
    // A failure anywhere in the current test so far gives nullptr, which the caller takes as the
    // end of the row.
    return QTest::currentTestFailed() ? nullptr : screen;
}

ScreenRow LayoutTest::row(const QString &name) const
{
    // Looks the row up by name; an unknown name aborts the whole run through qFatal.
    for (const ScreenRow &r : screenRows()) {
        if (r.name == name)
            return r;
    }
    qFatal("no layout row %s", qPrintable(name));
}

void LayoutTest::initTestCase()
{
    // The fixture starts before screens are registered; the demo service and its login must exist
    // before any row scripts replies.
    startFixture();
    registerScreens();
    // As current as the demo's data, so the home page shows itself rather than the upgrade alert.
    QCoreApplication::setApplicationVersion(QStringLiteral("1.3.0"));
    // The demo service keeps its data in this temporary folder for the whole run.
    demoDir = std::make_unique<QTemporaryDir>();
    demo = std::make_unique<vqdemo::DemoService>(demoDir->path());
    const QJsonObject login = demo->call(QStringLiteral("member/login"),
                                         {{QStringLiteral("loginId"), QLatin1String(vqdemo::DemoService::demoPhone)},
                                          {QStringLiteral("password"), QLatin1String(vqdemo::DemoService::demoPassword)}});
    demoToken = login.value(QStringLiteral("result")).toObject().value(QStringLiteral("accessToken")).toString();
    // Every full-data reply needs this token, so a failed login stops the test case here.
    QVERIFY(!demoToken.isEmpty());
    pages = std::make_unique<RawHttpServer>();
}

void LayoutTest::cleanupTestCase()
{
    // Torn down in the reverse order of creation, with the fixture stopped last.
    pages.reset();
    demo.reset();
    stopFixture();
}

void LayoutTest::init()
{
    // Each row starts from a fresh fixture, an empty page server and a logged-in member.
    resetFixture();
    pages->clear();
    logIn();
}

void LayoutTest::screensStayInsideTheWindow_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("data");
    const QList<ScreenRow> rows = screenRows();
    // Two rows per screen, named "<name>-empty" and "<name>-full", carrying the index into
    // screenRows and the data kind as an int.
    for (int i = 0; i < rows.size(); ++i) {
        QTest::newRow(qPrintable(rows[i].name + QStringLiteral("-empty"))) << i << int(Data::Empty);
        QTest::newRow(qPrintable(rows[i].name + QStringLiteral("-full"))) << i << int(Data::Full);
    }
}

void LayoutTest::screensStayInsideTheWindow()
{
    QFETCH(int, index);
    QFETCH(int, data);
    // The index refers to screenRows() as it was when the data was built, so its order must stay
    // the same.
    const ScreenRow row = screenRows().at(index);
    const QPointer<platform::ViewController> screen = open(row, Data(data));
    // A null screen means opening already recorded a failure.
    if (!screen)
        return;

    // When VQ_LAYOUT_GRABS names a folder, the window is saved there as "<name>-empty.png" or
    // "<name>-full.png" before the checks.
    if (const QString dir = qEnvironmentVariable("VQ_LAYOUT_GRABS"); !dir.isEmpty()) {
        QDir().mkpath(dir);
        env->window()->grab().save(QStringLiteral("%1/%2-%3.png")
                                       .arg(dir, row.name, data == int(Data::Empty) ? QStringLiteral("empty")
                                                                                    : QStringLiteral("full")));
    }
    // The checks run in turn; the first one that fails ends the row, so later checks are not run.
    const QStringList faults = layoutFaults(env->window());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n  "))));
    const QStringList looks = tapLookFaults(env->window());
    QVERIFY2(looks.isEmpty(), qPrintable(looks.join(QStringLiteral("\n  "))));
    const QStringList own = familyFaults(row, env->window());
    QVERIFY2(own.isEmpty(), qPrintable(own.join(QStringLiteral("\n  "))));
}

} // namespace vqtest
