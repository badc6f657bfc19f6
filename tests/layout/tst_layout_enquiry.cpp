// The hour cards, time sharing, hosting and aircraft deals: their lists, enquiry forms and enquiry orders.
// Laid out at the phone's size with empty and with full data (LayoutFixture.h).
#include "LayoutFixture.h"

#include "DemoCatalog.h"
#include "HourCardScreens.h"
#include "TimeSharingScreens.h"
#include "TradingScreens.h"
#include "VQBuyConsultationViewController.h"
#include "VQHourCardViewController.h"
#include "VQOrderKinds.h"
#include "VQOtherOrderDetailViewController.h"
#include "VQPlaneHostingViewController.h"
#include "VQTimeSharingViewController.h"
#include "VQTuoGuanOrderDetailViewController.h"

#include <QFontMetrics>
#include <QJsonArray>
#include <QLabel>
#include <QTest>

using namespace vqtest;

namespace {

// A purchase enquiry for the demo's first product of its kind (none for the empty case).
MakeScreen enquiry(int type)
{
    // Type 0 picks the hour card products and 1 the aircraft deals; any other value falls through
    // to the time share products.
    return [type](LayoutWorld &, Data data) -> platform::ViewController * {
        QJsonObject record;
        if (data == Data::Full) {
            const QJsonArray products = type == 0 ? vqdemo::hourCardProducts()
                                      : type == 1 ? vqdemo::aircraftDeals()
                                                  : vqdemo::timeShareProducts();
            // Only the full case fills the record; in the empty case the screen receives an empty
            // QJsonObject.
            record = products.first().toObject();
        }
        return VQBuyConsultationViewController::create(type, record);
    };
}

// The detail of one of the demo member's enquiry orders (ids as the demo seeds them).
MakeScreen enquiryOrder(int kind, qint64 id)
{
    // The same kind chooses the detail screen's variant and its title, and the id must match the
    // id in the row's expected request body, as enquiryOrder(4, 4) does with query_hourcardorder
    // {"id": 4}.
    return [kind, id](LayoutWorld &, Data) -> platform::ViewController * {
        auto *screen = new VQOtherOrderDetailViewController(kind);
        screen->setTitle(OrderKind::detailTitle(kind));
        screen->orderID = id;
        return screen;
    };
}

} // namespace

class TestLayoutEnquiry final : public LayoutTest
{
    Q_OBJECT

protected:
    QList<ScreenRow> screenRows() const override
    {
        // The enquiry rows expect no requests, because their product record is handed to the
        // screen directly.
        return {
            {QStringLiteral("hourCards"), plain<VQHourCardViewController>(QStringLiteral("小时卡")),
             {{QStringLiteral("hourcard/query_hourcardproduct_list"), {}}}},
            {QStringLiteral("timeSharing"), plain<VQTimeSharingViewController>(QStringLiteral("分时共享")),
             {{QStringLiteral("fractionalownership/query_fractionalownershipproduct_list"), {}}}},
            {QStringLiteral("hourCardEnquiry"), enquiry(0), {}},
            {QStringLiteral("aircraftEnquiry"), enquiry(1), {}},
            {QStringLiteral("timeSharingEnquiry"), enquiry(2), {}},
            {QStringLiteral("hosting"), plain<VQPlaneHostingViewController>(QStringLiteral("飞机托管")), {}},
            {QStringLiteral("managementOrder"),
             [](LayoutWorld &, Data) {
                 auto *screen = new VQTuoGuanOrderDetailViewController;
                 screen->setTitle(QStringLiteral("托管订单详情"));
                 // The id 6 in dataDictionary is the id that the expected manageplaneorder request
                 // carries.
                 screen->dataDictionary = QJsonObject{{QStringLiteral("id"), 6}};
                 return screen;
             },
             {{QStringLiteral("member/query_manageplaneorder"),
               {{QStringLiteral("id"), 6}, {QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 20}}}}},
            {QStringLiteral("hourCardOrder"), enquiryOrder(4, 4), {{QStringLiteral("member/query_hourcardorder"), {{QStringLiteral("id"), 4}}}}},
            {QStringLiteral("timeSharingOrder"), enquiryOrder(6, 5),
             {{QStringLiteral("member/query_fractionalownershiporder"), {{QStringLiteral("id"), 5}}}}},
            {QStringLiteral("aircraftDealOrder"), enquiryOrder(5, 9),
             {{QStringLiteral("member/query_aircraftdealorder"), {{QStringLiteral("id"), 9}}}}},
        };
    }
    void registerScreens() override
    {
        // These registrations run for every row before any screen opens.
        registerHourCardScreens();
        registerTradingScreens();
        registerTimeSharingScreens();
    }

private Q_SLOTS:
    // The hour card's caption shows whole, and its count beside it, wherever the card shows:
    // the list, the head of its enquiry form and of its order.
    void hourCaptionShowsWhole_data()
    {
        // One data row per screen name, so each screen that shows the hour card is checked
        // separately.
        QTest::addColumn<QString>("name");
        for (const char *name : {"hourCards", "hourCardEnquiry", "hourCardOrder"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void hourCaptionShowsWhole()
    {
        QFETCH(QString, name);
        // A QPointer becomes null if the screen is deleted, so the QVERIFY that follows catches a
        // screen that failed to open or was destroyed.
        const QPointer<platform::ViewController> screen = open(row(name), Data::Full);
        QVERIFY(screen);
        // Every label named hoursCaption is checked, and at least one must exist, or the row would
        // pass without testing anything.
        const QList<QLabel *> captions = screen->findChildren<QLabel *>(QStringLiteral("hoursCaption"));
        QVERIFY(!captions.isEmpty());
        for (const QLabel *caption : captions) {
            QCOMPARE(caption->text(), QStringLiteral("飞行小时："));
            // The caption counts as whole when its text's advance at its own font fits inside the
            // label's contents width; the failure message prints that width.
            QVERIFY2(QFontMetrics(caption->font()).horizontalAdvance(caption->text()) <= caption->contentsRect().width(),
                     qPrintable(QStringLiteral("caption %1 px wide").arg(caption->contentsRect().width())));
            // The count must be a direct child of the caption's parent, meaning a sibling placed
            // in the same row.
            const auto *count = caption->parentWidget()->findChild<QLabel *>(QStringLiteral("timeDurationLabel"),
                                                                             Qt::FindDirectChildrenOnly);
            QVERIFY(count);
            QVERIFY(!count->text().isEmpty());
            // geometry().right() is x + width - 1, so a count starting right of it cannot overlap
            // the caption.
            QVERIFY(count->x() > caption->geometry().right());
            QVERIFY(QFontMetrics(count->font()).horizontalAdvance(count->text()) <= count->contentsRect().width());
        }
    }
};

QTEST_MAIN(TestLayoutEnquiry)
#include "tst_layout_enquiry.moc"
