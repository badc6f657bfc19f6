/*
 * Checks the panel shown after a purchase: a read-only text naming the hotline, above a
 * horizontally scrolling strip of shortcut tiles that report to a delegate. initTestCase installs
 * settings holding the hotline. Before each test, init resets the environment, stores the measured
 * panel height in the shared personal-information object, pushes a fresh RecordingHost and lays
 * the panel along the host's bottom edge. RecordingHost logs each delegate call as a word, so
 * tests compare that log. The hotline tests reach the number by tap or keyboard, then check what
 * each action-sheet choice does to the URL opener, pasteboard, tip and focus.
 */
#include "TestEnv.h"

#include "ScreenReader.h"

#include "AppSettings.h"
#include "Services.h"
#include "VQBaseViewController.h"
#include "VQBuyOverBottomView.h"
#include "zrPersonalInfomation.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTextBrowser>
#include <QTextCursor>

namespace {
// The same number is also written out in the expected text and in the tel: URL below, so changing
// it means changing those literals too.
const QString kHotline = QStringLiteral("400-600-8888");

// A host screen that writes down every shortcut it is told about.
class RecordingHost final : public VQBaseViewController, public VQBuyOverBottomViewDelegate
{
public:
    // Keeps calls in order. Because init makes a new host for each test, the log starts empty
    // every time.
    QStringList calls;
    void didTapComeHomeMode() override { calls << QStringLiteral("home"); }
    void didTapMyOrderMode() override { calls << QStringLiteral("orders"); }
    // The logged words name what the caption offers, not the method. For example, tile 5 (分时共享)
    // reaches didTapToTuoguanMode, which logs "timeShare".
    void didTapToBaojiMode() override { calls << QStringLiteral("charter"); }
    void didTapToDiaojiMode() override { calls << QStringLiteral("legs"); }
    void didTapToXiaoshikaMode() override { calls << QStringLiteral("hourCard"); }
    void didTapToTuoguanMode() override { calls << QStringLiteral("timeShare"); }
    void didTapToPlaneTradingMode() override { calls << QStringLiteral("hosting"); }
    void didTaptoTimeShareMode() override { calls << QStringLiteral("trading"); }
    void didTapToWanrentiyanMode() override { calls << QStringLiteral("experience"); }
    void didTapToShenghuofangshiMode() override { calls << QStringLiteral("mall"); }
};
} // namespace

