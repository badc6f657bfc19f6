/*
 * Turns each public request method of VQDownloadManager into a JSON body and a row of the
 * operation table, then hands both to send(). kOperations, indexed by OpId through operation(),
 * gives each server action its path, whether it needs a session, the delegate callback its reply
 * goes to, what a network failure becomes, the side effect run before delivery and how many
 * records of an unpaged list are kept. The body helpers decide, key by key, whether a value goes
 * out or is left out, and the leg lists that screens build are rewritten into the server's field
 * names on the way out. Other arrays, such as aircraft models, evaluation items and store order
 * details, pass through as given.
 */
#include "VQDownloadManager.h"

#include "JsonText.h"
#include "Services.h"
#include "VQDownloadManagerOperation.h"

#include <QBuffer>
#include <QStringList>

#include <climits>
#include <iterator>

// The operation table and the 71 operations: each builds its body and hands it to send().

namespace {

// --- Body helpers: a key is sent with a value or left out, never as null. ---

void putGiven(QJsonObject &body, const QString &key, const QJsonValue &value)
{
    // Undefined and Null both count as absent; any other value, false, 0 and an empty string
    // included, is inserted as it is.
    if (!value.isNull() && !value.isUndefined())
        body.insert(key, value);
}

// Only a null QString is absent: QString() leaves the key out, while "" sends an empty string.
void putGiven(QJsonObject &body, const QString &key, const QString &text)
{
    if (!text.isNull())
        body.insert(key, text);
}

// isEmpty is true for a null QString and for "" alike, so both leave the key out.
void putNonEmpty(QJsonObject &body, const QString &key, const QString &text)
{
    if (!text.isEmpty())
        body.insert(key, text);
}

// Takes qint64 so that int and qint64 arguments both fit; only exactly 0 is absent, so a negative
// value still goes out.
void putNonZero(QJsonObject &body, const QString &key, qint64 value)
{
    if (value != 0)
        body.insert(key, value);
}

// Only 0 is replaced; a negative value passes through, so orDefault(-1, 20) gives -1.
int orDefault(int value, int whenZero)
{
    return value == 0 ? whenZero : value;
}

// Reads a decimal integer from the start of text, the way the count texts ("3人") were
// always read: leading blanks, an optional sign, digits; anything else ends it; 0 if none.
int leadingInt(const QString &text)
{
    qsizetype i = 0;
    // Blanks are whatever QChar::isSpace accepts, so tabs and other Unicode spaces are skipped
    // too.
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    // At most one sign is read: "+5" gives 5, while "--5" gives 0 because the second sign already
    // ends the digits.
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        negative = text.at(i++) == u'-';
    qint64 value = 0;
    // Only ASCII digits count and the first other character ends the number, so "3人" reads 3 and
    // "人3" reads 0.
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        value = value * 10 + (text.at(i).unicode() - u'0');
        // Accumulation stops once value passes INT_MAX + 1, so a long run of digits can never
        // overflow the qint64; INT_MAX + 1 itself must still be reachable so that "-2147483648"
        // can come out as INT_MIN.
        if (value > qint64(INT_MAX) + 1)
            break;
    }
    // Values out of range clamp instead of wrapping: "-99999999999" gives INT_MIN and
    // "99999999999" gives INT_MAX, while "-2147483648" is exactly INT_MIN.
    if (negative)
        return value > qint64(INT_MAX) ? INT_MIN : -int(value);
    return value > INT_MAX ? INT_MAX : int(value);
}

// "3人" -> 3: the count without its last character.
int passengerCount(const QJsonValue &countText)
{
    // A count sent as a JSON number, or any other non-string, gives 0 rather than its numeric
    // value.
    if (!countText.isString())
        return 0;
    // Exactly one trailing character is dropped, whatever it is, and nothing is dropped from an
    // empty string: "12人" becomes "12" and reads 12, but a bare "12" loses its last digit and
    // reads 1.
    return leadingInt(countText.toString().chopped(qMin<qsizetype>(1, countText.toString().size())));
}

// staTime "yyyy-MM-dd HH:mm": the date before the first blank, the time after it.
QStringList splitStaTime(const QJsonValue &staTime)
{
    // A missing or non-string staTime yields an empty list, so callers add neither a date nor a
    // time.
    if (!staTime.isString())
        return {};
    // Splits at every blank, not only the first. A string without a blank gives one element, and
    // "" gives one empty element, so the callers still send an empty date.
    return staTime.toString().split(u' ');
}

QJsonObject asObject(const QJsonValue &entry)
{
    // A non-object entry becomes an empty object, so a stray value in a leg list still yields an
    // output entry, one with no airport keys.
    return entry.isObject() ? entry.toObject() : QJsonObject();
}

// A record asked for by its server id.
QJsonObject byId(const QJsonValue &id)
{
    // An absent id yields {}, and the request still goes out without an id.
    QJsonObject body;
    putGiven(body, QStringLiteral("id"), id);
    return body;
}

// A page of a member list; page size 0 means the usual 20.
QJsonObject listPage(int page, int pageSize)
{
    // For example, listPage(2, 0) gives page 2 and pageSize 20; page goes out as given, 0
    // included.
    return {{QStringLiteral("page"), page}, {QStringLiteral("pageSize"), orDefault(pageSize, 20)}};
}

