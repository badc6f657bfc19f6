/*
 * Qt Test cases that drive the home page controller inside a HomeWorld fixture. Each test queues
 * server replies and served pictures, shows the page and waits for it to settle. It then checks
 * widgets, files saved under documents, database rows, analytics events and the navigation stack.
 * Timed behaviour such as the banner carousel and the ticker slide is driven by advancing the
 * fixture's clock rather than by real waiting, so every check after an advance sees a fixed state.
 * The keyboard tests activate the window and walk the focus with Tab.
 */
#include "HomeWorld.h"

#include "Images.h"
#include "Paths.h"
#include "PickerView.h"
#include "QTMDataBase.h"
#include "ScreenReader.h"
#include "Services.h"
#include "VQFoundListViewController.h"
#include "VQHomePageViewController.h"
#include "VQImageDownloadManager.h"
#include "VQLoginViewController.h"
#include "VQPersonalViewController.h"
#include "VQRegisterDelegateViewController.h"
#include "Window.h"
#include "zrPersonalInfomation.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>

using vqtest::HomeWorld;
using vqtest::S;
using vqtest::centreOf;
using vqtest::iconColour;
using vqtest::labelColour;

namespace {

// Returns the centre pixel colour of the bundled image with this name, drawn at 64x64. Tests
// compare a button's icon colour with it to tell that the button still shows its placeholder
// rather than a downloaded picture.
QColor placeholderColour(const char *name)
{
    return centreOf(platform::imageNamed(S(name), QSize(64, 64)).toImage());
}

} // namespace

