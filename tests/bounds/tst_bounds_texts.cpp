// Server texts of megabytes: descriptions (rich text) and labels (plain text) are cut to what
// a phone screen shows before anything lays them out, so the screen answers with little memory.
#include "AdjustableScreens.h"
#include "CharterScreens.h"
#include "Cost.h"
#include "HourCardScreens.h"
#include "PlaneContrastList.h"
#include "ServerEnv.h"
#include "TableView.h"
#include "TestEnv.h"
#include "TradingScreens.h"
#include "VQBaojiOrderDetailViewController.h"
#include "VQCharterHistoryLegsViewController.h"
#include "VQCharterPlaneCell.h"
#include "VQCharterPlaneViewController.h"
#include "VQHoueCardCell.h"
#include "VQAdjustablePlaneCell.h"
#include "VQAdjustablePlaneDetailViewController.h"
#include "VQHourCardViewController.h"
#include "VQNavigationController.h"
#include "VQOrderKinds.h"
#include "VQOrderScreens.h"
#include "VQPlaneContrastCells.h"
#include "VQPlaneContrastFormController.h"
#include "VQPlaneDetailsCell.h"
#include "VQPlaneModelCell.h"
#include "VQPlaneModelController.h"
#include "VQProductDescriptionView.h"
#include "VQRichText.h"
#include "VQScreenRoutes.h"
#include "VQSelectCouponCell.h"
#include "VQSelectCouponViewController.h"
#include "VQShareImageViewController.h"

#include <QJsonArray>
#include <QLabel>
#include <QTest>

using namespace vqtest;

namespace {
// 5 × 1024 × 1024 = 5,242,880 characters. Laying out a text this long would cost far more than the
// measured bounds allow, so every check below depends on the cut happening first.
const qsizetype kHuge = 5 * 1024 * 1024;
// Cut texts end in this mark, which is how the checks tell a cut text from one that was merely
// short.
const QChar kEllipsis(0x2026);

// Wraps a list in the paged envelope the list endpoints answer with, and totalRecord matches the
// list's size.
QJsonObject page(const QJsonArray &list)
{
    return {{QStringLiteral("list"), list}, {QStringLiteral("totalRecord"), list.size()}};
}

QString hugeText()
{
    // A two-character head followed by kHuge repeats of one character. The checks look for the
    // head, so a cut that keeps the start of a value passes and one that drops the start fails.
    return QStringLiteral("超长") + QString(kHuge, QChar(0x5B57));
}

// A special-price leg whose every text is the given one; its seats are counted.
QJsonObject legWithText(const QString &text)
{
    // The numeric fields (id and seat counts) and an empty image list stay small, so only texts
    // are huge.
    QJsonObject leg{{QStringLiteral("id"), 1}, {QStringLiteral("soldSeatCount"), 2}, {QStringLiteral("totalSeatCount"), 8},
                    {QStringLiteral("imgList"), QJsonArray()}};
    // The same text goes under every text key, including the price and unit keys, so every label
    // these screens build from the leg starts from a huge value.
    for (const char *key : {"takeOffCity", "destCity", "stdTime", "staTime", "std", "takeOffApt", "destApt",
                            "takeOffCountry", "destCountry", "flightDuration", "planeMdl", "threeClusterDesc",
                            "basicPriceUnitCode", "charterPrice", "basicPrice"})
        leg.insert(QLatin1String(key), text);
    return leg;
}

// A coupon whose every text is the given one.
QJsonObject couponWithText(int id, const QString &text)
{
    QJsonObject coupon{{QStringLiteral("id"), id}, {QStringLiteral("useState"), 10}};
    // Each coupon text key, including the amounts and the unit, gets the same huge text, while the
    // id and use state stay numbers.
    for (const char *key : {"name", "effDate", "expDate", "discountRate", "discountAmount", "minUseAmount", "unitCode"})
        coupon.insert(QLatin1String(key), text);
    return coupon;
}

// A line that puts server values together (a price and its unit): each value cut.
void verifyCutLine(const QString &shown)
{
    // A joined line may hold up to four cut values, hence 4 × 250. The failure message prints the
    // actual size.
    QVERIFY2(shown.size() <= 4 * 250, qPrintable(QString::number(shown.size())));
    QVERIFY(shown.contains(QStringLiteral("超长字")));
    QVERIFY(shown.contains(kEllipsis));
}

// A shown label: cut to the label bound, ending in the ellipsis, starting as the value does.
void verifyCut(const QString &shown, const QString &prefix = QString())
{
    // 250 is the label bound these checks hold every shown label to.
    QVERIFY2(shown.size() <= 250, qPrintable(QString::number(shown.size())));
    QVERIFY(shown.endsWith(kEllipsis));
    // The prefix lets a caller require the screen's own leading text before the value, as the
    // remark check does.
    QVERIFY(shown.contains(prefix + QStringLiteral("超长字")));
}
} // namespace

