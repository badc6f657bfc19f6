// The full-screen picture viewer: presented in the rotating controller, its portrait and
// landscape geometry, rebuilding on a turn, and closing on a tap anywhere.
#include "TradingKit.h"

#include "PickerView.h"
#include "VQBaseViewController.h"
#include "VQNavigationController.h"
#include "VQViewLargerController.h"
#include "Window.h"

#include <QLabel>
#include <QTest>

using namespace vqtest;

namespace {

// Returns n distinct picture URLs that differ only by index, so n of 3 gives p0, p1 and p2; n of 0
// gives an empty array, which onePictureOrNone uses.
QJsonArray pictures(int n)
{
    QJsonArray list;
    for (int i = 0; i < n; ++i)
        list.append(QStringLiteral("http://127.0.0.1:9/p%1.png").arg(i));
    return list;
}

// findChildren searches recursively by default, so this collects every label named pageLabel at
// any depth, across all pages.
QList<QLabel *> pageLabels(QWidget *root)
{
    return root->findChildren<QLabel *>(QStringLiteral("pageLabel"));
}

} // namespace

// Both fields are QPointer, so they turn null once their object is destroyed; tapAnywhereCloses
// relies on viewer going null while cardPicture, owned by the opener, stays alive.
class TestTradingViewer : public QObject, public ServerFixture
{
    Q_OBJECT

    QPointer<VQViewLargerController> viewer;
    QPointer<QLabel> cardPicture;

    // Pushes a fresh opener, parents a 100 by 75 label to it, gives the viewer n pictures and that
    // label as imgVIew, then presents the viewer inside a navigation controller with the flag set
    // to true.
    VQViewLargerController *present(int n)
    {
        auto *opener = new VQBaseViewController;
        env->push(opener);
        cardPicture = new QLabel(opener);
        cardPicture->setGeometry(10, 10, 100, 75);
        viewer = new VQViewLargerController;
        viewer->array = pictures(n);
        viewer->imgVIew = cardPicture;
        opener->presentViewController(new VQTESHUNavigationController(viewer), true);
        return viewer;
    }

private Q_SLOTS:
    // The fixture starts once for the class; init resets it before each test function.
    void initTestCase() { startFixture(); }
    void cleanupTestCase() { stopFixture(); }
    void init() { resetFixture(); }

    void portraitBand()
    {
        present(3);
        // B is the band height, 31/40 of the width; the band is centred vertically, so its top is
        // (H - B) / 2.
        const int W = platform::Window::kWidth, H = platform::Window::kHeight, B = W * 31 / 40;
        QCOMPARE(viewer->size(), QSize(W, H)); // no bar
        QCOMPARE(viewer->navigationController()->isNavigationBarHidden(), true);
        auto *scroll = viewer->findChild<platform::PagingScrollView *>(QStringLiteral("largeScrollView"));
        QVERIFY(scroll);
        QCOMPARE(scroll->geometry(), QRect(0, (H - B) / 2, W, B));
        QCOMPARE(scroll->numberOfPages(), 3);
        // One label per page, numbered from 1, so three pictures give 1/3, 2/3 and 3/3.
        const QList<QLabel *> labels = pageLabels(viewer);
        QCOMPARE(labels.size(), 3);
        QStringList texts;
        for (QLabel *l : labels) {
            texts.append(l->text());
            QCOMPARE(l->geometry(), QRect((W - 20) / 2, B - 20, 40, 20));
        }
        QCOMPARE(texts, (QStringList{QStringLiteral("1/3"), QStringLiteral("2/3"), QStringLiteral("3/3")}));
        // The same rule on the smaller phone: a band 248 high from y 160.
        QCOMPARE(320 * 31 / 40, 248);
        QCOMPARE((568 - 248) / 2, 160);
    }

    void onePictureOrNone_data()
    {
        QTest::addColumn<int>("n");
        QTest::newRow("one") << 1;
        QTest::newRow("none") << 0;
    }
    void onePictureOrNone()
    {
        QFETCH(int, n);
        present(n);
        const int W = platform::Window::kWidth, H = platform::Window::kHeight, B = W * 31 / 40;
        // With fewer than two pictures there is no paging view and no page numbers; a single image
        // fills the same centred band.
        QVERIFY(!viewer->findChild<platform::PagingScrollView *>());
        QVERIFY(pageLabels(viewer).isEmpty());
        auto *image = viewer->findChild<QLabel *>(QStringLiteral("largeImage"));
        QCOMPARE(image->geometry(), QRect(0, (H - B) / 2, W, B));
        // Even with zero pictures, the image holds a non-null pixmap.
        QVERIFY(!image->pixmap().isNull());
    }