// What the home page shows and what its buttons, banners and ticker open.
class TestHomePage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // One HomeWorld serves the whole run. It is built once here and released in cleanupTestCase,
    // and init resets it before each test function call, which includes each data row.
    void initTestCase() { world = std::make_unique<HomeWorld>(); }
    void cleanupTestCase() { world.reset(); }
    void init() { world->reset(); }

    // Three activities give a three-page carousel. The pictures differ only in blue (10*i), so the
    // test can tell which picture reached which page.
    void carouselPagesEveryTenSecondsAndOpensTheTappedActivity()
    {
        // These are act0..act2, coloured (200,0,0), (200,0,10) and (200,0,20). Page 1 is later
        // expected to show act1's (200,0,10).
        for (int i = 0; i < 3; ++i)
            world->images.serve(QStringLiteral("act%1.png").arg(i), vqtest::png(QColor(200, 0, 10 * i)));
        world->server.replyOk(HomeWorld::kActivities, HomeWorld::page(world->activities(3)));
        VQHomePageViewController *home = world->showHome();
        QVERIFY(HomeWorld::settle(home));
        QVERIFY(home->bannerScrollView && home->bannerPageControl);
        // With three activities the single banner image stays hidden and the scroll view takes its
        // place. singleBanner covers the zero and one cases, where the reverse holds.
        QVERIFY(!home->bannerImageView->isVisible());
        QCOMPARE(home->bannerScrollView->numberOfPages(), 3);
        QCOMPARE(platform::tagOf(home->bannerScrollView->page(2)), 1316);
        // The dots sit in a 20-pixel strip along the bottom edge of the banner, across the full
        // 375 width.
        QCOMPARE(home->bannerPageControl->geometry(), QRect(0, home->bannerView->height() - 20, 375, 20));
        QCOMPARE(home->bannerPageControl->currentPageIndicatorTintColor(), QColor(120, 47, 151));
        QCOMPARE(home->bannerPageControl->pageIndicatorTintColor(), QColor(201, 202, 203));
        // The pictures arrive and become the banner files.
        QTRY_COMPARE_WITH_TIMEOUT(labelColour(qobject_cast<QLabel *>(home->bannerScrollView->page(1))),
                                  QColor(200, 0, 10), 3000);
        // Each downloaded picture is also saved in documents under a baner name. With three
        // activities this is the last of baner0..baner2.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(VQImageDownloadManager::documentsPath(S("baner2.png"))), 3000);

        QCOMPARE(home->bannerPageControl->currentPage(), 0);
        // Each 10'000 advance turns one page, and the dots and the scroll view must agree at every
        // step. After page 2 the carousel wraps back to 0.
        for (int expected : {1, 2, 0, 1, 2}) {
            world->env.advance(10'000);
            QCOMPARE(home->bannerPageControl->currentPage(), expected);
            QCOMPARE(home->bannerScrollView->currentPage(), expected);
        }
        // A tap opens the activity on the page in view. After five turns that is page 2, so the
        // viewer gets activity 2's title, URL and description, and type 7.
        vqtest::tap(home->bannerScrollView);
        auto *viewer = qobject_cast<VQRegisterDelegateViewController *>(home->navigationController()->topViewController());
        QVERIFY(viewer);
        QCOMPARE(viewer->title(), S("活动2"));
        QCOMPARE(viewer->type, 7);
        QCOMPARE(viewer->urlString, S("https://example.com/a/2"));
        QCOMPARE(viewer->activityName, S("简介2"));
    }

    // The two-page area and the banners turn by a drag and by a tap on their dots.
    void pagesTurnByDragAndByTheirDots()
    {
        world->server.replyOk(HomeWorld::kActivities, HomeWorld::page(world->activities(3)));
        VQHomePageViewController *home = world->showHome();
        QVERIFY(HomeWorld::settle(home));
        // Finds where dot i is drawn, taking a 14-pixel pitch with the row of dots centred: the
        // row spans n*14-7 pixels. For example, with a control 100 wide and 3 dots the row is 35
        // wide, first is (100-35)/2 = 32, and dot 2 is clicked at 32+28+3 = 63, just inside the
        // dot.
        auto dot = [](platform::PageControl *dots, int i) {
            const int first = (dots->width() - (dots->numberOfPages() * 14 - 7)) / 2;
            return QPoint(first + i * 14 + 3, dots->height() / 2);
        };
        QTest::mouseClick(home->pageControl, Qt::LeftButton, Qt::NoModifier, dot(home->pageControl, 1));
        QCOMPARE(home->scrollView->currentPage(), 1);
        QCOMPARE(home->pageControl->currentPage(), 1);
        // Press at the centre, move half way with slight vertical drift, then release at dx. A
        // positive dx drags the content right and goes back a page; a negative dx goes forward.
        auto swipe = [](QWidget *w, int dx) {
            const QPoint from = w->rect().center();
            QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
            QTest::mouseMove(w, from + QPoint(dx / 2, 2));
            QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, from + QPoint(dx, 3));
        };
        swipe(home->scrollView, 120);
        QCOMPARE(home->scrollView->currentPage(), 0);
        QCOMPARE(home->pageControl->currentPage(), 0);
        swipe(home->scrollView, -120);
        QCOMPARE(home->pageControl->currentPage(), 1);

        QVERIFY(home->bannerPageControl);
        // Clicking dot 2 jumps the banner straight to page 2. The drag of 100 then goes back one
        // page and moves the dots with it.
        QTest::mouseClick(home->bannerPageControl, Qt::LeftButton, Qt::NoModifier, dot(home->bannerPageControl, 2));
        QCOMPARE(home->bannerScrollView->currentPage(), 2);
        swipe(home->bannerScrollView, 100);
        QCOMPARE(home->bannerScrollView->currentPage(), 1);
        QCOMPARE(home->bannerPageControl->currentPage(), 1);
        QCOMPARE(home->navigationController()->viewControllers().size(), 1); // no banner was opened
    }

    // Both rows leave the carousel out: with no activity and with exactly one, the page uses the
    // single banner image.
    void singleBanner_data()
    {
        QTest::addColumn<int>("activities");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
    }
    void singleBanner()
    {
        QFETCH(int, activities);
        world->images.serve(S("act0.png"), vqtest::png(QColor(0, 150, 0)));
        world->server.replyOk(HomeWorld::kActivities, HomeWorld::page(world->activities(activities)));
        VQHomePageViewController *home = world->showHome();
        QVERIFY(HomeWorld::settle(home));
        QVERIFY(home->bannerImageView->isVisible());
        QVERIFY(!home->bannerScrollView);
        if (activities == 1) {
            QTRY_COMPARE_WITH_TIMEOUT(labelColour(home->bannerImageView), QColor(0, 150, 0), 3000);
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(VQImageDownloadManager::documentsPath(S("baner0.png"))), 3000);
        } else {
            // With no activity the image shows the bundled default baners.png, compared at the
            // view's own size.
            QCOMPARE(labelColour(home->bannerImageView), centreOf(platform::imageNamed(S("baners.png"),
                                                                  home->bannerImageView->size()).toImage()));
        }
        // The single banner opens activity 0 when there is one. With none, the tap leaves the home
        // page on top.
        vqtest::tap(home->bannerImageView);
        auto *top = home->navigationController()->topViewController();
        if (activities == 1) {
            QVERIFY(qobject_cast<VQRegisterDelegateViewController *>(top));
            QCOMPARE(top->title(), S("活动0"));
        } else {
            QCOMPARE(top, home);
        }
    }

    // A screen reader gets each banner picture a tap opens as a button named for its activity;
    // the default picture, which opens nothing, as a picture.
    void bannersReadOutTheirActivities_data()
    {
        // Expected readings, one per banner shown. The default picture reads as a Graphic with an
        // empty name; each activity page reads as a Button named 活动N.
        QTest::addColumn<int>("activities");
        QTest::addColumn<QStringList>("readings");
        QTest::newRow("none") << 0 << QStringList{S("Graphic \"\"")};
        QTest::newRow("one") << 1 << QStringList{S("Button \"活动0\"")};
        QTest::newRow("three") << 3 << QStringList{S("Button \"活动0\""), S("Button \"活动1\""), S("Button \"活动2\"")};
    }
    void bannersReadOutTheirActivities()
    {
        QFETCH(int, activities);
        QFETCH(QStringList, readings);
        world->server.replyOk(HomeWorld::kActivities, HomeWorld::page(world->activities(activities)));
        VQHomePageViewController *home = world->showHome();
        QVERIFY(HomeWorld::settle(home));
        QStringList read;
        // Read every carousel page when the carousel exists, and otherwise the single image. The
        // list then lines up with the row's readings.
        if (home->bannerScrollView) {
            for (int i = 0; i < home->bannerScrollView->numberOfPages(); ++i)
                read.append(vqtest::readOut(home->bannerScrollView->page(i)));
        } else {
            read.append(vqtest::readOut(home->bannerImageView));
        }
        QCOMPARE(read, readings);
    }

    // However many activities arrive (in the reply or from the cache after a failed reply),
    // the page shows the six it asked for and asks for six banner pictures, no more.
    void atMostSixActivitiesAreShown_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("reply of 50") << false;
        QTest::newRow("stored 50, reply failed") << true;
    }
    // Fifty activities are offered either by the reply or from the cache. With stored set, they go
    // into the found-list table under version 0.0.0 and the reply fails with 500, so the page has
    // to fall back to the table.
    void atMostSixActivitiesAreShown()
    {
        QFETCH(bool, stored);
        const QJsonArray many = world->activities(50);
        // Blue 100+i identifies each picture. The sixth, act5, is (0,0,105), which page 5 must
        // show.
        for (int i = 0; i < 50; ++i)
            world->images.serve(QStringLiteral("act%1.png").arg(i), vqtest::png(QColor(0, 0, 100 + i)));
        if (stored) {
            QTMDataBase::sharedDataBase()->replaceData(QTMDataBase::kFoundListTable, many, S("0.0.0"));
            world->server.replyError(HomeWorld::kActivities, 500, S("busy"));
        } else {
            world->server.replyOk(HomeWorld::kActivities, HomeWorld::page(many, 50));
        }
        VQHomePageViewController *home = world->showHome();
        QVERIFY(HomeWorld::settle(home));
        QCOMPARE(home->foundListArray.size(), 6);
        QVERIFY(home->bannerScrollView);
        QCOMPARE(home->bannerScrollView->numberOfPages(), 6);
        QCOMPARE(home->bannerPageControl->numberOfPages(), 6);
        QTRY_COMPARE_WITH_TIMEOUT(labelColour(qobject_cast<QLabel *>(home->bannerScrollView->page(5))),
                                  QColor(0, 0, 105), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(VQImageDownloadManager::documentsPath(S("baner5.png"))), 3000);
        QTest::qWait(50); // a seventh request, were there one, would have arrived by now
        // Exactly six requests are made, one for each of act0..act5, and baner6.png is never
        // written.
        QCOMPARE(world->images.requestCount(), 6);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(world->images.count(QStringLiteral("act%1.png").arg(i)), 1);
        QVERIFY(!QFile::exists(VQImageDownloadManager::documentsPath(S("baner6.png"))));
        if (!stored) // what is kept for the next start is the page shown
            QCOMPARE(QTMDataBase::sharedDataBase()->queryAllFoundListWithVersion(S("0.0.0")).size(), 6);
        // The carousel turns through the six and back to the first.
        for (int expected : {1, 2, 3, 4, 5, 0}) {
            // With six pages the carousel wraps after page 5 back to 0.
            world->env.advance(10'000);
            QCOMPARE(home->bannerPageControl->currentPage(), expected);
        }
    }

    // Three legs, the third with a null date. The top row shows the leg in view and the second row
    // shows the next one; both move on every 10'000.
    void tickerShowsTwoLegsAndSlides()
    {
        world->server.replyOk(HomeWorld::kLegs,
                              HomeWorld::page({HomeWorld::leg(S("北京"), S("三亚")), HomeWorld::leg(S("上海"), S("成都")),
                                               HomeWorld::leg(S("广州"), S("杭州"), QJsonValue::Null)}));
        VQHomePageViewController *home = world->showHome();
        QVERIFY(HomeWorld::settle(home));
        QVERIFY(home->viewBackView->isVisible());
        QVERIFY(!home->noDataLabel->isVisible());
        // Collects the top row's start city, destination and date, then the second row's two
        // cities, in the order every comparison below uses.
        auto rows = [home] {
            return QStringList{home->startCityLabel->text(), home->destinationCityLabel->text(), home->dateLabel->text(),
                               home->ssCityLabel->text(), home->sdCityLabel->text()};
        };
        QCOMPARE(rows(), (QStringList{S("北京"), S("三亚"), S("2026-12-01"), S("上海"), S("成都")}));
        QCOMPARE(home->startTimeLabel->text(), S("09:00"));
        QCOMPARE(home->arrivalTimeLabel->text(), S("11:30"));
        // The first advance reaches the 10'000 mark and starts the slide.
        world->env.advance(10'000);
        world->env.advance(500); // half way: the first row moves up by half a row
        // Mid-slide, withDataView is between 0 and -60. A row is 60 high, as sDataView's y of 60
        // after the slide shows.
        QVERIFY(home->withDataView->y() < 0 && home->withDataView->y() > -60);
        // 600 more passes the end of the slide. Both rows are then refilled with the next pair,
        // and withDataView is back at y 0.
        world->env.advance(600);
        QCOMPARE(rows(), (QStringList{S("上海"), S("成都"), S("2026-12-01"), S("广州"), S("杭州")}));
        // A screen reader gets the ticker as one button with the leg in view.
        QCOMPARE(vqtest::readOut(home->viewBackView),
                 S("Button \"上海，成都，2026-12-01，%1，%2\"").arg(home->startTimeLabel->text(), home->arrivalTimeLabel->text()));
        QCOMPARE(home->withDataView->y(), 0);
        QCOMPARE(home->sDataView->y(), 60);
        world->env.advance(10'000);
        // The third leg's null date shows as an empty string, and the second row wraps round to
        // the first leg.
        QCOMPARE(rows(), (QStringList{S("广州"), S("杭州"), QString(), S("北京"), S("三亚")}));
        world->env.advance(10'000);
        QCOMPARE(rows(), (QStringList{S("北京"), S("三亚"), S("2026-12-01"), S("上海"), S("成都")}));
        // All three legs are stored under version 0.0.0, including the one with a null date.
        QCOMPARE(QTMDataBase::sharedDataBase()->queryAllTejiaHangduanWithVersion(S("0.0.0")).size(), 3);
        // The leg detail comes with a later release: a tap opens nothing yet.
        vqtest::tap(home->viewBackView);
        QCOMPARE(home->navigationController()->topViewController(), home);
    }

    // The rows are one real leg followed by an all-null leg, or two all-null legs.
    void tickerWithOneLegOrNone_data()
    {
        QTest::addColumn<bool>("allNull");
        QTest::newRow("one leg") << false;
        QTest::newRow("only empty legs") << true;
    }
    void tickerWithOneLegOrNone()
    {
        QFETCH(bool, allNull);
        // A leg whose every field is null counts as no leg. With only such legs the page shows the
        // no-data text, hides the ticker, and the version check for 0.0.0 reports false.
        const QJsonObject empty{{S("takeOffCity"), QJsonValue::Null}, {S("destCity"), QJsonValue::Null},
                                {S("stdTime"), QJsonValue::Null}, {S("staTime"), QJsonValue::Null},
                                {S("std"), QJsonValue::Null}};
        world->server.replyOk(HomeWorld::kLegs, HomeWorld::page({allNull ? empty : HomeWorld::leg(S("北京"), S("三亚")), empty}));
        VQHomePageViewController *home = world->showHome();
        QVERIFY(HomeWorld::settle(home));
        if (allNull) {
            QVERIFY(home->noDataLabel->isVisible());
            QCOMPARE(home->noDataLabel->text(), S("暂无特价航段，敬请期待"));
            QVERIFY(!home->viewBackView->isVisible());
            QVERIFY(!QTMDataBase::sharedDataBase()->ifNewTejiaHangduanVersionWith(S("0.0.0")));
            return;
        }
        QCOMPARE(home->startCityLabel->text(), S("北京"));
        QCOMPARE(home->ssCityLabel->text(), S("北京"));
        // With a single real leg both rows show it, and an advance past the 10'000 mark leaves
        // them as they were.
        world->env.advance(11'000);
        QCOMPARE(home->startCityLabel->text(), S("北京"));
        QCOMPARE(home->ssCityLabel->text(), S("北京"));
    }

    // Eleven icons of types 1..11, each a PNG with green 20*type. Type 7 is (10,140,100), type 1
    // is (10,20,100) and type 10 is (10,200,100).
    void iconsDownloadOnceAndShowFromTheirFiles()
    {
        QJsonArray icons;
        for (int type : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
            const QString name = QStringLiteral("icon%1.png").arg(type);
            world->images.serve(name, vqtest::png(QColor(10, 20 * type, 100)));
            icons.append(world->icon(type, name));
        }
        world->server.replyOk(HomeWorld::kIcons, icons);
        VQHomePageViewController *home = world->showHome();
        QVERIFY(HomeWorld::settle(home));
        QTRY_COMPARE_WITH_TIMEOUT(iconColour(home->wanrenButton), QColor(10, 140, 100), 3000);
        // Saved icon files do not take the served names, so the test waits on specific ones and
        // checks four more below.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(VQImageDownloadManager::documentsPath(S("SHFSbiao1.png"))), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(VQImageDownloadManager::documentsPath(S("biao8.png"))), 3000);
        QCOMPARE(iconColour(home->baojiButton), QColor(10, 20, 100));
        // The mall button keeps its placeholder until the icons are shown again.
        QCOMPARE(iconColour(home->shenghuoButton), placeholderColour("Lumora_icon"));
        for (const char *file : {"log.png", "qidong.png", "biao1.png", "biao7.png"})
            QVERIFY2(QFile::exists(VQImageDownloadManager::documentsPath(S(file))), file);
        // Pushing and popping a screen shows the page again. The mall button now takes type 10's
        // colour from its file, and the request count shows that nothing was downloaded again.
        const int downloads = world->images.requestCount();
        home->navigationController()->pushViewController(new VQBaseViewController, false);
        home->navigationController()->popViewController(false);
        QVERIFY(HomeWorld::settle(home));
        QCOMPARE(iconColour(home->shenghuoButton), QColor(10, 200, 100));
        QCOMPARE(world->images.requestCount(), downloads);
    }

    // The icon reply fails, so each button falls back to its documents file when that file
    // decodes. When the file is absent, or is text like biao1.png here, the button shows its
    // bundled placeholder.
    void withoutAnIconListEachButtonShowsItsFileOrPlaceholder()
    {
        // Saves a valid PNG of colour (1,2,3) as biao8.png in documents. The mall button is then
        // expected to show it.
        VQImageDownloadManager().saveImageToCacheDir(platform::Paths::documentsDir(), QImage::fromData(
            vqtest::png(QColor(1, 2, 3))), S("biao8"), S("png"));
        QFile broken(VQImageDownloadManager::documentsPath(S("biao1.png")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();
        world->server.replyError(HomeWorld::kIcons, 500, S("busy"));
        VQHomePageViewController *home = world->showHome();
        QVERIFY(HomeWorld::settle(home));
        QCOMPARE(iconColour(home->shenghuoButton), QColor(1, 2, 3));
        QCOMPARE(iconColour(home->baojiButton), placeholderColour("planeCharter"));
        QCOMPARE(iconColour(home->tejiaButton), placeholderColour("tejiahangduan"));
    }

    void memberButton()
    {
        auto *session = zrPersonalInfomation::sharedPersonalInfomation();
        // With the session's red flag set, the page shows the dot on the member button.
        session->isShowRedFlag = true;
        VQHomePageViewController *home = world->showHome();
        QVERIFY(home->redFlagImageView->isVisible());
        // The dot is part of what a screen reader gets of the button.
        QCOMPARE(vqtest::readOut(home->leftButton), S("Button \"个人中心，有新消息\""));

        // No access token is set yet, so the tap opens login as the page's delegate, with register
        // shown.
        vqtest::tap(home->leftButton);
        auto *login = qobject_cast<VQLoginViewController *>(home->navigationController()->topViewController());
        QVERIFY(login);
        QCOMPARE(login->title(), S("登录"));
        QVERIFY(login->isHomeToLogin);
        QVERIFY(login->isShowRegister);
        QCOMPARE(login->delegate(), static_cast<VQLoginViewDelegate *>(home));
        // Opening login hides the dot and drops it from the button's reading, while the session
        // flag itself stays set.
        QVERIFY(!home->redFlagImageView->isVisibleTo(home));
        QCOMPARE(vqtest::readOut(home->leftButton), S("Button \"个人中心\""));
        QVERIFY(session->isShowRedFlag);

        // A login begun there leads on to the member centre.
        home->navigationController()->popToRootViewController(false);
        session->accessToken = S("token");
        // Setting the token and then calling the login callback pushes the member centre. Once the
        // token is set, a later tap on the button goes straight there.
        home->didLoginedWithAccessToken(S("token"));
        auto *centre = qobject_cast<VQPersonalViewController *>(home->navigationController()->topViewController());
        QVERIFY(centre);
        QCOMPARE(centre->title(), S("我"));

        home->navigationController()->popToRootViewController(false);
        vqtest::tap(home->leftButton);
        centre = qobject_cast<VQPersonalViewController *>(home->navigationController()->topViewController());
        QVERIFY(centre);
        QCOMPARE(centre->title(), S("我"));
    }

    void activityListButton()
    {
        VQHomePageViewController *home = world->showHome();
        vqtest::tap(home->rightButton);
        auto *list = qobject_cast<VQFoundListViewController *>(home->navigationController()->topViewController());
        QVERIFY(list);
        QCOMPARE(list->title(), S("发现"));
    }

    // Each row names a button and the single analytics event that tapping it must record.
    void productButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("event");
        QTest::newRow("charter") << "baojiButton" << "baojianniu";
        QTest::newRow("special-price legs") << "tejiaButton" << "diaojianniu";
        QTest::newRow("aircraft management") << "tuoguanButton" << "tuoguananniu";
        QTest::newRow("hour cards") << "xiaoshikaButton" << "xiaoshikaanniu";
        QTest::newRow("aircraft for sale") << "jiaoyiButton" << "feijijiaoyianniu";
        QTest::newRow("time sharing") << "fenshiButton" << "timeShare";
        QTest::newRow("mass experience") << "wanrenButton" << "wanrenanniu";
        QTest::newRow("mall") << "shenghuoButton" << "shangchenganniu";
    }
    void productButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, event);
        VQHomePageViewController *home = world->showHome();
        // The button is looked up by the name in the row, so the row and the widget's name must
        // match.
        vqtest::tap(vqtest::find<QPushButton>(home, button));
        // Exactly one event is expected, so the event log must hold nothing else from before the
        // tap.
        QCOMPARE(platform::Analytics::instance().events(), QStringList{event});
        // The product screens come with later releases; the page stays.
        QCOMPARE(home->navigationController()->topViewController(), home);
    }

    // From the keyboard: Tab goes through the page's buttons in reading order, each read by
    // its name, the product buttons row by row, and Return on 我要包机 does what its tap does.
    void theKeyboardReachesAndWorksTheButtons()
    {
        VQHomePageViewController *home = world->showHome();
        // Activate the window and wait until it is active so key events reach it. processEvents
        // lets the page's first focus land.
        home->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(home->window()));
        QCoreApplication::processEvents();
        // The page that shows gives its first control the focus; Tab goes round from there.
        QWidget *start = QApplication::focusWidget();
        QVERIFY(start && start != home->window());
        QStringList heard{vqtest::readOut(start)};
        // Press Tab at most 80 times, collecting each focused widget's reading, until focus comes
        // back to the start. The compare after the loop fails if 80 presses did not close the
        // cycle.
        for (int i = 0; i < 80; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == start)
                break;
            heard << vqtest::readOut(QApplication::focusWidget());
        }
        QCOMPARE(QApplication::focusWidget(), start);
        // 我要包机 must be followed directly by 特价航段, its row neighbour. If the charter button is
        // never reached, everything heard is printed joined by '|'.
        const qsizetype charter = heard.indexOf(S("Button \"我要包机\""));
        QVERIFY2(charter >= 0, qPrintable(heard.join(QLatin1Char('|'))));
        QCOMPARE(heard.value(charter + 1), S("Button \"特价航段\""));
        QVERIFY(heard.contains(vqtest::readOut(home->leftButton)));
        // Tab on to the charter button. Return there must then record the same event its tap does.
        for (int i = 0; i < 80 && !home->baojiButton->hasFocus(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(home->baojiButton, Qt::Key_Return);
        QCOMPARE(platform::Analytics::instance().events(), QStringList{S("baojianniu")});
    }

    // A banner turning on its timer under the keyboard's focus keeps the focus on the
    // banner: on the page now shown, read by its activity, and Tab goes on from there; the
    // dots keep theirs.
    void theKeyboardFocusStaysOnTheBannerAsItTurns()
    {
        world->server.replyOk(HomeWorld::kActivities, HomeWorld::page(world->activities(3)));
        VQHomePageViewController *home = world->showHome();
        QVERIFY(HomeWorld::settle(home));
        home->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(home->window()));
        QCoreApplication::processEvents();
        // Tab until page 0 of the carousel has focus. The compare fails if 80 presses never reach
        // it.
        QWidget *page = home->bannerScrollView->page(0);
        for (int i = 0; i < 80 && QApplication::focusWidget() != page; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), page);
        // Each turn moves focus to the page now in view, which reads as Button 活动N with N the page
        // index.
        for (int expected : {1, 2, 0}) {
            world->env.advance(10'000);
            QCOMPARE(home->bannerScrollView->currentPage(), expected);
            QCOMPARE(QApplication::focusWidget(), home->bannerScrollView->page(expected));
            QCOMPARE(vqtest::readOut(QApplication::focusWidget()), S("Button \"活动%1\"").arg(expected));
        }
        // One Tab leaves the carousel for another widget on the page. A further turn must not pull
        // focus back to the banner.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *next = QApplication::focusWidget();
        QVERIFY(next && next != home->window() && home->isAncestorOf(next) && !home->bannerScrollView->isAncestorOf(next));
        world->env.advance(10'000);
        QCOMPARE(QApplication::focusWidget(), next);
    }

    void productActionsWithoutASender()
    {
        VQHomePageViewController *home = world->showHome();
        // Calling the actions directly, with no sending button, still records their events, in
        // call order.
        home->tapOtherGongButton();
        home->tapMallButton();
        QCOMPARE(platform::Analytics::instance().events(), (QStringList{S("tuoguananniu"), S("shangchenganniu")}));
    }

private:
    // Holds the fixture from initTestCase to cleanupTestCase.
    std::unique_ptr<HomeWorld> world;
};

// QTEST_MAIN builds the QApplication the widgets need and runs the private slots. The moc include
// is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestHomePage)
#include "tst_homepage.moc"