// A leg's airports as the server names them.
QJsonObject legAirports(const QJsonObject &leg)
{
    // Renames the screen's staAirId and desAirId to the server's takeOffAptId and destAptId,
    // keeping each id's JSON type; a missing airport leaves its key out.
    QJsonObject out;
    putGiven(out, QStringLiteral("takeOffAptId"), leg.value(QStringLiteral("staAirId")));
    putGiven(out, QStringLiteral("destAptId"), leg.value(QStringLiteral("desAirId")));
    return out;
}


using D = VQDownloadManagerDelegate;

// The index into kOperations: a new operation needs an enumerator here, before OpCount, and a row
// at the same position in the table.
enum OpId {
    CheckRegister, SendValidateCode, Register, Login, Logout, CouponList, IntegralList, MemberOverview,
    MemberBasic, UpdateMemberBasic, ResetPassword, PlaneTypes, AirportSearch, HomeInfo, DataVersion,
    HomeIcons, ActivityList, LegsQuote, ConfirmCharter, AddEvaluation, QueryEvaluation, EvaluationItems,
    AddManagePlane, AddCharter, AllOrders, CharterOrders, CharterOrder, HourCardOrder, AircraftDealOrder,
    CancelOrder, DeleteOrder, FerryOrders, HourCardOrders, AircraftDealOrders, ManagePlaneOrders,
    TimeShareOrders, FerryProducts, AddFerryOrder, FerryOrder, TimeShareOrder, HourCardProducts,
    AddHourCardOrder, TimeShareProducts, AddTimeShareOrder, AircraftModels, AircraftDealProducts,
    AddAircraftDealOrder, CharterCareLegs, FerryCareLegs, ExperienceProducts, AddExperienceOrder,
    ExperienceOrders, ExperienceOrder, AircraftDealPublishIds, CareLegs, DeleteCareLeg, Feedback, Messages,
    AddPayment, PaymentDetails, CheckPayment, StoreProducts, AddStoreOrder, ShopCart, UpdateShopCart,
    QueryAddress, UpdateAddress, UpdateIntegral, CheckIntegral, StoreOrders, StoreOrder, Regions,
    OpCount
};