class TestBuyOverBottomView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        env = std::make_unique<vqtest::TestEnv>();
        AppSettings s;
        s.serviceHotline = kHotline;
        // The settings must be current before init measures the height and the panel reads the
        // hotline.
        AppSettings::setCurrent(s);
    }
    void cleanupTestCase() { env.reset(); }
    void init()
    {
        env->reset();
        // What start-up measures, as every host reads it.
        zrPersonalInfomation::sharedPersonalInfomation()->BuyOverBottomViewHeight =
            VQBuyOverBottomView::heightForHotline(kHotline, platform::Window::kWidth);
        host = new RecordingHost;
        env->push(host);
        // The height is read back from the shared object, as hosts do, so the panel's top is host
        // height minus h and it sits flush with the bottom.
        const int h = int(zrPersonalInfomation::sharedPersonalInfomation()->BuyOverBottomViewHeight);
        panel = new VQBuyOverBottomView(host);
        panel->setGeometry(0, host->height() - h, host->width(), h);
        panel->initView();
        panel->setDelegate(host);
        panel->show();
        // Lets show and layout settle before any geometry is compared.
        QCoreApplication::processEvents();
    }

    void textShowsTheHotlineAndFitsAboveTheStrip()
    {
        QTextBrowser *text = vqtest::find<QTextBrowser>(panel, QStringLiteral("indicateView"));
        QVERIFY(text);
        QCOMPARE(text->toPlainText(), QStringLiteral("提交成功，客户经理将会尽快联系您，您也可拨打400-600-8888联系我们。您可继续操作："));
        QVERIFY(text->isReadOnly());
        // The measured height leaves the whole text visible above the 90-point strip.
        QVERIFY(text->document()->size().height() <= text->height());
        // QRect::bottom() is top + height − 1, so the +1 gives the first row below the text, which
        // must be where the 90-point strip begins.
        QCOMPARE(text->geometry().bottom() + 1, panel->height() - 90);
        auto *strip = vqtest::find<QScrollArea>(panel, QStringLiteral("superScrollView"));
        QCOMPARE(strip->geometry(), QRect(0, panel->height() - 90, 375, 90));
        // 720 is 8 tiles × 90, wider than the 375-wide strip, so the strip scrolls.
        QCOMPARE(panel->superContentView->size(), QSize(720, 90));
    }

    void shortcutsReachTheDelegateByCaption_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("call");
        QTest::newRow("home") << 0 << QStringLiteral("回到主页") << QStringLiteral("home");
        QTest::newRow("orders") << 1 << QStringLiteral("我的订单") << QStringLiteral("orders");
        QTest::newRow("charter") << 2 << QStringLiteral("我要包机") << QStringLiteral("charter");
        QTest::newRow("legs") << 3 << QStringLiteral("特价航段") << QStringLiteral("legs");
        QTest::newRow("hour card") << 4 << QStringLiteral("小时卡") << QStringLiteral("hourCard");
        // The method names say otherwise; the captions decide.
        QTest::newRow("time sharing") << 5 << QStringLiteral("分时共享") << QStringLiteral("timeShare");
        QTest::newRow("hosting") << 6 << QStringLiteral("飞机托管") << QStringLiteral("hosting");
        QTest::newRow("for sale") << 7 << QStringLiteral("可售飞机") << QStringLiteral("trading");
    }
    void shortcutsReachTheDelegateByCaption()
    {
        QFETCH(int, index);
        QFETCH(QString, caption);
        QFETCH(QString, call);
        // Tiles carry tags 80086 + index. Index 7, for example, is tag 80093 at x 630–719.
        QWidget *mode = platform::viewWithTag(panel->superContentView, 80086 + index);
        QVERIFY(mode);
        QCOMPARE(mode->geometry(), QRect(index * 90, 0, 90, 90));
        QCOMPARE(vqtest::find<QLabel>(mode, QStringLiteral("titleLabel"))->text(), caption);
        vqtest::tap(vqtest::find<QPushButton>(mode, QStringLiteral("button")));
        // Exactly one entry shows that one tap reaches the delegate once.
        QCOMPARE(host->calls, QStringList{call});
    }

    void indexesBeyondTheStrip()
    {
        // Index 8 lies past the eight captioned tiles yet still logs "mall". Indexes 9 and −1 log
        // nothing.
        panel->didTapButtonWithIndex(8);
        panel->didTapButtonWithIndex(9);
        panel->didTapButtonWithIndex(-1);
        QCOMPARE(host->calls, QStringList{QStringLiteral("mall")});
    }

    // The hotline offers its sheet to a tap on the number, and from the keyboard: Tab reaches
    // it (read as a link) and Return or Space works it as the tap does.
    void hotlineSheetDialsOrCopies_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("key"); // 0: a tap
        QTest::newRow("dial") << 0 << 0;
        QTest::newRow("copy") << 1 << 0;
        QTest::newRow("cancel") << 2 << 0;
        QTest::newRow("Return, dial") << 0 << int(Qt::Key_Return);
        QTest::newRow("Space, cancel") << 2 << int(Qt::Key_Space);
    }
    void hotlineSheetDialsOrCopies()
    {
        QFETCH(int, choice);
        QFETCH(int, key);
        // Clearing the pasteboard means the copy row sees only its own string and the other rows
        // can expect it empty.
        platform::Pasteboard::general().setString(QString());
        // A tap on the text before the number does nothing.
        tapTextAt(3);
        QVERIFY(!env->actionSheet());
        QWidget *link = nullptr;
        if (key) {
            env->window()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(env->window()));
            // Tabs at most 40 times, stopping when the screen reader reads the hotline as a link.
            // The bound makes a missing link fail at the check below instead of looping.
            for (int i = 0; i < 40 && !link; ++i) {
                // If nothing has focus yet, the key goes to the window.
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : env->window(), Qt::Key_Tab);
                if (vqtest::readOut(QApplication::focusWidget()) == QStringLiteral("Link \"%1\"").arg(kHotline))
                    link = QApplication::focusWidget();
            }
            QVERIFY(link);
            QTest::keyClick(link, Qt::Key(key));
            QCoreApplication::processEvents();
        } else {
            // The prefix length + 2 lands on the number's third character, inside the link.
            tapTextAt(QStringLiteral("提交成功，客户经理将会尽快联系您，您也可拨打").size() + 2);
        }
        platform::ActionSheet *sheet = env->actionSheet();
        QVERIFY(sheet);
        QCOMPARE(sheet->numberOfButtons(), 3);
        QCOMPARE(sheet->buttonTitleAtIndex(0), QStringLiteral("拨打电话"));
        QCOMPARE(sheet->buttonTitleAtIndex(1), QStringLiteral("复制文本"));
        QCOMPARE(sheet->buttonTitleAtIndex(sheet->cancelButtonIndex()), QStringLiteral("取消"));
        sheet->tapButton(choice);
        QCoreApplication::processEvents();
        const QList<QUrl> opened = platform::UrlOpener::instance().opened();
        switch (choice) {
        case 0:
            QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("tel:400-600-8888"))});
            QVERIFY(platform::Pasteboard::general().string().isEmpty());
            break;
        case 1:
            QVERIFY(opened.isEmpty());
            QCOMPARE(platform::Pasteboard::general().string(), kHotline);
            QCOMPARE(env->tipText(), QStringLiteral("复制成功"));
            break;
        default:
            QVERIFY(opened.isEmpty());
            QVERIFY(platform::Pasteboard::general().string().isEmpty());
            QVERIFY(!env->overlayVisible());
        }
        QVERIFY(host->calls.isEmpty());
        // link is set only in the keyboard rows. There, focus must return to the link once the
        // sheet is gone.
        if (link) { // the keyboard is back where it was
            QCoreApplication::processEvents();
            QCOMPARE(QApplication::focusWidget(), link);
        }
    }

private:
    void tapTextAt(int position)
    {
        QTextBrowser *text = panel->indicateView;
        QTextCursor cursor(text->document());
        cursor.setPosition(position);
        const QRect r = text->cursorRect(cursor);
        // The 3-pixel shift puts the click inside the glyph after the cursor position rather than
        // on the boundary between characters.
        QTest::mouseClick(text->viewport(), Qt::LeftButton, Qt::NoModifier, r.center() + QPoint(3, 0));
        QCoreApplication::processEvents();
    }

    std::unique_ptr<vqtest::TestEnv> env;
    RecordingHost *host = nullptr;
    VQBuyOverBottomView *panel = nullptr;
};

QTEST_MAIN(TestBuyOverBottomView)
#include "tst_buyoverbottomview.moc"