    // Turning the device lays the pages out between 100-point margins, from the first page again;
    // closing the viewer turns the portrait-only application back.
    void landscapeAndBack()
    {
        present(3);
        auto *scroll = viewer->findChild<platform::PagingScrollView *>(QStringLiteral("largeScrollView"));
        // Leaves the viewer on the last page so that the check after the turn can show the rebuild
        // starts again at page 0.
        scroll->setCurrentPage(2);
        env->window()->setDeviceOrientation(Qt::LandscapeOrientation);
        // Width and height swap in landscape; L is the width minus two 100-point margins.
        const int W = platform::Window::kHeight, H = platform::Window::kWidth, L = W - 200;
        QCOMPARE(env->window()->size(), QSize(W, H));
        QVERIFY(env->window()->isLandscape());
        QCOMPARE(viewer->size(), QSize(W, H));
        scroll = viewer->findChild<platform::PagingScrollView *>(QStringLiteral("largeScrollView"));
        QVERIFY(scroll);
        QCOMPARE(scroll->geometry(), QRect(100, 0, L, H));
        QCOMPARE(scroll->currentPage(), 0);
        QCOMPARE(scroll->page(1)->size(), QSize(L, H));
        const QList<QLabel *> labels = pageLabels(viewer);
        QCOMPARE(labels.size(), 3);
        // Each number is 20 high and sits at the bottom edge of its page, at y = H - 20.
        for (QLabel *l : labels)
            QCOMPARE(l->geometry(), QRect((W - 220) / 2, H - 20, 40, 20));

        // The rest of the application stays portrait: the viewer goes, the window turns back.
        tap(labels.at(0));
        // Tapping a page number dismisses the viewer, and the window takes back its portrait size.
        QVERIFY(!env->window()->topPresented());
        QCOMPARE(env->window()->size(), QSize(platform::Window::kWidth, platform::Window::kHeight));
        // Closing restored only the window size, so the device orientation is reset by hand.
        env->window()->setDeviceOrientation(Qt::PortraitOrientation);
    }

    // The portrait-only stack does not turn with the device.
    void portraitOnlyStackStays()
    {
        env->window()->setDeviceOrientation(Qt::LandscapeOrientation);
        // With only the portrait stack on screen, the window keeps its portrait size after the
        // device turns.
        QCOMPARE(env->window()->size(), QSize(platform::Window::kWidth, platform::Window::kHeight));
        present(2);
        // Presenting the viewer picks up the landscape orientation that is already set, so the
        // window swaps to landscape size.
        QCOMPARE(env->window()->size(), QSize(platform::Window::kHeight, platform::Window::kWidth));
        // On the desktop, Ctrl+R turns the device.
        env->window()->activateWindow();
        // The key click reaches the window only once it is active.
        QVERIFY(QTest::qWaitForWindowActive(env->window()));
        QTest::keyClick(env->window(), Qt::Key_R, Qt::ControlModifier);
        // Starting from landscape, Ctrl+R turns the device back to portrait; the viewer is rebuilt
        // with portrait size and a paging view.
        QCOMPARE(env->window()->deviceOrientation(), Qt::PortraitOrientation);
        QCOMPARE(viewer->size(), QSize(platform::Window::kWidth, platform::Window::kHeight));
        QVERIFY(viewer->findChild<platform::PagingScrollView *>(QStringLiteral("largeScrollView")));
    }

    void tapAnywhereCloses_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("where");
        QTest::newRow("picture") << 3 << QStringLiteral("largeImage");
        QTest::newRow("number") << 3 << QStringLiteral("pageLabel");
        QTest::newRow("margin") << 3 << QStringLiteral("backView");
        QTest::newRow("single picture") << 1 << QStringLiteral("largeImage");
        QTest::newRow("single margin") << 1 << QStringLiteral("backView");
    }
    void tapAnywhereCloses()
    {
        QFETCH(int, n);
        QFETCH(QString, where);
        present(n);
        // A snapshot of the opener's picture, taken so that the test can check later that closing
        // leaves it unchanged.
        const QImage before = cardPicture->grab().toImage();
        QWidget *target = viewer->findChild<QWidget *>(where);
        QVERIFY(target);
        // The margin is clicked at (5, 5) in its own coordinates, a point in its corner away from
        // the picture and the number.
        if (where == QLatin1String("backView"))
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5)); // the black margin
        else
            tap(target);
        QVERIFY(!env->window()->topPresented());
        // Runs the deferred deletions, so the viewer's QPointer can turn null.
        flushDeletes();
        QVERIFY(!viewer);
        QVERIFY(cardPicture);
        QCOMPARE(cardPicture->grab().toImage(), before);
    }
};

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestTradingViewer)
#include "tst_trading_viewer.moc"