// The table, in the order of OpId. Update type 6 (password reset) shares the action of the
// other updates but needs no session, hence two rows for member/update_member_basic.
constexpr VQDownloadManager::Operation kOperations[] = {
    {"member/check_register", false, &D::weatherMembershipDelegate},
    {"member/send_validatecode", false, &D::sendVerificationCodeDelegate},
    {"member/register", false, &D::registerAAcountDelegate},
    {"member/login", false, &D::loginDelegate, VQOnFailure::Tip, VQAfterReply::Login},
    {"member/logout", true, &D::logOutDelegate, VQOnFailure::Tip, VQAfterReply::Logout},
    {"member/query_coupon_list", true, &D::selectedCouponListDelegate},
    {"member/query_integral_list", true, &D::selectedIntegralListDelegate},
    {"member/query_member_overview", true, &D::queryMembershipProfileDelegate},
    {"member/query_member_basic", true, &D::queryMembershipBasicInformationDelegate},
    {"member/update_member_basic", true, &D::updateMemberBasicInfomationDelagate},
    {"member/update_member_basic", false, &D::updateMemberBasicInfomationDelagate},
    {"common/query_salesplanemdl_list", false, &D::selectPlaneTypeDelagate},
    {"common/query_apt_list", false, nullptr},
    {"common/query_homeinfo", false, &D::homeNodataLabelTextDelegate},
    {"common/query_bizdatacurversion", false, &D::queryHomepageDataVersionDelegate},
    {"common/query_homeicon_list", false, &D::selectedHomePageIconDelegate, VQOnFailure::FoundListFailure},
    {"common/query_activityinfo", false, &D::selectedFoundListDelegate, VQOnFailure::FoundListFailure},
    {"common/query_legsquote", false, &D::selectedCharterPlanePriceDelegate},
    {"charter/confirm_charterorder", true, &D::enterBaojiOrderDelegate},
    {"member/add_orderevaluation", true, &D::addEvaluateDelegate},
    {"member/query_evaluationitem", true, &D::selectedEvaluateDelegate},
    {"member/query_evaluationitem_list", true, &D::selectedEvaluateListDelegate},
    {"manage/add_manageplaneorder", true, &D::addPlaneHostingDelagate},
    {"charter/add_charterorder", true, &D::addCharterPlaneDelagate},
    {"member/query_order_list", true, &D::selectedAllOrderListDelegate},
    {"member/query_charterorder_list", true, &D::selectedBaojiLiebiaoDelegate},
    {"member/query_charterorder", true, &D::selectedBaojiOrderDetailDelegate},
    {"member/query_hourcardorder", true, &D::selectedHourCardOrderDetailDelegate},
    {"member/query_aircraftdealorder", true, &D::selectedPlaneTradingOrderDetailDelegate},
    {"member/cancel_order", true, &D::cancelOrderDelegate},
    {"member/del_order", true, &D::deleteCanceledOrderDelegate},
    {"member/query_ferryorder_list", true, &D::selectedDiaojiLiebiaoDelegate},
    {"member/query_hourcardorder_list", true, &D::selectedXiaoshikaLiebiaoDelegate},
    {"member/query_aircraftdealorder_list", true, &D::selectedFeijijiaoyiLiebiaoDelegate},
    {"member/query_manageplaneorder", true, &D::selectedTuoguanLiebiaoDelegate},
    {"member/query_fractionalownershiporder_list", true, &D::selectedTimeShareOederLiebiaoDelegate},
    {"ferry/query_ferryproduct_list", false, &D::selectedDiaojiProductListDelegate},
    {"ferry/add_ferryOrder", true, &D::addDingjiDelegate},
    {"member/query_ferryorder", true, &D::selectedDingjiDetailDelegate},
    {"member/query_fractionalownershiporder", true, &D::selectedTimeShareOrderDetailDelegate},
    {"hourcard/query_hourcardproduct_list", false, &D::selectedXiaoshikaProductListDelegate},
    {"hourcard/add_hourcardorder", true, &D::addXiaoshikaDelegate},
    {"fractionalownership/query_fractionalownershipproduct_list", false, &D::selectedTimeShareProductListDelegate},
    {"fractionalownership/add_fractionalownershiporder", true, &D::addTimeShareDelegate},
    {"aircraftdeal/query_aircraftdealmodel_list", false, &D::selectedPlaneModelProductListDelegate},
    {"aircraftdeal/query_aircraftdealproduct_list", false, &D::selectedFeijijiaoyiProductListDelegate},
    {"aircraftdeal/add_aircraftdealorder", true, &D::addFeijijiaoyiDelegate},
    {"charter/add_charter_carelegs", true, &D::addBaojiCareLegsDelegate},
    {"ferry/add_ferry_carelegs", true, &D::addDiaojiCareLegsDelegate},
    {"wrty/query_wrtyproduct_list", false, &D::selectedWanRenExperienceListDelegate},
    {"wrty/add_wrtyorder", true, &D::addWanrentiyanDelegate},
    {"member/query_wrtyorder_list", true, &D::selectedWanrenLiebiaoDelegate},
    {"member/query_wrtyorder", true, &D::selectedWanrenOrderDetailDelegate},
    {"aircraftdeal/query_aircraftdealpublishid_list", false, &D::selectedFeijijiaoyiProductIDListDelegate},
    {"member/query_careLegs_list", true, &D::selectedCareLegsDelegate},
    {"member/del_careLegs", true, &D::deleteCareLegDelegate},
    {"member/add_feedback", true, &D::addFeedBackDelegate},
    {"member/query_message", true, &D::selectedMessageListDelegate},
    {"common/add_orderpaymentdetail", true, &D::addWanrentiyanZhiFuDelegate},
    {"common/query_orderpaymentdetail_list", true, &D::selectedWanrenzhifuDelegate},
    {"common/check_orderpayment", true, &D::selectedWanrenzhifuYNDelegate},
    {"store/query_storeproduct_list", false, &D::selectedLifeStyleListDelegate},
    {"store/add_storeorder", true, &D::addShenghuofangshiOrderDelegate},
    {"store/query_shopcart_list", true, &D::selectedShoppingCartListDelegate},
    {"store/update_shopcart", true, &D::selectedModifyShoppingCartDelegate},
    {"member/query_address", true, &D::selectedViewMemberAddressDelegate, VQOnFailure::Tip, VQAfterReply::Nothing,
     VQDownloadManager::kAddressesKept},
    {"member/update_address", true, &D::selectedViewMemberAddressDelegate, VQOnFailure::Tip, VQAfterReply::Nothing,
     VQDownloadManager::kAddressesKept},
    {"member/update_integral", true, &D::selectedModifyMemberPointsDelegate},
    {"common/check_integral", true, &D::selectedIntegralIsAvailableDelegate},
    {"member/query_storeorder_list", true, &D::selectedShangChengLiebiaoDelegate},
    {"member/query_storeorder", true, &D::selectedShangChengOrderDetailDelegate},
    {"common/query_locationinfo", false, &D::selectedAdministrativeDelegate},
};
// The assertion catches a missing or extra row but not a row out of place; a shifted row would
// post to another path and deliver to another callback.
static_assert(std::size(kOperations) == OpCount, "one row per operation");

const VQDownloadManager::Operation &operation(OpId id)
{
    // No range check: every caller passes an OpId enumerator, and all of them lie below OpCount.
    return kOperations[id];
}
} // namespace

// --- Account and member profile ---

void VQDownloadManager::weatherMembershipWithCellPhoneNumber(const QString &cellPhone)
{
    // The phone number goes out as given; no format check is made before sending.
    send(operation(CheckRegister), {{QStringLiteral("cellPhone"), cellPhone}});
}

void VQDownloadManager::sendVerificationCodeWithCellPhoneNumber(const QString &cellPhone)
{
    send(operation(SendValidateCode), {{QStringLiteral("cellPhone"), cellPhone}});
}

void VQDownloadManager::registerAAcountWithCellPhone(const QString &cellPhone, const QString &password,
                                                     const QString &validateCode)
{
    send(operation(Register), {{QStringLiteral("cellPhone"), cellPhone},
                               {QStringLiteral("password"), password},
                               {QStringLiteral("validateCode"), validateCode}});
}

void VQDownloadManager::loginWithCellPhone(const QString &cellPhone, const QString &password)
{
    // The analytics event is recorded on every call, before send() runs.
    platform::Analytics::instance().event(QStringLiteral("login"));
    // cellPhone also travels as the context, which the login side effect reads when the reply
    // arrives.
    send(operation(Login), {{QStringLiteral("loginId"), cellPhone}, {QStringLiteral("password"), password}},
         Body::Object, cellPhone);
}

void VQDownloadManager::logOut()
{
    // Member-only row: without an accessToken nothing goes out, no reply comes, and so the push
    // alias is not cleared.
    send(operation(Logout), {});
}

