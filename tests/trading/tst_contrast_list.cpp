// The comparison list screen as a person uses it: ticking which aircraft to compare and in
// what order, delete mode, the way back to the aircraft models, the empty state, and opening
// the table with the ticked aircraft.
#include "ContrastKit.h"
#include "ScreenReader.h"

#include "TradingScreens.h"
#include "NavigationController.h"
#include "VQBaseViewController.h"
#include "VQPlaneContrastListController.h"
#include "VQPlaneModelController.h"
#include "VQScreenRoutes.h"

#include <QTest>

using namespace vqtest;
using namespace contrastkit;


class TestContrastList : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    QPointer<VQPlaneContrastListController> list;

    void open()
    {
        list = qobject_cast<VQPlaneContrastListController *>(
            VQScreenRoutes::create(QStringLiteral("VQPlaneContrastListController")));
        QVERIFY(list);
        env->push(list);
    }
    VQPlaneContrastTableViewCell *row(int r) const
    {
        return qobject_cast<VQPlaneContrastTableViewCell *>(list->tableView->cellForRow({0, r}));
    }
    QList<bool> ticks() const
    {
        QList<bool> out;
        for (int r = 0; r < list->tableView->numberOfRows(0); ++r)
            out.append(row(r)->xuanzeImageView->isHighlighted());
        return out;
    }
    void reachFooter() const { list->tableView->footerView(0); }