class TestBoundsTexts : public QObject, public ServerFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        startFixture();
        // Registering the screen groups lets VQScreenRoutes::create and createOrderDetail build
        // the screens these tests open by name. Doing it in initTestCase covers every test.
        registerHourCardScreens();
        registerTradingScreens();
        registerCharterScreens();
        registerOrderScreens();
        registerAdjustableScreens();
    }
    void cleanupTestCase() { stopFixture(); }
    void init()
    {
        resetFixture();
        // Clearing the rich-text cache makes each row lay its description out anew. A cache left
        // from an earlier row would make the cost look smaller than it is.
        VQRichText::clearCache();
    }

    // A description of megabytes in a list that measures each row and fills its cell: cut
    // and laid out once; the list opens, and scrolls back to it.
    void descriptionsAreBounded_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("aircraft models") << QStringLiteral("VQPlaneModelController");
        QTest::newRow("hour cards") << QStringLiteral("VQHourCardViewController");
    }
    void descriptionsAreBounded()
    {
        QFETCH(QString, screen);
        const bool models = screen == QLatin1String("VQPlaneModelController");
        // Every one of the three records carries the same description of megabytes, wrapped as one
        // paragraph.
        const QString html = QStringLiteral("<p>") + hugeText() + QStringLiteral("</p>");
        QJsonArray list;
        for (int i = 0; i < 3; ++i) {
            list.append(models ? QJsonObject{{QStringLiteral("id"), i}, {QStringLiteral("modelName"), QStringLiteral("型%1").arg(i)},
                                             {QStringLiteral("modelDesc"), html}}
                               : QJsonObject{{QStringLiteral("id"), i}, {QStringLiteral("name"), QStringLiteral("卡%1").arg(i)},
                                             {QStringLiteral("longDesc"), html}});
        }
        const QString path = models ? QStringLiteral("aircraftdeal/query_aircraftdealmodel_list")
                                    : QStringLiteral("hourcard/query_hourcardproduct_list");
        // The reply is scripted before the screen exists, because the screen asks for its list as
        // it opens.
        server->replyOk(path, page(list));
        CostMeter cost;
        auto *list_ = VQScreenRoutes::create(screen);
        QVERIFY(list_);
        env->push(list_);
        auto *table = list_->findChild<platform::TableView *>();
        QVERIFY(table);
        // The wait ends once three rows are in and the table is shown, and fails after 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(table->numberOfRows(0) == 3 && table->isVisible(), 20000);
        // Row 2 is fetched first and row 0 after it, which is scrolling back up. Both fetches fall
        // inside the measured cost, so a description laid out again at full length would break the
        // bound of 200.
        QWidget *cell = table->cellForRow({0, 2});
        const QString shown = models ? qobject_cast<VQPlaneModelCell *>(cell)->modelDescLab->toPlainText()
                                     : qobject_cast<VQHoueCardCell *>(cell)->indicateLabel->plainText();
        table->cellForRow({0, 0});
        VQ_VERIFY_CHEAP(cost, 200);
        QVERIFY(shown.startsWith(QStringLiteral("超长字")));
        QVERIFY(shown.endsWith(kEllipsis));
        // The description is held to the rich-text bound rather than the label bound of 250.
        QVERIFY(shown.size() <= VQRichText::kHtmlLimit);
    }

    // Labels, table cells and chips take the label cut, wherever the text comes from.
    void labelsAreBounded_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("comparison table cell") << QStringLiteral("table");
        QTest::newRow("aircraft highlight") << QStringLiteral("highlight");
        QTest::newRow("airport of an earlier order") << QStringLiteral("airport");
        QTest::newRow("charter remark") << QStringLiteral("remark");
    }
    void labelsAreBounded()
    {
        QFETCH(QString, where);
        const QString huge = hugeText();
        CostMeter cost;
        QString shown;
        QString prefix;
        if (where == QLatin1String("table")) {
            QJsonArray entry;
            for (int slot = 0; slot < PlaneContrast::kSlotCount; ++slot)
                entry.append(slot == PlaneContrast::kPicturesSlot ? QJsonValue(QJsonArray()) : QJsonValue(huge));
            cost.start(); // the fixture's own 19 copies of the text are not the screen's
            auto *form = new VQPlaneContrastFormController;
            // The entry is set straight on the form, with no stored list in between, so only the
            // form's own cutting is tested.
            form->arrayM = QJsonArray{entry};
            env->root()->presentViewController(new VQTESHUNavigationController(form), true);
            QCoreApplication::processEvents();
            // The label cells of row 15 are read, and the first one's price label holds the shown
            // value.
            auto *row = qobject_cast<VQRightCell *>(form->rightTableView->cellForRow({0, 15}));
            QVERIFY(row);
            shown = row->labelCells().value(0)->threePaxPriceLabe->text();
        } else if (where == QLatin1String("highlight")) {
            // Both highlights are huge, so the joined highlight label and each chip get a huge
            // source.
            const QJsonObject record{{QStringLiteral("id"), 1}, {QStringLiteral("highlightsList"), QJsonArray{huge, huge}}};
            cost.start(); // the record is the fixture's; what the card does with it is measured
            auto *card = new VQPlaneDetailsCell(env->root());
            card->dataDic = record;
            card->initCell();
            card->show();
            QCoreApplication::processEvents();
            shown = card->liangdianLabel->text();
            const auto chips = card->liangdainView->findChildren<VQCollectionViewCell *>();
            QVERIFY(!chips.isEmpty());
            // A chip's tooltip is also held to 250, not only the text it shows.
            QVERIFY(chips.first()->contentLabel->toolTip().size() <= 250);
        } else if (where == QLatin1String("airport")) {
            logIn();
            // An empty plane-type list lets the charter screen open without data of its own.
            server->replyOk(QStringLiteral("common/query_salesplanemdl_list"), page({}));
            // Only the departure airport and city are huge, and the destination values are short.
            const QJsonObject leg{{QStringLiteral("takeOffApt"), huge}, {QStringLiteral("destApt"), QStringLiteral("凤凰机场")},
                                  {QStringLiteral("takeOffCity"), huge}, {QStringLiteral("destCity"), QStringLiteral("三亚")},
                                  {QStringLiteral("takeoffAptId"), 1}, {QStringLiteral("destAptId"), 2}};
            // The history has one order whose legs text is huge and whose single detail is the leg
            // above.
            server->replyOk(QStringLiteral("member/query_charterorder_list"),
                            page({QJsonObject{{QStringLiteral("legs"), huge}, {QStringLiteral("details"), QJsonArray{leg}}}}));
            cost.start(); // scripting the reply is the fixture's work
            auto *s = qobject_cast<VQCharterPlaneViewController *>(
                VQScreenRoutes::create(QStringLiteral("VQCharterPlaneViewController")));
            env->push(s);
            // The right button opens the earlier orders. Selecting the row returns to s with that
            // leg in cell 0, so both the history cell and the leg cell are checked.
            tap(s->rightButton);
            auto *history = qobject_cast<VQCharterHistoryLegsViewController *>(top(*env));
            QVERIFY(history);
            QTRY_COMPARE_WITH_TIMEOUT(history->tableView->numberOfRows(0), 1, 20000);
            verifyCut(qobject_cast<VQCharterHistoryCell *>(history->tableView->cellForRow({0, 0}))->teLabel->text());
            history->tableView->selectRow({0, 0});
            flushDeletes();
            QCOMPARE(top(*env), s);
            VQCharterPlaneCell *cell = s->legCell(0);
            QVERIFY(cell);
            verifyCut(cell->startCityLabel->text());
            shown = cell->startAirportLabel->text();
        } else {
            logIn();
            // The reply is scripted as a raw envelope for one request only, with a huge remark and
            // otherwise small fields.
            server->replyOnce(QStringLiteral("member/query_charterorder"),
                              QJsonObject{{QStringLiteral("resultCode"), 200}, {QStringLiteral("errorMsg"), QJsonValue()},
                                          {QStringLiteral("result"), QJsonObject{{QStringLiteral("id"), 71},
                                                                                 {QStringLiteral("state"), 10},
                                                                                 {QStringLiteral("remark"), huge}}}});
            cost.start();
            VQOrderDetailRequest r;
            r.orderKind = OrderKind::Charter;
            r.orderID = 71;
            r.title = QStringLiteral("包机订单详情");
            // The request names a charter order, so createOrderDetail builds the charter detail
            // screen.
            auto *d = qobject_cast<VQBaojiOrderDetailViewController *>(VQScreenRoutes::createOrderDetail(r));
            QVERIFY(d);
            env->push(d);
            QTRY_VERIFY_WITH_TIMEOUT(d->superScrollView->isVisible(), 20000);
            shown = d->remarkLabel->text();
            // The remark label puts this fixed label before the value, and verifyCut then requires
            // it ahead of the head of the text.
            prefix = QStringLiteral("备注：");
        }
        VQ_VERIFY_CHEAP(cost, 200);
        verifyCut(shown, prefix);
    }

    // The older screens that show a record handed to them: a special-price leg's list card,
    // detail and share card, and the charter's coupon chooser, each with every text of its
    // record megabytes long (the unit code before the prices was the worst). Each text is cut
    // before anything lays it out.
    void recordsHandedOnAreBounded_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("leg list card") << QStringLiteral("card");
        QTest::newRow("leg detail") << QStringLiteral("detail");
        QTest::newRow("leg share card") << QStringLiteral("share");
        QTest::newRow("coupon chooser") << QStringLiteral("coupons");
    }
    void recordsHandedOnAreBounded()
    {
        QFETCH(QString, where);
        const QString huge = hugeText();
        const bool coupons = where == QLatin1String("coupons");
        // The coupon row needs no leg, and the other rows need no coupons, so each side is left
        // empty there.
        const QJsonObject leg = coupons ? QJsonObject() : legWithText(huge);
        const QJsonArray couponList = coupons ? QJsonArray{couponWithText(1, huge), couponWithText(2, huge), couponWithText(3, huge)}
                                              : QJsonArray();
        // CostMeter starts after the huge records are built, so only each screen's own handling of
        // them is measured.
        CostMeter cost; // the records are the fixture's; what the screen does with them is measured
        QString shown;
        QString line;
        if (where == QLatin1String("card")) {
            auto *card = new VQAdjustablePlaneCell(env->root());
            card->mdic = leg;
            card->initCell();
            card->show();
            // Grabbing paints the card, forcing layout inside the measured span.
            card->grab();
            shown = card->text(VQAdjustablePlaneCell::StartCity);
            line = card->text(VQAdjustablePlaneCell::UpperPrice);
            // The description must also end cut, besides the start city and the price line checked
            // at the end.
            verifyCut(card->text(VQAdjustablePlaneCell::Description));
        } else if (where == QLatin1String("detail")) {
            auto *detail = qobject_cast<VQAdjustablePlaneDetailViewController *>(
                VQScreenRoutes::create(QStringLiteral("VQAdjustablePlaneDetailViewController"), leg));
            QVERIFY(detail);
            env->push(detail);
            detail->grab();
            shown = detail->startCityLabel->text();
            line = detail->priceLabel->text();
            // The charter price line joins price and unit, so it is checked as a joined line.
            verifyCutLine(detail->CharterPriceLabel->text());
        } else if (where == QLatin1String("share")) {
            auto *card = new VQShareImageViewController;
            card->dataDictionary = leg;
            env->push(card);
            card->grab();
            shown = card->threeClusterDescLabel->text();
            line = card->charterPriceLabel->text();
            verifyCutLine(card->voyageLabel->text());
            // The share card still renders its picture from the cut texts.
            QVERIFY(!card->renderedPicture().isNull());
        } else {
            auto *chooser = new VQSelectCouponViewController;
            chooser->yuanDataArray = couponList;
            // Choosing id 2 ticks the second coupon, so row 1 must show as highlighted.
            chooser->selectDicId = 2;
            env->push(chooser);
            chooser->grab();
            auto *cell = qobject_cast<VQSelectCouponCell *>(chooser->tableView->cellForRow({0, 1}));
            QVERIFY(cell);
            QVERIFY(cell->isHighlighted());
            shown = cell->tNameLabel->text();
            line = cell->tContentLabel->text();
            verifyCutLine(cell->tTimeLabel->text());
            // The price label is held to 250 but need not end in the ellipsis.
            QVERIFY(cell->tPriceLabel->text().size() <= 250);
        }
        VQ_VERIFY_CHEAP(cost, 200);
        verifyCut(shown);
        verifyCutLine(line);
    }
};

QTEST_MAIN(TestBoundsTexts)
#include "tst_bounds_texts.moc"