void VQDownloadManager::selectedCouponListWithPageNo(int page, int pageSize, int type, const QJsonValue &couponType,
                                                     const QJsonValue &minAmount, const QJsonValue &currencyUnitId,
                                                     const QJsonValue &couponDetailId)
{
    QJsonObject body;
    // Each of the optional filters leaves its key out when it is Undefined or Null.
    putGiven(body, QStringLiteral("couponType"), couponType);
    putGiven(body, QStringLiteral("minUseAmount"), minAmount);
    // currencyUnitId is dropped for every type other than 3, even when it is given.
    if (type == 3)
        putGiven(body, QStringLiteral("currencyUnitId"), currencyUnitId);
    putGiven(body, QStringLiteral("couponDetailId"), couponDetailId);
    // page, type and pageSize always go out; only pageSize has a default, 20 for 0.
    body.insert(QStringLiteral("page"), page);
    body.insert(QStringLiteral("type"), type);
    body.insert(QStringLiteral("pageSize"), orDefault(pageSize, 20));
    send(operation(CouponList), body);
}

void VQDownloadManager::selectedIntegralListWithPageNo(int page, int pageSize)
{
    send(operation(IntegralList), listPage(page, pageSize));
}

void VQDownloadManager::queryMembershipProfile()
{
    send(operation(MemberOverview), {});
}

void VQDownloadManager::queryMembershipBasicInformation()
{
    send(operation(MemberBasic), {});
}

void VQDownloadManager::updateMemberBasicInfomationWithType(int type, const QString &name, const QString &cellPhone,
                                                            const QString &email, const QString &newPassword,
                                                            const QString &oldPassword, const QImage &image,
                                                            const QString &validateCode)
{
    QJsonObject body;
    switch (type) {
    case 1:
        // A null image sends only the type, with no imgCode at all.
        if (!image.isNull()) {
            QByteArray jpeg;
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            // Quality 10 of 100 gives a small upload at the cost of detail; if saving fails, the
            // buffer stays empty and imgCode goes out as an empty string.
            image.save(&buffer, "JPEG", 10);
            // Base64 text is plain ASCII, so fromLatin1 converts it without loss.
            body.insert(QStringLiteral("imgCode"), QString::fromLatin1(jpeg.toBase64()));
        }
        break;
    case 2:
        putGiven(body, QStringLiteral("name"), name);
        break;
    case 3:
        putGiven(body, QStringLiteral("cellPhone"), cellPhone);
        putGiven(body, QStringLiteral("validateCode"), validateCode);
        break;
    case 4:
        putGiven(body, QStringLiteral("email"), email);
        break;
    case 5:
        putGiven(body, QStringLiteral("pwd"), newPassword);
        putGiven(body, QStringLiteral("oldPwd"), oldPassword);
        break;
    case 6:
        // The reset variant names the member by cellPhone and validateCode instead of oldPwd, and
        // its table row needs no session.
        putGiven(body, QStringLiteral("cellPhone"), cellPhone);
        putGiven(body, QStringLiteral("pwd"), newPassword);
        putGiven(body, QStringLiteral("validateCode"), validateCode);
        break;
    default:
        // Unknown variants are dropped without a word; a private client still goes away.
        operationDone();
        return;
    }
    // type is added after the switch so every accepted variant sends it; type 6 then picks the row
    // that needs no accessToken.
    body.insert(QStringLiteral("type"), type);
    send(operation(type == 6 ? ResetPassword : UpdateMemberBasic), body);
}

// --- Home and reference data ---

void VQDownloadManager::selectPlaneTypeWithPageNo(int page, int pageSize)
{
    // pageSize goes out as given here; 0 is not replaced by 20.
    send(operation(PlaneTypes), {{QStringLiteral("page"), page}, {QStringLiteral("pageSize"), pageSize}});
}

void VQDownloadManager::selectAirportInfomationWithKeyword(const QString &keyword, int page, int pageSize)
{
    // The keyword is both sent and passed as context, which is how the airport callback gets it
    // back; the table row holds no callback for this reason.
    send(operation(AirportSearch),
         {{QStringLiteral("keyword"), keyword}, {QStringLiteral("page"), page}, {QStringLiteral("pageSize"), pageSize}},
         Body::Object, keyword);
}

void VQDownloadManager::homeNodataLabelText()
{
    // Body::None posts no body at all, unlike the {} sent with Body::EmptyObject.
    send(operation(HomeInfo), {}, Body::None);
}

void VQDownloadManager::queryHomepageDataVersion()
{
    send(operation(DataVersion), {}, Body::EmptyObject);
}

void VQDownloadManager::selectedHomePageIcon()
{
    send(operation(HomeIcons), {}, Body::EmptyObject);
}

void VQDownloadManager::selectedFoundListWithPageNo(int page, int pageSize, bool isHome)
{
    // isHome goes out as a JSON boolean; page is sent as given and pageSize defaults to 20.
    send(operation(ActivityList), {{QStringLiteral("page"), page},
                                   {QStringLiteral("isHome"), isHome},
                                   {QStringLiteral("pageSize"), orDefault(pageSize, 20)}});
}

