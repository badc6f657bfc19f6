// The charter request with its pickers and searches, and its confirmation.
// Laid out at the phone's size with empty and with full data (LayoutFixture.h).
#include "LayoutFixture.h"

#include "Clock.h"
#include "DemoCatalog.h"
#include "VQCharterHistoryLegsViewController.h"
#include "VQCharterPlaneCell.h"
#include "VQCharterPlaneFooterView.h"
#include "VQCharterPlaneCommitViewController.h"
#include "VQCharterPlaneViewController.h"
#include "VQPeopleNumPickerView.h"
#include "VQSelectAirportViewController.h"
#include "VQSelectCouponViewController.h"
#include "VQSelectedDateViewController.h"

#include <QDate>
#include <QJsonArray>
#include <QTest>

using namespace vqtest;

namespace {

// A charter request of two legs between demo airports (Beijing and Sanya, and back) for three
// demo aircraft types, as the request screen hands it to the confirmation.
QJsonObject charterDraft()
{
    // Both leg dates come from platform::Clock rather than fixed strings, so the outbound leg is
    // always 10 days and the return 14 days after the clock's current day.
    const QDate today = platform::Clock::instance().now().date();
    // Qt::ISODate gives "yyyy-MM-dd", exactly 10 characters; charterQuoteBody() relies on that
    // length when it cuts the date back out of staTime.
    const QString day = today.addDays(10).toString(Qt::ISODate);
    const QString back = today.addDays(14).toString(Qt::ISODate);
    // Builds one leg from two demo airport ids: the names and cities come from vqdemo::airport(),
    // while the ids are stored as strings, so the quote body built from them carries string ids
    // too.
    auto leg = [](qint64 from, qint64 to, const QString &time, const QString &people) {
        const QJsonObject a = vqdemo::airport(from);
        const QJsonObject b = vqdemo::airport(to);
        return QJsonObject{{QStringLiteral("staAir"), a.value(QStringLiteral("chnName"))},
                           {QStringLiteral("desAir"), b.value(QStringLiteral("chnName"))},
                           {QStringLiteral("staCity"), a.value(QStringLiteral("cityChnName"))},
                           {QStringLiteral("desCity"), b.value(QStringLiteral("cityChnName"))},
                           {QStringLiteral("staTime"), time},
                           {QStringLiteral("peopleNum"), people},
                           {QStringLiteral("staAirId"), QString::number(from)},
                           {QStringLiteral("desAirId"), QString::number(to)}};
    };
    // The aircraft type records are looked up by id, and these three ids must stay in step with
    // the hard-coded salesPlaneMdlIds in charterQuoteBody().
    QJsonArray types;
    for (qint64 id : {12, 15, 18})
        types.append(vqdemo::aircraftType(id));
    // The second leg swaps the two airport ids, giving a return trip; each staTime reads "<date>
    // HH:mm", for example the outbound "<day> 09:30".
    return {{QStringLiteral("legArray"), QJsonArray{leg(1, 9, day + QStringLiteral(" 09:30"), QStringLiteral("6人")),
                                                    leg(9, 1, back + QStringLiteral(" 16:00"), QStringLiteral("6人"))}},
            {QStringLiteral("planeTypeArray"), types},
            {QStringLiteral("remark"), QStringLiteral("需要接机，两位乘客携带高尔夫球包")}};
}

// The quote request the confirmation sends for charterDraft().
QJsonObject charterQuoteBody()
{
    // The legs are rebuilt from charterDraft() itself, so the expected quote follows any change to
    // the draft's legs.
    QJsonArray legs;
    for (const QJsonValue &v : charterDraft().value(QStringLiteral("legArray")).toArray()) {
        const QJsonObject leg = v.toObject();
        // Renames staAirId and desAirId to takeOffAptId and destAptId, and keeps only the date
        // part: "<day> 09:30".left(10) leaves "<day>".
        legs.append(QJsonObject{{QStringLiteral("takeOffAptId"), leg.value(QStringLiteral("staAirId"))},
                                {QStringLiteral("destAptId"), leg.value(QStringLiteral("desAirId"))},
                                {QStringLiteral("fltDate"), leg.value(QStringLiteral("staTime")).toString().left(10)}});
    }
    // The model ids are written out by hand rather than read from planeTypeArray, so they must
    // match the loop over 12, 15 and 18 in charterDraft().
    return {{QStringLiteral("salesPlaneMdlIds"), QStringLiteral("12,15,18")},
            {QStringLiteral("legs"), legs},
            {QStringLiteral("currencyUnitId"), 1}};
}

} // namespace