private Q_SLOTS:
    void initTestCase()
    {
        env = std::make_unique<TestEnv>();
        registerTradingScreens();
    }
    void init() { env->reset(); }

    // Every stored aircraft starts ticked in stored order; unticking and ticking again moves
    // it to the end, and the table opens with the ticked ones in that order.
    void ticksAndComparedOrder()
    {
        seed({entry(1, u"B-1"_qs, 2), entry(2, u"B-2"_qs), entry(3, u"B-3"_qs, 1)});
        open();
        QCOMPARE(list->title(), QStringLiteral("飞机对比"));
        QCOMPARE(list->tableView->numberOfRows(0), 3);
        QCOMPARE(row(0)->regNumLabel->text(), QStringLiteral("B-1"));
        QCOMPARE(row(0)->planeMdlLabel->text(), QStringLiteral("机型1"));
        QCOMPARE(row(0)->priceRangeLabel->text(), QStringLiteral("1000-2000万元"));
        QCOMPARE(ticks(), (QList<bool>{true, true, true}));
        QCOMPARE(list->rightButton->text(), QStringLiteral("删除"));
        QVERIFY(list->rightButton->isVisible());

        tap(row(0)->xuanzeImageView);
        QCOMPARE(ids(list->dataArray), (QList<qint64>{2, 3}));
        // The ticks are pictures: a screen reader gets which aircraft, and whether it is ticked.
        QCOMPARE(readOut(row(0)->xuanzeImageView), QStringLiteral("CheckBox \"选择B-1\" unchecked"));
        QCOMPARE(readOut(row(1)->xuanzeImageView), QStringLiteral("CheckBox \"选择B-2\" checked"));
        tap(row(0)->xuanzeImageView);
        QCOMPARE(ids(list->dataArray), (QList<qint64>{2, 3, 1}));
        QCOMPARE(ticks(), (QList<bool>{true, true, true}));

        reachFooter();
        tap(list->startBtn);
        QVERIFY(env->window()->topPresented());
        QVERIFY(list->pcvc);
        QCOMPARE(list->pcvc->title(), QStringLiteral("飞机对比"));
        QCOMPARE(ids(list->pcvc->arrayM), (QList<qint64>{2, 3, 1}));
        QVERIFY(list->pcvc->navigationController()->inherits("VQTESHUNavigationController"));
    }

    // Delete mode swaps ticks for delete buttons and disables the footer; leaving it shows
    // the same ticks again.
    void deleteModeSwapsTicksAndDeleteButtons()
    {
        seed({entry(1, u"B-1"_qs), entry(2, u"B-2"_qs)});
        open();
        tap(row(1)->xuanzeImageView);
        tap(list->rightButton);
        QCOMPARE(list->rightButton->text(), QStringLiteral("完成"));
        QVERIFY(list->isHidden);
        for (int r = 0; r < 2; ++r) {
            QVERIFY(!row(r)->xuanzeImageView->isVisible());
            QVERIFY(row(r)->modelDeleteButton->isVisible());
            QCOMPARE(readOut(row(r)->modelDeleteButton), QStringLiteral("Button \"删除B-%1\"").arg(r + 1));
        }
        reachFooter();
        QVERIFY(!list->addBtn->isEnabled());
        QVERIFY(!list->startBtn->isEnabled());

        tap(list->rightButton);
        QCOMPARE(list->rightButton->text(), QStringLiteral("删除"));
        QVERIFY(row(0)->xuanzeImageView->isVisible());
        QVERIFY(!row(0)->modelDeleteButton->isVisible());
        QCOMPARE(ticks(), (QList<bool>{true, false}));
        reachFooter();
        QVERIFY(list->addBtn->isEnabled());
        QVERIFY(list->startBtn->isEnabled());
    }

    // Four aircraft: no more may be added. A deletion keeps both disabled while delete mode
    // lasts; "完成" enables "＋添加飞机" again. The stored list loses exactly that aircraft.
    void addDisabledAtFour()
    {
        seed({entry(1, u"B-1"_qs), entry(2, u"B-2"_qs), entry(3, u"B-3"_qs), entry(4, u"B-4"_qs)});
        open();
        reachFooter();
        QVERIFY(!list->addBtn->isEnabled());
        QVERIFY(list->startBtn->isEnabled());
        tap(list->rightButton);
        tap(row(2)->modelDeleteButton);
        QCOMPARE(ids(PlaneContrast::stored()), (QList<qint64>{1, 2, 4}));
        QCOMPARE(ids(list->dataArray), (QList<qint64>{1, 2, 4}));
        reachFooter();
        QVERIFY(!list->addBtn->isEnabled());
        tap(list->rightButton);
        reachFooter();
        QVERIFY(list->addBtn->isEnabled());
    }

    void deletingTheLastShowsTheEmptyState()
    {
        seed({entry(1, u"B-1"_qs)});
        open();
        QVERIFY(!list->addView->isVisible());
        tap(list->rightButton);
        tap(row(0)->modelDeleteButton);
        QVERIFY(list->addView->isVisible());
        QVERIFY(!list->tableView->isVisible());
        QVERIFY(!list->rightButton->isVisible());
        QVERIFY(PlaneContrast::stored().isEmpty());
        QVERIFY(PlaneContrast::storeKey() == QStringLiteral("planeContrastArray"));
    }

    void emptyStoredListShowsTheEmptyState()
    {
        open();
        QVERIFY(list->addView->isVisible());
        QVERIFY(!list->tableView->isVisible());
        QVERIFY(!list->rightButton->isVisible());
    }

    void nothingTickedTipsAndOpensNothing()
    {
        seed({entry(1, u"B-1"_qs), entry(2, u"B-2"_qs)});
        open();
        tap(row(0)->xuanzeImageView);
        tap(row(1)->xuanzeImageView);
        reachFooter();
        tap(list->startBtn);
        QCOMPARE(env->tipText(), QStringLiteral("请选择飞机"));
        QVERIFY(!env->window()->topPresented());
    }

    // Two aircraft without a registration (both read "无") are two aircraft: unticking one
    // leaves the other ticked, deleting one leaves the other stored.
    void aircraftWithoutRegistrationAreToldApartById()
    {
        seed({entry(1, QString()), entry(2, QString()), entry(3, u"B-3"_qs)});
        open();
        QCOMPARE(row(0)->regNumLabel->text(), QStringLiteral("无"));
        QCOMPARE(row(1)->regNumLabel->text(), QStringLiteral("无"));
        tap(row(1)->xuanzeImageView);
        QCOMPARE(ids(list->dataArray), (QList<qint64>{1, 3}));
        QCOMPARE(ticks(), (QList<bool>{true, false, true}));
        tap(list->rightButton);
        tap(row(1)->modelDeleteButton);
        QCOMPARE(ids(PlaneContrast::stored()), (QList<qint64>{1, 3}));
        tap(row(0)->modelDeleteButton);
        QCOMPARE(ids(PlaneContrast::stored()), (QList<qint64>{3}));
        QCOMPARE(ids(list->dataArray), (QList<qint64>{3}));
    }

    // "＋添加飞机" goes back to the aircraft models, past whatever lies between; without
    // them in the stack nothing happens.
    void addGoesBackToTheModels()
    {
        seed({entry(1, u"B-1"_qs)});
        open();
        reachFooter();
        tap(list->addBtn);
        QCOMPARE(top(*env), static_cast<platform::ViewController *>(list.data()));

        env->reset();
        auto *models = new VQPlaneModelController;
        env->push(models);
        env->push(new VQBaseViewController);
        open();
        reachFooter();
        tap(list->addBtn);
        QCOMPARE(top(*env), static_cast<platform::ViewController *>(models));

        // From the empty state as well.
        seed({});
        env->push(new VQBaseViewController);
        open();
        tap(find<QPushButton>(list->addView, QStringLiteral("addPlaneButton")));
        QCOMPARE(top(*env), static_cast<platform::ViewController *>(models));
    }

    // After the table removed an aircraft the list shows the stored list as the table left it,
    // every remaining aircraft ticked again.
    void tableRemovalRefreshesTheList()
    {
        seed({entry(1, u"B-1"_qs), entry(2, u"B-2"_qs), entry(3, u"B-3"_qs)});
        open();
        tap(row(2)->xuanzeImageView);
        reachFooter();
        tap(list->startBtn);
        QVERIFY(list->pcvc);
        tap(find<VQPlaneContrastTwoCell>(list->pcvc, QStringLiteral("planeContrastTwoCell0"))->deleteButton);
        QCOMPARE(ids(list->DArray), (QList<qint64>{2, 3}));
        QCOMPARE(ids(list->dataArray), (QList<qint64>{2, 3}));
        QCOMPARE(list->tableView->numberOfRows(0), 2);
        tap(list->pcvc->leftButton);
        QVERIFY(!env->window()->topPresented());
        QCOMPARE(ticks(), (QList<bool>{true, true}));
    }

    // A row's carousel stops with its row: rebuilding the list does not pile up timers.
    void carouselTimersGoWithTheirRows()
    {
        seed({entry(1, u"B-1"_qs, 3), entry(2, u"B-2"_qs, 2)});
        open();
        const auto active = [this] {
            int n = 0;
            for (auto *t : list->findChildren<platform::Timer *>())
                n += t->isActive() ? 1 : 0;
            return n;
        };
        QCOMPARE(active(), 2);
        QCOMPARE(row(0)->imagePageControl()->numberOfPages(), 3);
        for (int i = 0; i < 4; ++i) {
            tap(list->rightButton);
            flushDeletes();
        }
        QCOMPARE(active(), 2);
        env->advance(10000);
        QCOMPARE(row(1)->imagePageControl()->currentPage(), 1);
    }
};

QTEST_MAIN(TestContrastList)
#include "tst_contrast_list.moc"