void VQDownloadManager::selectedCharterPlanePriceWithSalesPlaneMdlIds(const QJsonArray &salesPlaneMdlList,
                                                                      const QJsonArray &legList)
{
    // jsonText turns each id into text; joined with "," they make one string, and that string is
    // empty when no record has a usable id.
    QStringList ids;
    for (const QJsonValue &record : salesPlaneMdlList) {
        const QJsonValue id = asObject(record).value(QStringLiteral("salesPlaneMdlId"));
        // A record without an id adds nothing to the list; nor does a boolean, which is no id.
        if (!id.isUndefined() && !id.isNull() && !id.isBool())
            ids.append(jsonText(id));
    }
    QJsonArray legs;
    for (const QJsonValue &entry : legList) {
        const QJsonObject leg = asObject(entry);
        QJsonObject out = legAirports(leg);
        // Only the date part of staTime goes out, as fltDate; the time after the blank is not sent
        // with a quote.
        const QStringList staTime = splitStaTime(leg.value(QStringLiteral("staTime")));
        if (!staTime.isEmpty())
            out.insert(QStringLiteral("fltDate"), staTime.at(0));
        // Every entry yields a leg, even one with no airports and no date, so legs keeps the
        // length of legList.
        legs.append(out);
    }
    // currencyUnitId is always 1 here, as in the charter order; neither operation takes a currency
    // from the caller.
    send(operation(LegsQuote), {{QStringLiteral("salesPlaneMdlIds"), ids.join(u',')},
                                {QStringLiteral("legs"), legs},
                                {QStringLiteral("currencyUnitId"), 1}});
}

// --- Charter, evaluation and orders ---

void VQDownloadManager::enterBaojiOrderWithOrderId(const QJsonValue &orderId, const QJsonValue &couponId,
                                                   double transactionAmount)
{
    QJsonObject body;
    // id and couponDetailId each go out only when given; transactionAmount is always sent, as a
    // double.
    putGiven(body, QStringLiteral("id"), orderId);
    putGiven(body, QStringLiteral("couponDetailId"), couponId);
    body.insert(QStringLiteral("transactionAmount"), transactionAmount);
    send(operation(ConfirmCharter), body);
}

void VQDownloadManager::addEvaluateWithType(int type, const QJsonValue &orderId, const QString &content,
                                            int satisfaction, const QJsonArray &evaluationItemList)
{
    // type and satisfaction are always sent, as integers.
    QJsonObject body{{QStringLiteral("type"), type}};
    putGiven(body, QStringLiteral("orderId"), orderId);
    body.insert(QStringLiteral("satisfaction"), satisfaction);
    // content goes out even when empty or null.
    body.insert(QStringLiteral("content"), content);
    // An empty item list leaves the key out rather than sending [].
    if (!evaluationItemList.isEmpty())
        body.insert(QStringLiteral("evaluationItemList"), evaluationItemList);
    send(operation(AddEvaluation), body);
}

void VQDownloadManager::selectedEvaluateWithType(int type, const QJsonValue &orderId)
{
    QJsonObject body{{QStringLiteral("type"), type}};
    putGiven(body, QStringLiteral("orderId"), orderId);
    send(operation(QueryEvaluation), body);
}

void VQDownloadManager::selectedEvaluateListWithType(int type)
{
    send(operation(EvaluationItems), {{QStringLiteral("type"), type}});
}

bool VQDownloadManager::addPlaneHostingWithCustormName(const QString &custName, const QString &contactName,
                                                       const QString &contactCellPhone, const QString &email,
                                                       const QString &planeMdlName, const QString &managedDate)
{
    // The result is send()'s own: false when the request was refused for want of a session, so the
    // screen knows no reply will follow. All six texts go out as given.
    return send(operation(AddManagePlane), {{QStringLiteral("custName"), custName},
                                            {QStringLiteral("contactName"), contactName},
                                            {QStringLiteral("contactCellPhone"), contactCellPhone},
                                            {QStringLiteral("email"), email},
                                            {QStringLiteral("planeMdlName"), planeMdlName},
                                            {QStringLiteral("managedDate"), managedDate}});
}

bool VQDownloadManager::addCharterPlaneWithContactName(const QString &contactName, const QString &contactCellPhone,
                                                       const QJsonArray &salesPlaneMdlList, const QJsonArray &legList,
                                                       const QString &remark, const QJsonValue &couponDetailId)
{
    QJsonArray legs;
    for (const QJsonValue &entry : legList) {
        const QJsonObject leg = asObject(entry);
        QJsonObject out = legAirports(leg);
        const QStringList staTime = splitStaTime(leg.value(QStringLiteral("staTime")));
        // The part before the first blank goes out as takeOffDate and the part after it as
        // takeOffTime; any further parts of staTime are ignored.
        if (staTime.size() > 0)
            out.insert(QStringLiteral("takeOffDate"), staTime.at(0));
        if (staTime.size() > 1)
            out.insert(QStringLiteral("takeOffTime"), staTime.at(1));
        // peopleNum must be a count text such as "3人"; a numeric peopleNum sends 0 passengers.
        out.insert(QStringLiteral("passengerCount"), passengerCount(leg.value(QStringLiteral("peopleNum"))));
        legs.append(out);
    }
    QJsonObject body{{QStringLiteral("contactName"), contactName},
                     {QStringLiteral("contactCellPhone"), contactCellPhone},
                     {QStringLiteral("salesPlaneMdlList"), salesPlaneMdlList},
                     {QStringLiteral("currencyUnitId"), 1},
                     {QStringLiteral("legsList"), legs}};
    // Unlike the ferry order, remark is left out both when null and when "".
    putNonEmpty(body, QStringLiteral("remark"), remark);
    putGiven(body, QStringLiteral("couponDetailId"), couponDetailId);
    // Returns whether the order went out, so the screen can tell a refusal from a pending reply.
    return send(operation(AddCharter), body);
}

void VQDownloadManager::selectedAllOrderList()
{
    // Fixed at page 1 of 20; a caller cannot ask for any other page of this list.
    send(operation(AllOrders), {{QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 20}});
}