// Its rows are the charter screens that LayoutTest opens and lays out.
class TestLayoutCharter final : public LayoutTest
{
    Q_OBJECT

protected:
    // A row gives a name, a factory and the requests the screen sends; some rows add a placement,
    // an empty element and an action run on the opened screen with its data case.
    QList<ScreenRow> screenRows() const override
    {
        // plain<T>(title) serves screens that need only a title, and lambdas build the screens
        // whose fields must be set first.
        return {
            // The full case opens the list of aircraft types the way a member does.
            {QStringLiteral("charterRequest"), plain<VQCharterPlaneViewController>(QStringLiteral("我要包机")),
             {{QStringLiteral("common/query_salesplanemdl_list"), {{QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 200}}}},
             Placement::Pushed,
             {},
             [](platform::ViewController *screen, Data data) {
                 // The cast relies on this row's factory making a VQCharterPlaneViewController.
                 auto *request = static_cast<VQCharterPlaneViewController *>(screen);
                 // Only the full case taps, because the footer grows taller than 1 only once the
                 // types have loaded, and the action waits up to 3000 ms for that.
                 if (data == Data::Full) {
                     QTRY_VERIFY_WITH_TIMEOUT(request->tableViewFooterView->pHeight > 1, 3000); // the types are in
                     tap(request->tableViewFooterView->selectPlaneTypeView);
                 }
             }},
            // The passenger-count wheel over the charter request, as a leg's count opens it.
            {QStringLiteral("passengerPicker"), plain<VQCharterPlaneViewController>(QStringLiteral("我要包机")),
             {{QStringLiteral("common/query_salesplanemdl_list"), {{QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 200}}}},
             Placement::Pushed,
             {},
             [](platform::ViewController *screen, Data) {
                 // The action runs for both data cases, so the request screen must have at least
                 // one cell even with no aircraft types.
                 auto *cell = screen->findChild<VQCharterPlaneCell *>();
                 QVERIFY(cell);
                 // The picker is searched for under the window rather than the screen, because the
                 // tap opens it there.
                 tap(cell->peopleNumberView);
                 QVERIFY(screen->window()->findChild<VQPeopleNumPickerView *>());
             }},
            {QStringLiteral("airportSearch"), plain<VQSelectAirportViewController>(),
             {{QStringLiteral("common/query_apt_list"),
               {{QStringLiteral("keyword"), QStringLiteral("国际")}, {QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 1000}}}},
             Placement::Presented,
             {},
             [](platform::ViewController *screen, Data) {
                 // The typed keyword must equal the keyword in the expected query_apt_list body,
                 // or the sent request would not match the row.
                 typeInto(static_cast<VQSelectAirportViewController *>(screen)->textField, QStringLiteral("国际"));
             }},
            {QStringLiteral("datePicker"),
             [](LayoutWorld &, Data data) {
                 // The date picker is built directly and its row lists no requests, so every value
                 // it shows is set here.
                 auto *picker = new VQSelectedDateViewController;
                 picker->setTitle(QStringLiteral("选择出发时间"));
                 picker->showTimeView = true;
                 // In the full case it preselects 14:30 on the same day as the draft's first leg;
                 // in the empty case defaultDateString stays unset.
                 if (data == Data::Full)
                     picker->defaultDateString =
                         platform::Clock::instance().now().date().addDays(10).toString(Qt::ISODate)
                         + QStringLiteral(" 14:30");
                 return picker;
             },
             {}},
            {QStringLiteral("charterHistory"), plain<VQCharterHistoryLegsViewController>(QStringLiteral("历史航段")),
             {{QStringLiteral("member/query_charterorder_list"), {{QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 1000}}}}},
            {QStringLiteral("charterConfirmation"),
             [](LayoutWorld &, Data) {
                 // The screen and its expected quote both come from charterDraft(), so an edit to
                 // the draft changes both together.
                 auto *screen = new VQCharterPlaneCommitViewController;
                 screen->setTitle(QStringLiteral("确认包机订单"));
                 screen->dataDictionary = charterDraft();
                 return screen;
             },
             {{QStringLiteral("common/query_legsquote"), charterQuoteBody()},
              {QStringLiteral("member/query_coupon_list"),
               {{QStringLiteral("couponType"), 1}, {QStringLiteral("minUseAmount"), 10'000'000}, {QStringLiteral("page"), 1},
                {QStringLiteral("type"), 3}, {QStringLiteral("pageSize"), 20}, {QStringLiteral("currencyUnitId"), 1}}}}},
            {QStringLiteral("couponChooser"),
             [](LayoutWorld &, Data data) {
                 // The coupons are put straight into yuanDataArray, so this row sends no request.
                 auto *screen = new VQSelectCouponViewController;
                 screen->setTitle(QStringLiteral("选择优惠券"));
                 if (data == Data::Full) {
                     // The full case gets six identical coupons, except that the last one (i == 5)
                     // has useState 20 while the others have 10.
                     for (int i = 0; i < 6; ++i)
                         screen->yuanDataArray.append(QJsonObject{
                             {QStringLiteral("id"), i},
                             {QStringLiteral("name"), QStringLiteral("包机九五折券")},
                             {QStringLiteral("effDate"), QStringLiteral("2026-11-01")},
                             {QStringLiteral("expDate"), QStringLiteral("2027-04-30")},
                             {QStringLiteral("useState"), i == 5 ? 20 : 10},
                             {QStringLiteral("discountRate"), QStringLiteral("9.5折")},
                             {QStringLiteral("discountAmount"), QStringLiteral("10,000")},
                             {QStringLiteral("minUseAmount"), QStringLiteral("80,000")},
                             {QStringLiteral("unitCode"), QStringLiteral("¥")}});
                 }
                 return screen;
             },
             {}},
        };
    }
};

// The moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestLayoutCharter)
#include "tst_layout_charter.moc"
