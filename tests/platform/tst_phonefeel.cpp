// What makes the window feel like a phone rather than a desktop: screens built at their final
// size, tips sized to their text, scrolling by dragging with no scroll bars, paging by a drag
// or a tap on the dots, taps that leave no focus frame while fields still take the keyboard,
// and a tap that ends the editing before it acts.
#include "ScopedConnection.h"
#include "TestEnv.h"

#include "Clock.h"
#include "Keyboard.h"
#include "NotificationCenter.h"
#include "PickerView.h"
#include "TableView.h"
#include "TouchScrolling.h"
#include "VQBaseViewController.h"
#include "VQNavigationController.h"
#include "zrAllTools.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextEdit>
#include <QWheelEvent>

using namespace vqtest;

namespace {

// Remembers the size it had while building itself.
class SizedScreen final : public VQBaseViewController
{
public:
    void viewDidLoad() override
    {
        VQBaseViewController::viewDidLoad();
        sizeAtLoad = size();
    }
    QSize sizeAtLoad;
};

class FieldScreen final : public VQBaseViewController
{
public:
    void viewDidLoad() override
    {
        VQBaseViewController::viewDidLoad();
        field = new QLineEdit(this);
        field->setGeometry(20, 20, 200, 32);
    }
    QLineEdit *field = nullptr;
};

// The text input that has the keyboard, if any.
QLineEdit *fieldWithKeyboard()
{
    return qobject_cast<QLineEdit *>(QApplication::focusWidget());
}

class Rows final : public platform::TableViewSource
{
public:
    int numberOfSections(platform::TableView *) override { return 1; }
    int numberOfRows(platform::TableView *, int) override { return 30; }
    QWidget *cellForRow(platform::TableView *, const platform::IndexPath &ip) override
    {
        auto *cell = new platform::TableViewCell(platform::TableViewCell::Default);
        cell->textLabel()->setText(QStringLiteral("行 %1").arg(ip.row));
        return cell;
    }
    void didSelectRow(platform::TableView *, const platform::IndexPath &ip) override { selected << ip.row; }
    bool canEditRow(platform::TableView *, const platform::IndexPath &) override { return true; }
    QList<int> selected;
};

// A finger put down on a widget, moved in steps and lifted. The widget that was pressed hears
// the whole gesture, and the finger stays where it is on the screen while the content under it moves.
void drag(QWidget *w, QPoint from, QPoint by)
{
    const QPoint start = w->mapToGlobal(from);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
    const int steps = 5;
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(w, w->mapFromGlobal(start + by * i / steps));
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, w->mapFromGlobal(start + by));
    QCoreApplication::processEvents();
}

QLabel *hudLabel()
{
    return zrAllTools::overlay() ? zrAllTools::overlay()->findChild<QLabel *>(QStringLiteral("hudLabel")) : nullptr;
}

} // namespace