void VQDownloadManager::selectedBaojiLiebiaoWithPageNo(int page, int pageSize)
{
    send(operation(CharterOrders), listPage(page, pageSize));
}

void VQDownloadManager::selectedBaojiOrderDetailWith(const QJsonValue &orderId)
{
    send(operation(CharterOrder), byId(orderId));
}

void VQDownloadManager::selectedHourCardOrderDetailWith(const QJsonValue &orderId)
{
    send(operation(HourCardOrder), byId(orderId));
}

void VQDownloadManager::selectedPlaneTradingOrderDetailWith(const QJsonValue &orderId)
{
    send(operation(AircraftDealOrder), byId(orderId));
}

void VQDownloadManager::cancelOrderWith(const QJsonValue &orderId, int type)
{
    // byId comes first, so an absent order id still sends type and cancelType.
    QJsonObject body = byId(orderId);
    body.insert(QStringLiteral("type"), type);
    body.insert(QStringLiteral("cancelType"), 10);
    send(operation(CancelOrder), body);
}

void VQDownloadManager::deleteCanceledOrderWith(const QJsonValue &orderId, int type)
{
    // As with cancellation, an absent id still sends the type.
    QJsonObject body = byId(orderId);
    body.insert(QStringLiteral("type"), type);
    send(operation(DeleteOrder), body);
}

void VQDownloadManager::selectedDiaojiLiebiaoWithPage(int page, int pageSize)
{
    send(operation(FerryOrders), listPage(page, pageSize));
}

void VQDownloadManager::selectedXiaoshikaLiebiaoWithPage(int page, int pageSize)
{
    send(operation(HourCardOrders), listPage(page, pageSize));
}

void VQDownloadManager::selectedFeijijiaoyiLiebiaoWithPage(int page, int pageSize)
{
    send(operation(AircraftDealOrders), listPage(page, pageSize));
}

void VQDownloadManager::selectedTuoguanLiebiaoWithPage(int page, int pageSize, const QJsonValue &orderId)
{
    // listPage comes first; the id joins the page keys only when it is given.
    QJsonObject body = listPage(page, pageSize);
    putGiven(body, QStringLiteral("id"), orderId);
    send(operation(ManagePlaneOrders), body);
}

void VQDownloadManager::selectedTimeShareOederLiebiaoWithPage(int page, int pageSize)
{
    send(operation(TimeShareOrders), listPage(page, pageSize));
}

// --- Product catalogues and product orders ---

namespace {
// Built once at static initialisation; send() takes its body by value, so each call gets its own
// copy and the shared object is never changed.
const QJsonObject kFirstPageOf200{{QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 200}};

// The body shared by the hour-card, time-sharing and aircraft-deal enquiries.
QJsonObject enquiryBody(const QString &contactName, const QString &contactCellPhone, const QString &custName,
                        const QJsonValue &productPublishInfoId, const QString &email)
{
    // contactName and contactCellPhone always go out; email and custName drop out when empty, and
    // productPublishInfoId when Undefined or Null.
    QJsonObject body{{QStringLiteral("contactName"), contactName}, {QStringLiteral("contactCellPhone"), contactCellPhone}};
    putGiven(body, QStringLiteral("productPublishInfoId"), productPublishInfoId);
    putNonEmpty(body, QStringLiteral("email"), email);
    putNonEmpty(body, QStringLiteral("custName"), custName);
    return body;
}
} // namespace

void VQDownloadManager::selectedDiaojiProductList()
{
    send(operation(FerryProducts), kFirstPageOf200);
}

void VQDownloadManager::addDingjiWithContactName(const QString &contactName, const QString &contactCellPhone,
                                                 const QString &passengerCountText,
                                                 const QJsonValue &productPublishInfoId, const QJsonValue &basicPrice,
                                                 const QJsonValue &paidAmount, const QString &remark, bool isCharterAll)
{
    // passengerCountText is read like a leg's peopleNum: its last character is dropped first, so
    // "3人" gives 3 and an empty text gives 0.
    Q_UNUSED(basicPrice) // the server prices the order itself
    QJsonObject body{{QStringLiteral("contactName"), contactName},
                     {QStringLiteral("contactCellPhone"), contactCellPhone},
                     {QStringLiteral("passengerCount"), passengerCount(passengerCountText)},
                     {QStringLiteral("isCharter"), isCharterAll}};
    putGiven(body, QStringLiteral("productPublishInfoId"), productPublishInfoId);
    putGiven(body, QStringLiteral("paidAmount"), paidAmount);
    // Unlike the charter order, remark goes out even as ""; only a null QString leaves it out.
    putGiven(body, QStringLiteral("remark"), remark);
    send(operation(AddFerryOrder), body);
}

void VQDownloadManager::selectedDingjiDetailWith(const QJsonValue &orderId)
{
    send(operation(FerryOrder), byId(orderId));
}

void VQDownloadManager::selectedTimeShareOrderDetailWith(const QJsonValue &orderId)
{
    send(operation(TimeShareOrder), byId(orderId));
}

void VQDownloadManager::selectedXiaoshikaProductList()
{
    send(operation(HourCardProducts), kFirstPageOf200);
}

void VQDownloadManager::addXiaoshikaWithContactName(const QString &contactName, const QString &contactCellPhone,
                                                    const QString &custName, const QJsonValue &productPublishInfoId,
                                                    const QString &email)
{
    send(operation(AddHourCardOrder), enquiryBody(contactName, contactCellPhone, custName, productPublishInfoId, email));
}

