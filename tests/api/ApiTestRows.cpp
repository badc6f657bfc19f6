/*
 * Builds the fixed table of API client cases the tests run, plus helpers for waiting inside an
 * event loop. Each ApiRow names a case, holds a call that drives a VQDownloadManager, and gives
 * the path, a flag and the exact JSON body expected; some rows also set a body kind and a final
 * flag. buildRows fills the table once through apiRows. waitUntil and pump let queued replies and
 * deferred deletions run while a test waits, and containsNull searches a body for JSON nulls at
 * any depth.
 */
#include "ApiTestRows.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <initializer_list>
#include <limits>
#include <utility>

namespace vqtest {

namespace {

// QString::fromUtf8 reads the bytes as UTF-8, so the Chinese test texts come out the same in every
// build.
QString s(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Keys are inserted in list order, and a repeated key keeps the later value because
// QJsonObject::insert replaces.
QJsonObject obj(std::initializer_list<std::pair<const char *, QJsonValue>> members)
{
    QJsonObject o;
    for (const auto &[key, value] : members)
        o.insert(QLatin1String(key), value);
    return o;
}

// Undefined marks an argument left out and differs from QJsonValue(), a JSON null; some rows pass
// a null on purpose.
const QJsonValue none = QJsonValue(QJsonValue::Undefined);

// Two legs of a charter request as the request screen keeps them: texts, one leg incomplete.
QJsonArray charterLegs()
{
    // The first leg carries every field as text, its time including the hour. The second leg lacks
    // a destination and head count and gives its airport id as a number, so the expected bodies
    // show how each case is passed on or left out.
    return {obj({{"staAir", s("首都机场")}, {"desAir", s("浦东机场")}, {"staTime", s("2016-05-01 09:30")},
                 {"peopleNum", s("3人")}, {"staAirId", s("12")}, {"desAirId", s("40")}}),
            obj({{"staAir", s("浦东机场")}, {"staTime", s("2016-06-02")}, {"staAirId", 40}})};
}

std::vector<ApiRow> buildRows()
{
    using B = ApiRow::Body;
    // v adapts a call whose result the table does not check, so the wrapped call always reports
    // true; rows whose own call returns a bool give a plain lambda instead.
    auto v = [](auto fn) {
        return std::function<bool(VQDownloadManager *)>([fn](VQDownloadManager *c) {
            fn(c);
            return true;
        });
    };
    const QString phone = s("13912345678");
    // These are the quote legs expected from charterLegs. Ids keep their JSON type ("12" stays
    // text, 40 stays a number), and staTime is cut to its date, so "2016-05-01 09:30" becomes
    // "2016-05-01". Leg 2 has no destination key.
    const QJsonObject leg1Quote = obj({{"takeOffAptId", s("12")}, {"destAptId", s("40")}, {"fltDate", s("2016-05-01")}});
    const QJsonObject leg2Quote = obj({{"takeOffAptId", 40}, {"fltDate", s("2016-06-02")}});
    // Three aircraft types with ids given as number, text and number; only the ids reach the quote
    // body, joined as "12,15,31".
    const QJsonArray planeTypes{obj({{"salesPlaneMdlId", 12}, {"quoteAmount", 1000.5}, {"quoteAmountUnit", 1}}),
                                obj({{"salesPlaneMdlId", s("15")}}), obj({{"salesPlaneMdlId", 31}})};

    std::vector<ApiRow> r;
    // Account and member profile
    r.push_back({s("check register"), v([=](auto c) { c->weatherMembershipWithCellPhoneNumber(phone); }),
                 s("member/check_register"), false, obj({{"cellPhone", phone}})});
    r.push_back({s("send SMS code"), v([=](auto c) { c->sendVerificationCodeWithCellPhoneNumber(phone); }),
                 s("member/send_validatecode"), false, obj({{"cellPhone", phone}})});
    r.push_back({s("register"), v([=](auto c) { c->registerAAcountWithCellPhone(phone, s("pw123456"), s("4321")); }),
                 s("member/register"), false,
                 obj({{"cellPhone", phone}, {"password", s("pw123456")}, {"validateCode", s("4321")}})});
    r.push_back({s("login"), v([=](auto c) { c->loginWithCellPhone(phone, s("pw123456")); }), s("member/login"), false,
                 obj({{"loginId", phone}, {"password", s("pw123456")}})});
    r.push_back({s("logout"), v([](auto c) { c->logOut(); }), s("member/logout"), true, {}});
    // Page size 0 is expected to go out as 20, and the four Undefined filter arguments leave their
    // keys out.
    r.push_back({s("coupons, valid list, page size 0"),
                 v([](auto c) { c->selectedCouponListWithPageNo(1, 0, 1, none, none, none, none); }),
                 s("member/query_coupon_list"), true, obj({{"page", 1}, {"type", 1}, {"pageSize", 20}})});
    // With type 1, both the currency 1 and the null minimum amount are expected to be left out;
    // only page, type and page size go out.
    r.push_back({s("coupons, type 1 drops the currency"),
                 v([](auto c) { c->selectedCouponListWithPageNo(2, 10, 1, none, QJsonValue(), 1, none); }),
                 s("member/query_coupon_list"), true, obj({{"page", 2}, {"type", 1}, {"pageSize", 10}})});
    // Type 3 sends all four filters; the currency id stays text and the coupon id stays a number,
    // as given.
    r.push_back({s("coupons usable for an order"),
                 v([](auto c) { c->selectedCouponListWithPageNo(1, 0, 3, 1, 1234.5, s("7"), 88); }),
                 s("member/query_coupon_list"), true,
                 obj({{"couponType", 1}, {"minUseAmount", 1234.5}, {"currencyUnitId", s("7")}, {"couponDetailId", 88},
                      {"page", 1}, {"type", 3}, {"pageSize", 20}})});
    // The points list takes no filters, and page size 0 again becomes 20.
    r.push_back({s("points list"), v([](auto c) { c->selectedIntegralListWithPageNo(2, 0); }),
                 s("member/query_integral_list"), true, obj({{"page", 2}, {"pageSize", 20}})});
    r.push_back({s("member overview"), v([](auto c) { c->queryMembershipProfile(); }),
                 s("member/query_member_overview"), true, {}});
    r.push_back({s("member basic"), v([](auto c) { c->queryMembershipBasicInformation(); }),
                 s("member/query_member_basic"), true, {}});
    // Every argument given: only those of the variant may go out.
    auto update = [=](int type) {
        // One call with every field filled serves types 2 to 6. Each row lists only the keys that
        // type may send, plus type itself, so any field that leaks into the body makes it differ.
        return v([=](auto c) {
            c->updateMemberBasicInfomationWithType(type, s("王五"), phone, s("w@example.com"), s("newpw1"), s("oldpw1"),
                                                   QImage(), s("5678"));
        });
    };
    r.push_back({s("update name"), update(2), s("member/update_member_basic"), true, obj({{"name", s("王五")}, {"type", 2}})});
    r.push_back({s("update mobile"), update(3), s("member/update_member_basic"), true,
                 obj({{"cellPhone", phone}, {"validateCode", s("5678")}, {"type", 3}})});
    r.push_back({s("update e-mail"), update(4), s("member/update_member_basic"), true,
                 obj({{"email", s("w@example.com")}, {"type", 4}})});
    r.push_back({s("change password"), update(5), s("member/update_member_basic"), true,
                 obj({{"pwd", s("newpw1")}, {"oldPwd", s("oldpw1")}, {"type", 5}})});
    // Reset is the one update row whose flag is false; it sends the phone and code with the new
    // password but not the old one.
    r.push_back({s("reset password"), update(6), s("member/update_member_basic"), false,
                 obj({{"cellPhone", phone}, {"pwd", s("newpw1")}, {"validateCode", s("5678")}, {"type", 6}})});

    // Home and reference data
    r.push_back({s("aircraft types"), v([](auto c) { c->selectPlaneTypeWithPageNo(1, 200); }),
                 s("common/query_salesplanemdl_list"), false, obj({{"page", 1}, {"pageSize", 200}})});
    r.push_back({s("airport search"), v([](auto c) { c->selectAirportInfomationWithKeyword(s("首都"), 1, 1000); }),
                 s("common/query_apt_list"), false, obj({{"keyword", s("首都")}, {"page", 1}, {"pageSize", 1000}})});
    // Home info expects no body at all (B::None), while the next two rows expect an empty object;
    // the check tells these apart.
    r.push_back({s("home info"), v([](auto c) { c->homeNodataLabelText(); }), s("common/query_homeinfo"), false, {}, B::None});
    r.push_back({s("data versions"), v([](auto c) { c->queryHomepageDataVersion(); }),
                 s("common/query_bizdatacurversion"), false, {}, B::EmptyObject});
    r.push_back({s("home icons"), v([](auto c) { c->selectedHomePageIcon(); }), s("common/query_homeicon_list"), false, {},
                 B::EmptyObject});
    r.push_back({s("home banners"), v([](auto c) { c->selectedFoundListWithPageNo(1, 6, true); }),
                 s("common/query_activityinfo"), false, obj({{"page", 1}, {"isHome", true}, {"pageSize", 6}})});
    // isHome goes out as a JSON boolean in both activity rows, and page size 0 again becomes 20.
    r.push_back({s("activity list, page size 0"), v([](auto c) { c->selectedFoundListWithPageNo(3, 0, false); }),
                 s("common/query_activityinfo"), false, obj({{"page", 3}, {"isHome", false}, {"pageSize", 20}})});
    r.push_back({s("quote"), v([=](auto c) { c->selectedCharterPlanePriceWithSalesPlaneMdlIds(planeTypes, charterLegs()); }),
                 s("common/query_legsquote"), false,
                 obj({{"salesPlaneMdlIds", s("12,15,31")}, {"legs", QJsonArray{leg1Quote, leg2Quote}}, {"currencyUnitId", 1}})});
    // A boolean id is neither number nor text, so that entry is expected to be skipped; the ids
    // string and legs match the row without it.
    r.push_back({s("quote: a boolean is no aircraft type's id"),
                 v([=](auto c) {
                     QJsonArray odd = planeTypes;
                     odd.insert(1, obj({{"salesPlaneMdlId", true}}));
                     c->selectedCharterPlanePriceWithSalesPlaneMdlIds(odd, charterLegs());
                 }),
                 s("common/query_legsquote"), false,
                 obj({{"salesPlaneMdlIds", s("12,15,31")}, {"legs", QJsonArray{leg1Quote, leg2Quote}}, {"currencyUnitId", 1}})});
    // With no types and no legs, the body still carries an empty ids string, an empty legs array
    // and currency 1.
    r.push_back({s("quote without aircraft types"),
                 v([](auto c) { c->selectedCharterPlanePriceWithSalesPlaneMdlIds({}, {}); }), s("common/query_legsquote"),
                 false, obj({{"salesPlaneMdlIds", s("")}, {"legs", QJsonArray()}, {"currencyUnitId", 1}})});

    // Charter, evaluation and orders
    r.push_back({s("confirm charter quote"), v([](auto c) { c->enterBaojiOrderWithOrderId(501, none, 19999.5); }),
                 s("charter/confirm_charterorder"), true, obj({{"id", 501}, {"transactionAmount", 19999.5}})});
    // The Undefined coupon in the row above is left out. Here the id and coupon come as text and
    // the amount 100 as a whole number.
    r.push_back({s("confirm charter quote with coupon"),
                 v([](auto c) { c->enterBaojiOrderWithOrderId(s("501"), s("c-9"), 100); }), s("charter/confirm_charterorder"),
                 true, obj({{"id", s("501")}, {"couponDetailId", s("c-9")}, {"transactionAmount", 100}})});
    // An empty item list is left out of the body, while the empty content in the next row is sent
    // as "".
    r.push_back({s("evaluate without items"), v([](auto c) { c->addEvaluateWithType(1, s("o-3"), s("很好"), 30, {}); }),
                 s("member/add_orderevaluation"), true,
                 obj({{"type", 1}, {"orderId", s("o-3")}, {"satisfaction", 30}, {"content", s("很好")}})});
    const QJsonArray items{obj({{"evaluationItemId", 1}, {"score", 5}})};
    // The numeric order id 3 and satisfaction 10 go out as given, with the items array under
    // evaluationItemList.
    r.push_back({s("evaluate with items"), v([=](auto c) { c->addEvaluateWithType(8, 3, s(""), 10, items); }),
                 s("member/add_orderevaluation"), true,
                 obj({{"type", 8}, {"orderId", 3}, {"satisfaction", 10}, {"content", s("")}, {"evaluationItemList", items}})});
    r.push_back({s("stored evaluation"), v([](auto c) { c->selectedEvaluateWithType(5, 77); }),
                 s("member/query_evaluationitem"), true, obj({{"type", 5}, {"orderId", 77}})});
    r.push_back({s("evaluation items"), v([](auto c) { c->selectedEvaluateListWithType(4); }),
                 s("member/query_evaluationitem_list"), true, obj({{"type", 4}})});
    // This row and the three charter requests return the call's own bool, and they set B::Object
    // and a final true.
    r.push_back({s("aircraft management enquiry"),
                 [](VQDownloadManager *c) {
                     return c->addPlaneHostingWithCustormName(s("远航公司"), s("赵六"), s("13800000000"), s(""),
                                                              s("G550"), s("2016-07-01"));
                 },
                 s("manage/add_manageplaneorder"), true,
                 obj({{"custName", s("远航公司")}, {"contactName", s("赵六")}, {"contactCellPhone", s("13800000000")},
                      {"email", s("")}, {"planeMdlName", s("G550")}, {"managedDate", s("2016-07-01")}}),
                 B::Object, true});
    // This is the expected legsList from charterLegs. staTime splits into takeOffDate and
    // takeOffTime, and "3人" becomes the number 3. The leg without peopleNum or a time gets
    // passengerCount 0 and no takeOffTime.
    const QJsonArray legsList{obj({{"takeOffAptId", s("12")}, {"destAptId", s("40")}, {"takeOffDate", s("2016-05-01")},
                                   {"takeOffTime", s("09:30")}, {"passengerCount", 3}}),
                              obj({{"takeOffAptId", 40}, {"takeOffDate", s("2016-06-02")}, {"passengerCount", 0}})};
    r.push_back({s("charter request"),
                 [=](VQDownloadManager *c) {
                     // A null remark and an Undefined coupon add no keys. Below, an empty remark
                     // also adds none, while "靠窗" with coupon 9 adds both.
                     return c->addCharterPlaneWithContactName(s("赵六"), phone, planeTypes, charterLegs(), QString(), none);
                 },
                 s("charter/add_charterorder"), true,
                 obj({{"contactName", s("赵六")}, {"contactCellPhone", phone}, {"salesPlaneMdlList", planeTypes},
                      {"currencyUnitId", 1}, {"legsList", legsList}}),
                 B::Object, true});
    r.push_back({s("charter request with an empty remark"),
                 [=](VQDownloadManager *c) {
                     return c->addCharterPlaneWithContactName(s("赵六"), phone, planeTypes, {}, s(""), none);
                 },
                 s("charter/add_charterorder"), true,
                 obj({{"contactName", s("赵六")}, {"contactCellPhone", phone}, {"salesPlaneMdlList", planeTypes},
                      {"currencyUnitId", 1}, {"legsList", QJsonArray()}}),
                 B::Object, true});
    r.push_back({s("charter request with remark and coupon"),
                 [=](VQDownloadManager *c) {
                     return c->addCharterPlaneWithContactName(s("赵六"), phone, planeTypes, {}, s("靠窗"), 9);
                 },
                 s("charter/add_charterorder"), true,
                 obj({{"contactName", s("赵六")}, {"contactCellPhone", phone}, {"salesPlaneMdlList", planeTypes},
                      {"currencyUnitId", 1}, {"legsList", QJsonArray()}, {"remark", s("靠窗")}, {"couponDetailId", 9}}),
                 B::Object, true});
    // All orders takes no arguments, yet page 1 and page size 20 are expected.
    r.push_back({s("all orders"), v([](auto c) { c->selectedAllOrderList(); }), s("member/query_order_list"), true,
                 obj({{"page", 1}, {"pageSize", 20}})});
    r.push_back({s("charter orders"), v([](auto c) { c->selectedBaojiLiebiaoWithPageNo(1, 1000); }),
                 s("member/query_charterorder_list"), true, obj({{"page", 1}, {"pageSize", 1000}})});
    r.push_back({s("charter order"), v([](auto c) { c->selectedBaojiOrderDetailWith(s("CH-1")); }),
                 s("member/query_charterorder"), true, obj({{"id", s("CH-1")}})});
    r.push_back({s("hour-card order"), v([](auto c) { c->selectedHourCardOrderDetailWith(12); }),
                 s("member/query_hourcardorder"), true, obj({{"id", 12}})});
    r.push_back({s("aircraft-deal order"), v([](auto c) { c->selectedPlaneTradingOrderDetailWith(13); }),
                 s("member/query_aircraftdealorder"), true, obj({{"id", 13}})});
    // cancelType 10 is expected even though the call gives only the id and type.
    r.push_back({s("cancel order"), v([](auto c) { c->cancelOrderWith(44, 2); }), s("member/cancel_order"), true,
                 obj({{"id", 44}, {"type", 2}, {"cancelType", 10}})});
    r.push_back({s("delete order"), v([](auto c) { c->deleteCanceledOrderWith(s("45"), 1); }), s("member/del_order"), true,
                 obj({{"id", s("45")}, {"type", 1}})});
    r.push_back({s("special-price orders"), v([](auto c) { c->selectedDiaojiLiebiaoWithPage(2, 0); }),
                 s("member/query_ferryorder_list"), true, obj({{"page", 2}, {"pageSize", 20}})});
    r.push_back({s("hour-card orders"), v([](auto c) { c->selectedXiaoshikaLiebiaoWithPage(1, 10); }),
                 s("member/query_hourcardorder_list"), true, obj({{"page", 1}, {"pageSize", 10}})});
    r.push_back({s("aircraft-deal orders"), v([](auto c) { c->selectedFeijijiaoyiLiebiaoWithPage(1, 0); }),
                 s("member/query_aircraftdealorder_list"), true, obj({{"page", 1}, {"pageSize", 20}})});
    // An Undefined id leaves the key out, while the next row's 66 adds it beside page and size.
    r.push_back({s("management orders"), v([](auto c) { c->selectedTuoguanLiebiaoWithPage(3, 10, none); }),
                 s("member/query_manageplaneorder"), true, obj({{"page", 3}, {"pageSize", 10}})});
    r.push_back({s("management order"), v([](auto c) { c->selectedTuoguanLiebiaoWithPage(1, 0, 66); }),
                 s("member/query_manageplaneorder"), true, obj({{"page", 1}, {"pageSize", 20}, {"id", 66}})});
    r.push_back({s("time-share orders"), v([](auto c) { c->selectedTimeShareOederLiebiaoWithPage(1, 0); }),
                 s("member/query_fractionalownershiporder_list"), true, obj({{"page", 1}, {"pageSize", 20}})});

    // Product catalogues and product orders
    const QJsonObject first200 = obj({{"page", 1}, {"pageSize", 200}});
    // first200 is the body expected from every catalogue and member-list row whose call takes no
    // paging arguments.
    r.push_back({s("special-price legs"), v([](auto c) { c->selectedDiaojiProductList(); }),
                 s("ferry/query_ferryproduct_list"), false, first200});
    // "3人" is expected as passengerCount 3. The Undefined paid amount and the null remark add
    // nothing, and the price 9999.0 never appears in the body.
    r.push_back({s("special-price order, seats"),
                 v([=](auto c) { c->addDingjiWithContactName(s("张三"), phone, s("3人"), 71, 9999.0, none, QString(), false); }),
                 s("ferry/add_ferryOrder"), true,
                 obj({{"contactName", s("张三")}, {"contactCellPhone", phone}, {"passengerCount", 3}, {"isCharter", false},
                      {"productPublishInfoId", 71}})});
    // For a whole-aircraft order, the paid amount 500 and even an empty remark go out, and "12人"
    // becomes 12.
    r.push_back({s("special-price order, whole aircraft"),
                 v([=](auto c) { c->addDingjiWithContactName(s("张三"), phone, s("12人"), s("71"), 9999.0, 500, s(""), true); }),
                 s("ferry/add_ferryOrder"), true,
                 obj({{"contactName", s("张三")}, {"contactCellPhone", phone}, {"passengerCount", 12}, {"isCharter", true},
                      {"productPublishInfoId", s("71")}, {"paidAmount", 500}, {"remark", s("")}})});
    r.push_back({s("special-price order detail"), v([](auto c) { c->selectedDingjiDetailWith(12); }),
                 s("member/query_ferryorder"), true, obj({{"id", 12}})});
    r.push_back({s("time-share order detail"), v([](auto c) { c->selectedTimeShareOrderDetailWith(14); }),
                 s("member/query_fractionalownershiporder"), true, obj({{"id", 14}})});
    r.push_back({s("hour cards"), v([](auto c) { c->selectedXiaoshikaProductList(); }),
                 s("hourcard/query_hourcardproduct_list"), false, first200});
    // Here both the empty e-mail and the null company are left out.
    r.push_back({s("hour-card enquiry, no e-mail or company"),
                 v([=](auto c) { c->addXiaoshikaWithContactName(s("张三"), phone, s(""), 5, QString()); }),
                 s("hourcard/add_hourcardorder"), true,
                 obj({{"contactName", s("张三")}, {"contactCellPhone", phone}, {"productPublishInfoId", 5}})});
    // One expected body serves both the time-share and the aircraft-deal enquiry, whose calls take
    // company, id and e-mail in the same order.
    const QJsonObject fullEnquiry = obj({{"contactName", s("张三")}, {"contactCellPhone", phone}, {"productPublishInfoId", 6},
                                         {"email", s("z@example.com")}, {"custName", s("远航公司")}});
    r.push_back({s("time sharing"), v([](auto c) { c->selectedTimeShareProductList(); }),
                 s("fractionalownership/query_fractionalownershipproduct_list"), false, first200});
    r.push_back({s("time-share enquiry"),
                 v([=](auto c) { c->addTimeShareWithContactName(s("张三"), phone, s("远航公司"), 6, s("z@example.com")); }),
                 s("fractionalownership/add_fractionalownershiporder"), true, fullEnquiry});
    r.push_back({s("aircraft models"), v([](auto c) { c->selectedPlaneModelProductList(); }),
                 s("aircraftdeal/query_aircraftdealmodel_list"), false, first200});
    r.push_back({s("aircraft for sale"), v([](auto c) { c->selectedFeijijiaoyiProductListWithModelId(7); }),
                 s("aircraftdeal/query_aircraftdealproduct_list"), false,
                 obj({{"modelId", 7}, {"page", 1}, {"pageSize", 200}})});
    r.push_back({s("aircraft-deal enquiry"),
                 v([=](auto c) { c->addFeijijiaoyiWithContactName(s("张三"), phone, s("远航公司"), 6, s("z@example.com")); }),
                 s("aircraftdeal/add_aircraftdealorder"), true, fullEnquiry});
    // Following legs keeps only the two airport ids of each leg, with their JSON types; leg 2 has
    // no destination key.
    r.push_back({s("follow charter legs"), v([](auto c) { c->addBaojiCareLegsWithCarelegsList(charterLegs()); }),
                 s("charter/add_charter_carelegs"), true,
                 obj({{"carelegsList", QJsonArray{obj({{"takeOffAptId", s("12")}, {"destAptId", s("40")}}),
                                                  obj({{"takeOffAptId", 40}})}}})});
    r.push_back({s("follow special-price leg"), v([](auto c) { c->addDiaojiCareLegsWithProductPublishInfoId(s("71")); }),
                 s("ferry/add_ferry_carelegs"), true, obj({{"productPublishInfoId", s("71")}})});
    r.push_back({s("experience products"), v([](auto c) { c->selectedWanRenExperienceList(); }),
                 s("wrty/query_wrtyproduct_list"), false, first200});
    // The empty e-mail is left out, and qty comes from the last argument.
    r.push_back({s("experience sign-up, no e-mail"),
                 v([=](auto c) { c->addWanrentiyanWithContactName(s("张三"), phone, 5, s(""), 2); }), s("wrty/add_wrtyorder"),
                 true, obj({{"contactName", s("张三")}, {"contactCellPhone", phone}, {"productPublishInfoId", 5}, {"qty", 2}})});
    r.push_back({s("experience orders"), v([](auto c) { c->selectedWanrenLiebiaoWithPageNo(1, 10); }),
                 s("member/query_wrtyorder_list"), true, obj({{"page", 1}, {"pageSize", 10}})});
    r.push_back({s("experience order"), v([](auto c) { c->selectedWanrenOrderDetailWith(9); }),
                 s("member/query_wrtyorder"), true, obj({{"id", 9}})});
    // The offer id list expects no body at all, like home info.
    r.push_back({s("aircraft offer ids"), v([](auto c) { c->selectedFeijijiaoyiProductIDList(); }),
                 s("aircraftdeal/query_aircraftdealpublishid_list"), false, {}, B::None});

    // Mall, payment and member lists
    r.push_back({s("followed legs"), v([](auto c) { c->selectedCareLegs(); }), s("member/query_careLegs_list"), true,
                 first200});
    r.push_back({s("unfollow leg"), v([](auto c) { c->deleteCareLegWithLegid(s("L-5")); }), s("member/del_careLegs"), true,
                 obj({{"id", s("L-5")}})});
    r.push_back({s("feedback"), v([](auto c) { c->addFeedBackWithContent(s("很好用")); }), s("member/add_feedback"), true,
                 obj({{"content", s("很好用")}})});
    r.push_back({s("messages"), v([](auto c) { c->selectedMessageList(); }), s("member/query_message"), true, first200});
    // Kind 0 is expected as orderType 7, and the empty payer and null account and remark add no
    // keys; the final argument becomes paymentAmountUnit.
    r.push_back({s("record payment, kind 0"),
                 v([](auto c) { c->addWanrentiyanZhifuWithPage(880, 0, 1234.56, 2, 50, s(""), QString(), QString(), 1); }),
                 s("common/add_orderpaymentdetail"), true,
                 obj({{"id", 880}, {"orderType", 7}, {"paymentAmount", 1234.56}, {"paymentType", 2}, {"paymentMethod", 50},
                      {"paymentAmountUnit", 1}})});
    // Kind 8 goes out as 8, and every text given is sent.
    r.push_back({s("record payment, all texts"),
                 v([](auto c) { c->addWanrentiyanZhifuWithPage(881, 8, 10, 1, 50, s("张三"), s("acc"), s("备注"), 2); }),
                 s("common/add_orderpaymentdetail"), true,
                 obj({{"id", 881}, {"orderType", 8}, {"paymentAmount", 10}, {"paymentType", 1}, {"paymentMethod", 50},
                      {"paymentMan", s("张三")}, {"paymentAccount", s("acc")}, {"remark", s("备注")}, {"paymentAmountUnit", 2}})});
    // Here too, kind 0 is expected as type 7.
    r.push_back({s("payment records"), v([](auto c) { c->selectedWanrenzhifuWithPage(880, 0); }),
                 s("common/query_orderpaymentdetail_list"), true, obj({{"id", 880}, {"type", 7}})});
    r.push_back({s("payment check"), v([](auto c) { c->selectedWanrenzhifuYNWithPage(880, 7); }),
                 s("common/check_orderpayment"), true, obj({{"type", 7}, {"id", 880}})});
    // Filters of 0 are left out; the next row shows each non-zero filter under its own key.
    r.push_back({s("mall products, no filter"), v([](auto c) { c->selectedShenghuofangshiWithPage(1, 20, 0, 0, 0); }),
                 s("store/query_storeproduct_list"), false, obj({{"page", 1}, {"pageSize", 20}})});
    r.push_back({s("mall products, all filters"), v([](auto c) { c->selectedShenghuofangshiWithPage(1, 20, 4, 2, 3); }),
                 s("store/query_storeproduct_list"), false,
                 obj({{"page", 1}, {"pageSize", 20}, {"productPublishInfoId", 4}, {"productAttProductType", 2},
                      {"productFeature", 3}})});
    const QJsonArray oneLine{obj({{"productPublishInfoId", 5}, {"qty", 1}})};
    // Adding to the cart passes null contact texts and address 0, none of which appear; buying now
    // with address 3 sends addressId.
    r.push_back({s("add to cart"), v([=](auto c) { c->addShenghuofangshiWithContactName(QString(), QString(), oneLine, 2, 0); }),
                 s("store/add_storeorder"), true, obj({{"type", 2}, {"storeOrderDetail", oneLine}})});
    r.push_back({s("buy now"), v([=](auto c) { c->addShenghuofangshiWithContactName(s("张三"), phone, oneLine, 1, 3); }),
                 s("store/add_storeorder"), true,
                 obj({{"addressId", 3}, {"type", 1}, {"contactName", s("张三")}, {"contactCellPhone", phone},
                      {"storeOrderDetail", oneLine}})});
    r.push_back({s("cart"), v([](auto c) { c->selectedShoppingCartListWithPageNo(1, 20); }),
                 s("store/query_shopcart_list"), true, obj({{"page", 1}, {"pageSize", 20}})});
    r.push_back({s("cart, another page"), v([](auto c) { c->selectedShoppingCartListWithPageNo(2, 10); }),
                 s("store/query_shopcart_list"), true, obj({{"page", 2}, {"pageSize", 10}})});
    // A quantity of 0 is still sent, and the cart row id goes out under the key shopCardId.
    r.push_back({s("remove cart row"), v([](auto c) { c->selectedModifyShoppingCartWithQtyNo(0, 31, 2); }),
                 s("store/update_shopcart"), true, obj({{"type", 2}, {"shopCardId", 31}, {"qty", 0}})});
    // Address id 0 asks for the list and sends an empty object; a non-zero id is sent as id.
    r.push_back({s("addresses"), v([](auto c) { c->selectedViewMemberAddressWithQtyDizhiId(0); }),
                 s("member/query_address"), true, {}});
    r.push_back({s("one address"), v([](auto c) { c->selectedViewMemberAddressWithQtyDizhiId(4); }),
                 s("member/query_address"), true, obj({{"id", 4}})});
    // Id 0 with type 1 adds no id key; the province and county stay text and the city stays a
    // number, as given.
    r.push_back({s("save new address"),
                 v([](auto c) {
                     c->selectedModifyMemberAddressWithQtyDizhiId(0, 1, s("110000"), 110100, s("110105"), s("建国路1号"),
                                                                  s("李四"), s("13700000000"), true);
                 }),
                 s("member/update_address"), true,
                 obj({{"type", 1}, {"provinceId", s("110000")}, {"cityId", 110100}, {"countyId", s("110105")},
                      {"detailAddress", s("建国路1号")}, {"contactName", s("李四")}, {"contactCellPhone", s("13700000000")},
                      {"isDefault", true}})});
    // The arguments map in order to orderType, integral, type and orderId.
    r.push_back({s("points change"), v([](auto c) { c->selectedModifyMemberPointsWithOrderTypeNo(3, 100, 1, 55); }),
                 s("member/update_integral"), true, obj({{"orderType", 3}, {"type", 1}, {"integral", 100}, {"orderId", 55}})});
    r.push_back({s("points check"), v([](auto c) { c->selectedIntegralIsAvailableWithProductType(8); }),
                 s("common/check_integral"), true, obj({{"productType", 8}})});
    r.push_back({s("mall orders"), v([](auto c) { c->selectedShangChengLiebiaoWithPageNo(1, 0); }),
                 s("member/query_storeorder_list"), true, obj({{"page", 1}, {"pageSize", 20}})});
    r.push_back({s("mall order"), v([](auto c) { c->selectedShangChengOrderDetailWith(66); }),
                 s("member/query_storeorder"), true, obj({{"id", 66}})});
    // Order ids past 32 bits go out whole, as JSON integers.
    const qint64 bigId = 5'000'000'123;
    // 5'000'000'123 exceeds 2^32, so a 32-bit cut would send a different id; the expected body
    // holds the same qint64.
    r.push_back({s("mall order, 64-bit id"), v([=](auto c) { c->selectedShangChengOrderDetailWith(bigId); }),
                 s("member/query_storeorder"), true, obj({{"id", bigId}})});
    r.push_back({s("payment check, 64-bit id"), v([=](auto c) { c->selectedWanrenzhifuYNWithPage(bigId, 7); }),
                 s("common/check_orderpayment"), true, obj({{"type", 7}, {"id", bigId}})});
    // So do address ids, to the largest there is: 2^32 + 1 is not address 1.
    const qint64 bigAddress = 4'294'967'297;
    // The largest qint64 checks that no step narrows or rounds the address id on its way into the
    // body.
    const qint64 largest = std::numeric_limits<qint64>::max();
    r.push_back({s("one address, 64-bit id"), v([=](auto c) { c->selectedViewMemberAddressWithQtyDizhiId(bigAddress); }),
                 s("member/query_address"), true, obj({{"id", bigAddress}})});
    r.push_back({s("buy now, largest address id"),
                 v([=](auto c) { c->addShenghuofangshiWithContactName(s("张三"), phone, oneLine, 1, largest); }),
                 s("store/add_storeorder"), true,
                 obj({{"addressId", largest}, {"type", 1}, {"contactName", s("张三")}, {"contactCellPhone", phone},
                      {"storeOrderDetail", oneLine}})});
    // The change carries id 2^32+1 with type 2 and numeric region ids, and isDefault false is sent
    // rather than dropped.
    r.push_back({s("change address, 64-bit id"),
                 v([=](auto c) {
                     c->selectedModifyMemberAddressWithQtyDizhiId(bigAddress, 2, 110000, 110100, 110105, s("建国路1号"),
                                                                  s("李四"), s("13700000000"), false);
                 }),
                 s("member/update_address"), true,
                 obj({{"id", bigAddress}, {"type", 2}, {"provinceId", 110000}, {"cityId", 110100}, {"countyId", 110105},
                      {"detailAddress", s("建国路1号")}, {"contactName", s("李四")}, {"contactCellPhone", s("13700000000")},
                      {"isDefault", false}})});
    // A page and page size of 0 both leave their keys out, and the Undefined parent adds none; the
    // cities row sends all four.
    r.push_back({s("provinces"), v([](auto c) { c->selectedAdministrativeWithPage(0, 0, 1, none); }),
                 s("common/query_locationinfo"), false, obj({{"levelFlag", 1}})});
    r.push_back({s("cities"), v([](auto c) { c->selectedAdministrativeWithPage(1, 50, 2, s("110000")); }),
                 s("common/query_locationinfo"), false,
                 obj({{"pageSize", 50}, {"page", 1}, {"levelFlag", 2}, {"parentId", s("110000")}})});
    return r;
}

} // namespace

// The table is built on the first call and kept for the rest of the process; C++ runs that first
// initialisation once, even when several threads call at the same time.
const std::vector<ApiRow> &apiRows()
{
    static const std::vector<ApiRow> rows = buildRows();
    return rows;
}

// done is tested before the deadline, so a condition already met returns true even with a timeout
// of 0.
bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // Each pass handles events for at most 5 ms, then delivers pending deleteLater deletions
        // explicitly, then sleeps 200 microseconds so the loop does not spin.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::usleep(200);
    }
    return true;
}

void pump(int ms)
{
    // A condition that never holds turns this into a plain wait of ms milliseconds that keeps the
    // event loop running.
    waitUntil([] { return false; }, ms);
}

bool containsNull(const QJsonValue &value)
{
    // Only a JSON null counts, not Undefined. Objects and arrays are searched at every depth, so
    // {"a":[1,null]} gives true.
    if (value.isNull())
        return true;
    if (value.isObject()) {
        const QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            if (containsNull(it.value()))
                return true;
    }
    if (value.isArray()) {
        for (const QJsonValue &v : value.toArray())
            if (containsNull(v))
                return true;
    }
    return false;
}

} // namespace vqtest