class TestPhoneFeel : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private Q_SLOTS:
    void initTestCase() { env = std::make_unique<TestEnv>(); }
    void cleanupTestCase() { env.reset(); }
    void init() { env->reset(); }

    void screensAreBuiltAtTheirFinalSize_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QSize>("size");
        const int w = platform::Window::kWidth;
        const int h = platform::Window::kHeight;
        QTest::newRow("pushed under the bar") << QStringLiteral("push") << QSize(w, h - 44);
        QTest::newRow("pushed with the bar hidden") << QStringLiteral("pushBarless") << QSize(w, h);
        QTest::newRow("root of a new stack") << QStringLiteral("stackRoot") << QSize(w, h - 44);
        QTest::newRow("alone on the window") << QStringLiteral("windowRoot") << QSize(w, h);
        QTest::newRow("presented") << QStringLiteral("present") << QSize(w, h);
        QTest::newRow("loaded by itself") << QStringLiteral("alone") << QSize(w, h - 44);
    }
    void screensAreBuiltAtTheirFinalSize()
    {
        QFETCH(QString, how);
        QFETCH(QSize, size);
        auto *screen = new SizedScreen;
        std::unique_ptr<SizedScreen> owned;
        if (how == QLatin1String("push")) {
            env->push(screen);
        } else if (how == QLatin1String("pushBarless")) {
            env->nav()->setNavigationBarHidden(true);
            env->push(screen);
        } else if (how == QLatin1String("stackRoot")) {
            env->setRoot(screen);
        } else if (how == QLatin1String("windowRoot")) {
            env->window()->setRootViewController(screen);
        } else if (how == QLatin1String("present")) {
            env->root()->presentViewController(screen, false);
        } else {
            owned.reset(screen);
            screen->loadViewIfNeeded();
        }
        QCOMPARE(screen->sizeAtLoad, size);
        QCoreApplication::processEvents();
        QCOMPARE(screen->size(), size);
    }

    // A tip box fits its text: one line while it fits most of the window's width; longer
    // tips wrap between words, in lines of even length, never one character alone.
    void tipsAreSizedToTheirText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::newRow("old password") << QStringLiteral("原密码错误") << 1;
        QTest::newRow("code") << QStringLiteral("验证码错误") << 1;
        QTest::newRow("login") << QStringLiteral("手机号或密码错误") << 1;
        QTest::newRow("password length") << QStringLiteral("密码长度不能少于6位!") << 1;
        QTest::newRow("network") << QStringLiteral("网络请求失败，请检查网络设置") << 1;
        QTest::newRow("two lines, one over")
            << QStringLiteral("您的账户存在异常操作，为了您的资金安全，请联系客服处理后再试") << 2;
        QTest::newRow("upgrade") << QStringLiteral("我们有新版本啦！为了让您得到更好的产品体验，请马上升级我们的产品噢！")
                                 << 2;
        QTest::newRow("three lines")
            << QStringLiteral("您提交的订单已经超过了可以取消的时间，如需更改行程请直接拨打客服热线，我们会尽快为您安排专属客服处理")
            << 3;
        QTest::newRow("words") << QStringLiteral("The flight could not be booked because the selected aircraft is no longer available")
                               << 3;
    }
    void tipsAreSizedToTheirText()
    {
        QFETCH(QString, text);
        QFETCH(int, lines);
        zrAllTools::showTipTextOnWindow(text);
        platform::ProgressHUD *hud = zrAllTools::overlay();
        QVERIFY(hud && hud->isVisible());
        QCOMPARE(hud->labelText(), text);
        const QLabel *label = hudLabel();
        const QStringList shown = label->text().split(QLatin1Char('\n'));
        QCOMPARE(shown.size(), lines);
        QCOMPARE(shown.join(QString()).remove(QLatin1Char(' ')), QString(text).remove(QLatin1Char(' ')));

        const QFontMetrics fm(label->font());
        const int maxBox = platform::Window::kWidth - 2 * platform::ProgressHUD::kSideMargin;
        const QRect box = hud->box()->geometry();
        QVERIFY2(box.width() <= maxBox, qPrintable(QString::number(box.width())));
        QVERIFY(hud->rect().contains(box));
        QVERIFY(std::abs(box.center().x() - hud->rect().center().x()) <= 1);
        if (lines == 1) {
            // Snug around the text, not stretched to a fixed width.
            QVERIFY(box.width() <= fm.horizontalAdvance(text) + 2 * platform::ProgressHUD::kBoxPadding + 4);
            QVERIFY(box.height() <= fm.height() + 2 * platform::ProgressHUD::kBoxPadding + 4);
            return;
        }
        QList<int> widths;
        for (const QString &line : shown) {
            QVERIFY2(line.size() > 1, qPrintable(label->text()));
            widths << fm.horizontalAdvance(line);
        }
        // Balanced: the shortest line is not much shorter than the longest.
        const auto [shortest, longest] = std::minmax_element(widths.cbegin(), widths.cend());
        int slack = fm.horizontalAdvance(QStringLiteral("新版本"));
        for (const QString &word : text.split(QLatin1Char(' ')))
            slack = std::max(slack, fm.horizontalAdvance(word + QLatin1Char(' ')));
        QVERIFY2(*longest - *shortest <= slack, qPrintable(label->text()));
        if (!text.contains(QLatin1Char(' ')))
            return;
        // Words stay whole.
        const QStringList words = text.split(QLatin1Char(' '));
        for (const QString &line : shown)
            for (const QString &piece : line.split(QLatin1Char(' ')))
                QVERIFY2(words.contains(piece), qPrintable(piece));
    }

    // A tip reads as a notification with its whole text, not the lines it is broken into:
    // Orca speaks a notification as it shows (AT-SPI's state-changed:showing, which Qt sends as
    // the overlay shows; scripts/orca-check hears it), and a tip that replaces a shown loading
    // display or tip is told as shown again. A loading display reads as an alert, which is not
    // spoken as it shows. (What Qt tells a reader cannot be heard here: offscreen, Qt's
    // accessibility is never active, and it delivers no events.)
    void aTipReadsAsANotification_data()
    {
        QTest::addColumn<QStringList>("given"); // "...": a loading display, else a tip
        QTest::addColumn<QAccessible::Role>("role");
        const QString longTip = QStringLiteral("您提交的订单已经超过了可以取消的时间，如需更改行程请直接拨打客服热线");
        const QString tip = QStringLiteral("请选择机型!");
        const QString loading = QStringLiteral("加载中...");
        QTest::newRow("a tip") << QStringList{longTip} << QAccessible::Notification;
        QTest::newRow("over a loading display") << QStringList{loading, tip} << QAccessible::Notification;
        QTest::newRow("over a tip") << QStringList{longTip, tip} << QAccessible::Notification;
        QTest::newRow("a loading display") << QStringList{loading} << QAccessible::AlertMessage;
        QTest::newRow("loading over a tip") << QStringList{tip, loading} << QAccessible::AlertMessage;
    }

    void aTipReadsAsANotification()
    {
        QFETCH(QStringList, given);
        QFETCH(QAccessible::Role, role);
        for (const QString &text : std::as_const(given)) {
            if (text.endsWith(QStringLiteral("...")))
                zrAllTools::showOnWindow(text);
            else
                zrAllTools::showTipTextOnWindow(text);
        }
        platform::ProgressHUD *hud = zrAllTools::overlay();
        QVERIFY(hud && hud->isVisible());
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(hud);
        QCOMPARE(read->role(), role);
        QCOMPARE(read->text(QAccessible::Name), given.last());
    }

    void aListScrollsByDragAndWheelWithoutScrollBars()
    {
        auto *screen = new VQBaseViewController;
        env->push(screen);
        Rows rows;
        auto *table = new platform::TableView(platform::TableView::Plain, screen);
        table->setGeometry(screen->rect());
        table->setSource(&rows);
        const DeletedWithScope tableGoes(table);
        table->show();
        table->reloadData();
        QCoreApplication::processEvents();
        QScrollBar *bar = table->verticalScrollBar();
        QVERIFY(bar->maximum() > 300);
        QVERIFY(!bar->isVisible() && !table->horizontalScrollBar()->isVisible());
        QVERIFY(platform::hasTouchScrolling(table));

        // A drag that starts on a row moves the list and does not choose the row.
        QWidget *row = table->rowWidget({0, 5});
        drag(row, QPoint(100, 20), QPoint(4, -200));
        QCOMPARE(bar->value(), 200);
        QVERIFY(rows.selected.isEmpty());
        QWidget *indicator = platform::scrollIndicator(table);
        QVERIFY(indicator);
        QVERIFY(indicator->width() <= 4);
        QVERIFY(table->rect().contains(indicator->geometry()));
        env->advance(platform::kIndicatorLingerMs);
        QVERIFY(!platform::scrollIndicator(table));

        // The bar stays while the list moves and goes a moment after the last step; its timer
        // is started again on each step, none is left behind for every step of a long scroll.
        const qsizetype timers = table->findChildren<platform::Timer *>().size();
        for (int step = 0; step < 50; ++step) {
            bar->setValue(bar->value() + 2);
            env->advance(platform::kIndicatorLingerMs - 1);
            QVERIFY(platform::scrollIndicator(table));
        }
        QVERIFY2(table->findChildren<platform::Timer *>().size() <= timers + 1,
                 qPrintable(QString::number(table->findChildren<platform::Timer *>().size())));
        env->advance(1);
        QVERIFY(!platform::scrollIndicator(table));
        // A settle cut short by the next one leaves nothing behind either.
        for (int step = 0; step < 20; ++step)
            platform::settleTo(table, 100 + 10 * step, true);
        env->advance(1000);
        QCOMPARE(bar->value(), 290);
        flushDeletes();
        QVERIFY2(table->findChildren<platform::Timer *>().size() <= timers + 1,
                 qPrintable(QString::number(table->findChildren<platform::Timer *>().size())));
        bar->setValue(200);

        // A tap still chooses; a sideways swipe is still the row's own.
        tap(table->rowWidget({0, 6}));
        QCOMPARE(rows.selected, QList<int>{6});
        drag(table->rowWidget({0, 7}), QPoint(300, 20), QPoint(-120, 0));
        QCOMPARE(bar->value(), 200);

        // The wheel scrolls as well.
        QWheelEvent wheel(QPointF(100, 100), table->viewport()->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(table->viewport(), &wheel);
        QVERIFY(bar->value() > 200);
    }

    // A text that fits its box inside a longer page lets a drag on it move the page.
    void aDragOnContentThatCannotScrollMovesTheAreaAroundIt()
    {
        auto *screen = new VQBaseViewController;
        env->push(screen);
        auto *page = new QScrollArea(screen);
        page->setFrameShape(QFrame::NoFrame);
        page->setGeometry(0, 0, 375, 400);
        platform::applyTouchScrolling(page);
        auto *content = new QWidget;
        content->resize(375, 1200);
        auto *text = new QTextEdit(content);
        text->setReadOnly(true);
        text->setGeometry(10, 50, 355, 200);
        text->setPlainText(QStringLiteral("一行"));
        platform::applyTouchScrolling(text);
        page->setWidget(content);
        page->show();
        QCoreApplication::processEvents();
        drag(text->viewport(), QPoint(100, 100), QPoint(0, -150));
        QCOMPARE(page->verticalScrollBar()->value(), 150);
    }

    void aPagingAreaTurnsOnePageByDrag_data()
    {
        QTest::addColumn<int>("startPage");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("endPage");
        QTest::newRow("left to the next page") << 0 << -120 << 1;
        QTest::newRow("a long drag still turns one page") << 0 << -360 << 1;
        QTest::newRow("short drag springs back") << 1 << 30 << 1;
        QTest::newRow("right to the previous page") << 2 << 100 << 1;
        QTest::newRow("not past the last page") << 2 << -200 << 2;
    }
    void aPagingAreaTurnsOnePageByDrag()
    {
        QFETCH(int, startPage);
        QFETCH(int, dx);
        QFETCH(int, endPage);
        auto *screen = new VQBaseViewController;
        env->push(screen);
        auto *area = new QScrollArea(screen);
        area->setFrameShape(QFrame::NoFrame);
        area->setGeometry(0, 0, 375, 300);
        platform::applyTouchScrolling(area, platform::ScrollAxis::Paging);
        auto *content = new QWidget;
        content->resize(3 * 375, 300);
        area->setWidget(content);
        area->show();
        QCoreApplication::processEvents();
        area->horizontalScrollBar()->setValue(startPage * 375);
        drag(content, QPoint(200, 150), QPoint(dx, 3));
        env->advance(400);
        QCOMPARE(area->horizontalScrollBar()->value(), endPage * 375);
    }

    void pageDotsTurnToTheTappedPage()
    {
        auto *screen = new VQBaseViewController;
        env->push(screen);
        auto *dots = new platform::PageControl(screen);
        dots->setGeometry(0, 100, 375, 20);
        dots->setNumberOfPages(5);
        dots->show();
        QList<int> told;
        const ScopedConnection tells(connect(dots, &platform::PageControl::valueChanged, this, [&told](int p) { told << p; }));
        // Dots are 7 points wide, 14 apart, centred.
        const int first = (375 - (5 * 14 - 7)) / 2 + 3;
        QTest::mouseClick(dots, Qt::LeftButton, Qt::NoModifier, QPoint(first + 3 * 14, 10));
        QCOMPARE(dots->currentPage(), 3);
        QTest::mouseClick(dots, Qt::LeftButton, Qt::NoModifier, QPoint(first + 3 * 14 + 5, 10)); // the same dot
        QTest::mouseClick(dots, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10)); // left of the dots: one back
        QTest::mouseClick(dots, Qt::LeftButton, Qt::NoModifier, QPoint(360, 10)); // right of them: one on
        QCOMPARE(told, QList<int>({3, 2, 3}));
        // A screen reader hears where the dots stand.
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(dots);
        QCOMPARE(read->role(), QAccessible::Slider);
        QCOMPARE(read->text(QAccessible::Name), QStringLiteral("第4页，共5页"));
    }

    // With a hardware keyboard in use (a Tab moved the focus once), a tapped button, the back
    // button, a list and its row keep their look and take no focus: the tap ends the field's
    // editing and the window holds the focus. Only text inputs take the focus from a tap (the
    // controls take it from Tab alone), a tapped field shows no frame, and typing reaches it.
    void tapsLeaveNoFocusLookAndFieldsStillTakeTheKeyboard()
    {
        auto *below = new VQBaseViewController;
        env->push(below);
        auto *screen = new VQBaseViewController;
        env->push(screen);
        auto *field = new QLineEdit(screen);
        field->setGeometry(20, 20, 200, 32);
        auto *other = new QLineEdit(screen);
        other->setGeometry(20, 60, 200, 32);
        auto *note = new QTextEdit(screen);
        note->setGeometry(20, 100, 200, 60);
        platform::applyTouchScrolling(note);
        auto *styled = new QPushButton(QStringLiteral("提交"), screen);
        styled->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
        styled->setGeometry(20, 170, 100, 40);
        auto *plain = new QPushButton(QStringLiteral("取消"), screen);
        plain->setGeometry(130, 170, 100, 40);
        auto *page = new QTextBrowser(screen); // read-only text with a link, as the hotline strip
        page->setOpenLinks(false);
        page->setHtml(QStringLiteral("<a href=\"tel:4006008888\">400-600-8888</a>"));
        page->setGeometry(230, 20, 130, 60);
        auto *list = new QListWidget(screen);
        list->addItems({QStringLiteral("一"), QStringLiteral("二")});
        list->setGeometry(20, 220, 200, 80);
        platform::applyTouchScrolling(list);
        Rows rows;
        auto *table = new platform::TableView(platform::TableView::Plain, screen);
        table->setGeometry(0, 310, 375, 200);
        table->setSource(&rows);
        const DeletedWithScope tableGoes(table);
        for (QWidget *w : screen->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            w->show();
        table->reloadData();
        QCoreApplication::processEvents();
        QWidget *back = screen->leftButton;
        QVERIFY(back && back->isVisible());

        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
        QVERIFY(field->hasFocus());
        QTest::keyClick(field, Qt::Key_Tab); // the keyboard moves the focus: the desktop now shows focus
        QVERIFY(other->hasFocus());
        QVERIFY(env->window()->testAttribute(Qt::WA_KeyboardFocusChange));

        QWidget *row = table->rowWidget({0, 1});
        QVERIFY(row);
        QCOMPARE(table->focusPolicy(), Qt::NoFocus);
        for (QWidget *w : {static_cast<QWidget *>(styled), static_cast<QWidget *>(plain), back,
                           static_cast<QWidget *>(list->viewport()), page->viewport(), row}) {
            auto *area = qobject_cast<QAbstractScrollArea *>(w->parentWidget());
            QWidget *shown = area && area->viewport() == w ? static_cast<QWidget *>(area) : w;
            const bool control = w == styled || w == plain || w == back || w == row;
            QCOMPARE(shown->focusPolicy(), control ? Qt::TabFocus : Qt::NoFocus);
            const QImage before = shown->grab().toImage();
            if (w != back) { // the back button leaves the screen: its look is checked below
                QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
                QVERIFY2(QApplication::focusWidget() == env->window(), w->metaObject()->className());
            }
            // Whatever took a press, nothing draws focus or the pointer resting on it.
            w->setFocus(Qt::MouseFocusReason);
            w->setAttribute(Qt::WA_UnderMouse, true);
            QCOMPARE(shown->grab().toImage(), before);
            w->setAttribute(Qt::WA_UnderMouse, false);
            other->setFocus(Qt::TabFocusReason);
        }

        // A field with the keyboard keeps its frame; its caret is left out (read-only).
        field->setReadOnly(true);
        const QImage unfocused = field->grab().toImage();
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
        QVERIFY(field->hasFocus());
        QCOMPARE(field->grab().toImage(), unfocused);
        field->setReadOnly(false);
        QTest::keyClicks(field, QStringLiteral("abc"));
        QCOMPARE(field->text(), QStringLiteral("abc"));
        QTest::mouseClick(note->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QVERIFY(note->hasFocus());
        QTest::keyClicks(note, QStringLiteral("ok"));
        QCOMPARE(note->toPlainText(), QStringLiteral("ok"));

        // The back button still leaves, and the field's screen goes with it.
        tap(back);
        QCOMPARE(top(*env), static_cast<platform::ViewController *>(below));
    }

    // As on the phone, a field shows a caret only once it is tapped: not when the window
    // first shows, nor when a screen comes or goes over the one whose field was tapped.
    void aFieldTakesTheKeyboardOnlyWhenTapped()
    {
        {
            platform::Window window;
            window.setRootViewController(new VQNavigationController(new FieldScreen));
            window.show();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QCOMPARE(fieldWithKeyboard(), nullptr);
        }
        env->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env->window()));
        auto *first = new FieldScreen;
        env->setRoot(first);
        QCOMPARE(fieldWithKeyboard(), nullptr);

        tap(first->field);
        QCOMPARE(fieldWithKeyboard(), first->field);
        auto *second = new FieldScreen;
        env->push(second);
        QCOMPARE(fieldWithKeyboard(), nullptr);
        tap(second->field);
        QCOMPARE(fieldWithKeyboard(), second->field);
        QTest::keyClicks(second->field, QStringLiteral("ok"));
        QCOMPARE(second->field->text(), QStringLiteral("ok"));
        env->nav()->popViewController(false);
        QCoreApplication::processEvents();
        QCOMPARE(fieldWithKeyboard(), nullptr);

        tap(first->field);
        auto *presented = new FieldScreen;
        env->window()->present(presented);
        QCoreApplication::processEvents();
        QCOMPARE(fieldWithKeyboard(), nullptr);
        tap(presented->field);
        env->window()->dismiss(presented);
        QCoreApplication::processEvents();
        QCOMPARE(fieldWithKeyboard(), nullptr);
        tap(first->field);
        QCOMPARE(fieldWithKeyboard(), first->field);
    }

    // As on the phone, a tap anywhere but on the field being typed into ends its editing before
    // the tap does its work, so what was typed counts for it; the editing ends when the finger
    // lifts, a drag (a scroll) leaves it alone, and a tap on another field moves the keyboard
    // straight there.
    void aTapEndsTheEditingBeforeItActs()
    {
        platform::setOnScreenKeyboard(true);
        int hides = 0;
        QObject counter;
        platform::NotificationCenter::defaultCenter().addObserver(&counter, platform::kKeyboardWillHideNotification,
                                                                  [&hides](const QVariantMap &) { ++hides; });
        auto *screen = new VQBaseViewController;
        env->push(screen);
        auto *field = new QLineEdit(screen);
        field->setGeometry(20, 20, 200, 32);
        auto *other = new QLineEdit(screen);
        other->setGeometry(20, 60, 200, 32);
        auto *button = new QPushButton(QStringLiteral("＋"), screen);
        button->setGeometry(20, 100, 60, 40);
        QPointer<QPushButton> gone = new QPushButton(QStringLiteral("删除"), screen); // taken away by the field's editing end
        bool takeAway = false;
        gone->setGeometry(100, 100, 60, 40);
        auto *label = new QLabel(QStringLiteral("背景"), screen);
        label->setGeometry(20, 150, 200, 30);
        auto *list = new QScrollArea(screen);
        list->setGeometry(0, 190, 375, 200);
        auto *content = new QWidget;
        content->resize(375, 1000);
        auto *inList = new QPushButton(QStringLiteral("行"), content);
        inList->setGeometry(20, 20, 200, 40);
        list->setWidget(content);
        platform::applyTouchScrolling(list);
        for (QWidget *w : screen->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            w->show();
        QCoreApplication::processEvents();

        QStringList heard;
        const ScopedConnection edited(connect(field, &QLineEdit::editingFinished, this, [&] {
            heard << QStringLiteral("edited ") + field->text();
            if (takeAway)
                delete gone.data();
        }));
        const ScopedConnection clicked(connect(button, &QPushButton::clicked, this, [&] {
            heard << QStringLiteral("clicked, field has the keyboard: %1").arg(field->hasFocus());
        }));
        const ScopedConnection inRow(connect(inList, &QPushButton::clicked, this, [&] { heard << QStringLiteral("row"); }));

        // A tap on the field itself moves its caret and goes on editing.
        tapAndType(field, QStringLiteral("3"));
        tap(field);
        QVERIFY(field->hasFocus());
        // The finger down on the button leaves the editing as it is; the lift ends it, then the button acts.
        QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        QVERIFY(field->hasFocus());
        QVERIFY(heard.isEmpty());
        QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        QCOMPARE(heard, QStringList({QStringLiteral("edited 3"), QStringLiteral("clicked, field has the keyboard: 0")}));
        QCOMPARE(QApplication::focusWidget(), env->window());
        QCOMPARE(hides, 1);

        // A tap on what takes no tap (the background) ends the editing too.
        heard.clear();
        tapAndType(field, QStringLiteral("4"));
        tap(label);
        QCOMPARE(heard, QStringList({QStringLiteral("edited 34")}));
        QVERIFY(!fieldWithKeyboard());

        // A scroll that starts on a row leaves the editing, and the row untapped.
        heard.clear();
        tapAndType(field, QStringLiteral("5"));
        drag(inList, inList->rect().center(), QPoint(0, -120));
        QVERIFY(list->verticalScrollBar()->value() > 0);
        QVERIFY(field->hasFocus());
        QVERIFY(heard.isEmpty());

        // A tap on another field moves the keyboard there without taking it down between.
        hides = 0;
        tap(other);
        QCOMPARE(heard, QStringList({QStringLiteral("edited 345")}));
        QCOMPARE(fieldWithKeyboard(), other);
        QCOMPARE(hides, 0);

        // A tap whose control went with the editing's end finds nothing to click.
        heard.clear();
        tapAndType(field, QStringLiteral("6"));
        takeAway = true;
        QTest::mouseClick(gone, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QVERIFY(!gone);
        QCOMPARE(heard, QStringList({QStringLiteral("edited 3456")}));
        QVERIFY(!fieldWithKeyboard());
    }
};

QTEST_MAIN(TestPhoneFeel)
#include "tst_phonefeel.moc"