void VQDownloadManager::selectedTimeShareProductList()
{
    send(operation(TimeShareProducts), kFirstPageOf200);
}

void VQDownloadManager::addTimeShareWithContactName(const QString &contactName, const QString &contactCellPhone,
                                                    const QString &custName, const QJsonValue &productPublishInfoId,
                                                    const QString &email)
{
    send(operation(AddTimeShareOrder), enquiryBody(contactName, contactCellPhone, custName, productPublishInfoId, email));
}

void VQDownloadManager::selectedPlaneModelProductList()
{
    send(operation(AircraftModels), kFirstPageOf200);
}

void VQDownloadManager::selectedFeijijiaoyiProductListWithModelId(int modelId)
{
    // modelId is always sent, 0 included, along with the fixed page 1 of 200.
    send(operation(AircraftDealProducts),
         {{QStringLiteral("modelId"), modelId}, {QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 200}});
}

void VQDownloadManager::addFeijijiaoyiWithContactName(const QString &contactName, const QString &contactCellPhone,
                                                      const QString &custName, const QJsonValue &productPublishInfoId,
                                                      const QString &email)
{
    send(operation(AddAircraftDealOrder),
         enquiryBody(contactName, contactCellPhone, custName, productPublishInfoId, email));
}

void VQDownloadManager::addBaojiCareLegsWithCarelegsList(const QJsonArray &legList)
{
    QJsonArray careLegs;
    // Each care leg carries only its two airports; staTime and peopleNum are not sent.
    for (const QJsonValue &entry : legList)
        careLegs.append(legAirports(asObject(entry)));
    send(operation(CharterCareLegs), {{QStringLiteral("carelegsList"), careLegs}});
}

void VQDownloadManager::addDiaojiCareLegsWithProductPublishInfoId(const QJsonValue &productPublishInfoId)
{
    QJsonObject body;
    // An absent id sends {} as the body.
    putGiven(body, QStringLiteral("productPublishInfoId"), productPublishInfoId);
    send(operation(FerryCareLegs), body);
}

void VQDownloadManager::selectedWanRenExperienceList()
{
    send(operation(ExperienceProducts), kFirstPageOf200);
}

void VQDownloadManager::addWanrentiyanWithContactName(const QString &contactName, const QString &contactCellPhone,
                                                      const QJsonValue &productPublishInfoId, const QString &email,
                                                      const QJsonValue &qty)
{
    QJsonObject body{{QStringLiteral("contactName"), contactName}, {QStringLiteral("contactCellPhone"), contactCellPhone}};
    putGiven(body, QStringLiteral("productPublishInfoId"), productPublishInfoId);
    // email drops out when empty, qty when Undefined or Null.
    putNonEmpty(body, QStringLiteral("email"), email);
    putGiven(body, QStringLiteral("qty"), qty);
    send(operation(AddExperienceOrder), body);
}

void VQDownloadManager::selectedWanrenLiebiaoWithPageNo(int page, int pageSize)
{
    send(operation(ExperienceOrders), listPage(page, pageSize));
}

void VQDownloadManager::selectedWanrenOrderDetailWith(const QJsonValue &orderId)
{
    send(operation(ExperienceOrder), byId(orderId));
}

void VQDownloadManager::selectedFeijijiaoyiProductIDList()
{
    // Posted without any body, like common/query_homeinfo.
    send(operation(AircraftDealPublishIds), {}, Body::None);
}

// --- Mall, payment and member lists ---

void VQDownloadManager::selectedCareLegs()
{
    send(operation(CareLegs), kFirstPageOf200);
}

void VQDownloadManager::deleteCareLegWithLegid(const QJsonValue &legId)
{
    send(operation(DeleteCareLeg), byId(legId));
}

void VQDownloadManager::addFeedBackWithContent(const QString &content)
{
    send(operation(Feedback), {{QStringLiteral("content"), content}});
}

void VQDownloadManager::selectedMessageList()
{
    send(operation(Messages), kFirstPageOf200);
}

void VQDownloadManager::addWanrentiyanZhifuWithPage(qint64 orderId, int orderKind, double paymentAmount, int paymentType,
                                                     int paymentMethod, const QString &paymentMan,
                                                     const QString &paymentAccount, const QString &remark,
                                                     int paymentAmountUnit)
{
    // orderKind 0 becomes 7 here and in both payment queries; paymentAmount goes out as a double,
    // the id and the kinds as integers.
    QJsonObject body{{QStringLiteral("id"), orderId},
                     {QStringLiteral("orderType"), orDefault(orderKind, 7)},
                     {QStringLiteral("paymentAmount"), paymentAmount},
                     {QStringLiteral("paymentType"), paymentType},
                     {QStringLiteral("paymentMethod"), paymentMethod}};
    putNonEmpty(body, QStringLiteral("paymentMan"), paymentMan);
    putNonEmpty(body, QStringLiteral("paymentAccount"), paymentAccount);
    putNonEmpty(body, QStringLiteral("remark"), remark);
    // paymentAmountUnit is always sent, 0 included.
    body.insert(QStringLiteral("paymentAmountUnit"), paymentAmountUnit);
    send(operation(AddPayment), body);
}

void VQDownloadManager::selectedWanrenzhifuWithPage(qint64 orderId, int orderKind)
{
    // The same order id and kind as the payment record, but the kind travels under the key type
    // instead of orderType.
    send(operation(PaymentDetails), {{QStringLiteral("id"), orderId}, {QStringLiteral("type"), orDefault(orderKind, 7)}});
}

void VQDownloadManager::selectedWanrenzhifuYNWithPage(qint64 orderId, int orderKind)
{
    send(operation(CheckPayment), {{QStringLiteral("type"), orDefault(orderKind, 7)}, {QStringLiteral("id"), orderId}});
}

void VQDownloadManager::selectedShenghuofangshiWithPage(int page, int pageSize, qint64 productPublishInfoId,
                                                        int productAttProductType, int productFeature)
{
    // page and pageSize go out as given; no default replaces 0 here.
    QJsonObject body{{QStringLiteral("page"), page}, {QStringLiteral("pageSize"), pageSize}};
    // The same rule as putNonZero, written out for the qint64 id.
    if (productPublishInfoId != 0)
        body.insert(QStringLiteral("productPublishInfoId"), productPublishInfoId);
    putNonZero(body, QStringLiteral("productAttProductType"), productAttProductType);
    putNonZero(body, QStringLiteral("productFeature"), productFeature);
    send(operation(StoreProducts), body);
}

void VQDownloadManager::addShenghuofangshiWithContactName(const QString &contactName, const QString &contactCellPhone,
                                                          const QJsonArray &storeOrderDetail, int type, qint64 addressId)
{
    QJsonObject body;
    // addressId 0 leaves the key out; type is always sent.
    putNonZero(body, QStringLiteral("addressId"), addressId);
    body.insert(QStringLiteral("type"), type);
    putGiven(body, QStringLiteral("contactName"), contactName);
    putGiven(body, QStringLiteral("contactCellPhone"), contactCellPhone);
    // storeOrderDetail always goes out, an empty array included.
    body.insert(QStringLiteral("storeOrderDetail"), storeOrderDetail);
    send(operation(AddStoreOrder), body);
}

void VQDownloadManager::selectedShoppingCartListWithPageNo(int page, int pageSize)
{
    // Sent exactly as given; the cart and the badges pass page 1 and size 20 themselves.
    send(operation(ShopCart), {{QStringLiteral("page"), page}, {QStringLiteral("pageSize"), pageSize}});
}

void VQDownloadManager::selectedModifyShoppingCartWithQtyNo(qint64 qty, qint64 shopCardId, int type)
{
    send(operation(UpdateShopCart),
         {{QStringLiteral("type"), type}, {QStringLiteral("shopCardId"), shopCardId}, {QStringLiteral("qty"), qty}});
}

void VQDownloadManager::selectedViewMemberAddressWithQtyDizhiId(qint64 addressId)
{
    QJsonObject body;
    // addressId 0 sends {}; the list in the reply is cut to kAddressesKept by the row's listLimit.
    putNonZero(body, QStringLiteral("id"), addressId);
    send(operation(QueryAddress), body);
}

void VQDownloadManager::selectedModifyMemberAddressWithQtyDizhiId(qint64 addressId, int type, const QJsonValue &provinceId,
                                                                  const QJsonValue &cityId, const QJsonValue &countyId,
                                                                  const QString &detailAddress,
                                                                  const QString &contactName,
                                                                  const QString &contactCellPhone, bool isDefault)
{
    QJsonObject body;
    // id 0 leaves the key out; the text fields and isDefault always go out, and the reply reaches
    // the same callback as the address query.
    putNonZero(body, QStringLiteral("id"), addressId);
    body.insert(QStringLiteral("type"), type);
    putGiven(body, QStringLiteral("provinceId"), provinceId);
    putGiven(body, QStringLiteral("cityId"), cityId);
    putGiven(body, QStringLiteral("countyId"), countyId);
    body.insert(QStringLiteral("detailAddress"), detailAddress);
    body.insert(QStringLiteral("contactName"), contactName);
    body.insert(QStringLiteral("contactCellPhone"), contactCellPhone);
    body.insert(QStringLiteral("isDefault"), isDefault);
    send(operation(UpdateAddress), body);
}

void VQDownloadManager::selectedModifyMemberPointsWithOrderTypeNo(int orderType, int integral, int type, qint64 orderId)
{
    // All four integers always go out, 0 included.
    send(operation(UpdateIntegral), {{QStringLiteral("orderType"), orderType},
                                     {QStringLiteral("type"), type},
                                     {QStringLiteral("integral"), integral},
                                     {QStringLiteral("orderId"), orderId}});
}

void VQDownloadManager::selectedIntegralIsAvailableWithProductType(int productType)
{
    send(operation(CheckIntegral), {{QStringLiteral("productType"), productType}});
}

void VQDownloadManager::selectedShangChengLiebiaoWithPageNo(int page, int pageSize)
{
    send(operation(StoreOrders), listPage(page, pageSize));
}

void VQDownloadManager::selectedShangChengOrderDetailWith(qint64 orderId)
{
    send(operation(StoreOrder), {{QStringLiteral("id"), orderId}});
}

void VQDownloadManager::selectedAdministrativeWithPage(int page, int pageSize, int levelFlag, const QJsonValue &parentId)
{
    QJsonObject body;
    // Both paging keys drop out when 0, so passing 0 for both sends no paging at all; levelFlag
    // always goes out, and parentId only when given.
    putNonZero(body, QStringLiteral("pageSize"), pageSize);
    putNonZero(body, QStringLiteral("page"), page);
    body.insert(QStringLiteral("levelFlag"), levelFlag);
    putGiven(body, QStringLiteral("parentId"), parentId);
    send(operation(Regions), body);
}
