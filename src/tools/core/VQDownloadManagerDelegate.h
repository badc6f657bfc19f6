/*
 * Declares the reply callbacks that VQDownloadManager calls on whatever object is the delegate
 * when a reply arrives, most of them through a member-function pointer held in a row of its
 * operation table. Every default body is empty, so a receiver drops every reply it does not
 * override, with no sign that one came. The callbacks that take no reply carry a failure notice or
 * a message between screens, not server data.
 */
#pragma once

#include <QJsonObject>
#include <QString>

// Receives the replies of VQDownloadManager. Every method is optional: the defaults do
// nothing, and a receiver overrides only the callbacks of the requests it sends, so a reply
// meant for an earlier screen is silently dropped by the current one.
// Implementers must also derive from QObject (the client holds them through QPointer).
class VQDownloadManagerDelegate
{
public:
    // Virtual so that a receiver deleted through a pointer to this base still runs its own
    // destructor.
    virtual ~VQDownloadManagerDelegate() = default;

    // Answers member/check_register.
    virtual void weatherMembershipDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void sendVerificationCodeDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void registerAAcountDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    // Runs after the client's login side effect, so on resultCode 200 the push alias is already
    // set from the phone number when this is called.
    virtual void loginDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    // Called after the client has cleared the push alias, whatever the reply says.
    virtual void logOutDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void queryMembershipProfileDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void queryMembershipBasicInformationDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    // Answers every update variant, the type 6 password reset included, because both
    // member/update_member_basic rows of the table point here.
    virtual void updateMemberBasicInfomationDelagate(const QJsonObject &reply) { Q_UNUSED(reply) }
    // Answers manage/add_manageplaneorder.
    virtual void addPlaneHostingDelagate(const QJsonObject &reply) { Q_UNUSED(reply) }
    // Also gets the keyword of the request it answers.
    virtual void selectAirportInfomationDelagate(const QJsonObject &reply, const QString &keyWord) { Q_UNUSED(reply) Q_UNUSED(keyWord) }
    virtual void selectPlaneTypeDelagate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void addCharterPlaneDelagate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void selectedBaojiLiebiaoDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void selectedDiaojiLiebiaoDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void selectedXiaoshikaLiebiaoDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void selectedFeijijiaoyiLiebiaoDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void selectedTuoguanLiebiaoDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    // Answers ferry/query_ferryproduct_list.
    virtual void selectedDiaojiProductListDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void addDingjiDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void selectedXiaoshikaProductListDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void addXiaoshikaDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void selectedPlaneModelProductListDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void selectedFeijijiaoyiProductListDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void addFeijijiaoyiDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void selectedDingjiDetailDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void selectedBaojiOrderDetailDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void cancelOrderDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void selectedHourCardOrderDetailDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void selectedPlaneTradingOrderDetailDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    // Answers charter/add_charter_carelegs; addDiaojiCareLegsDelegate answers the ferry form.
    virtual void addBaojiCareLegsDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void addDiaojiCareLegsDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void selectedCareLegsDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void deleteCareLegDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void addFeedBackDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void selectedMessageListDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    // Answers common/query_legsquote.
    virtual void selectedCharterPlanePriceDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void deleteCanceledOrderDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    // Answers common/query_homeinfo, a request posted without a body.
    virtual void homeNodataLabelTextDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void selectedTimeShareProductListDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void addTimeShareDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void selectedTimeShareOederLiebiaoDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void selectedTimeShareOrderDetailDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void selectedAllOrderListDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void selectedEvaluateListDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void selectedEvaluateDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void addEvaluateDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    // Answers member/query_coupon_list, with whatever filters that request carried.
    virtual void selectedCouponListDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void selectedIntegralListDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    // Answers common/query_activityinfo; a network failure of it arrives at
    // selectedFoundListFailure instead, with no tip.
    virtual void selectedFoundListDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    // A network failure of common/query_activityinfo or common/query_homeicon_list (no tip is shown).
    virtual void selectedFoundListFailure() {}
    // Answers common/query_bizdatacurversion.
    virtual void queryHomepageDataVersionDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void enterBaojiOrderDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    // Answers common/query_homeicon_list; its network failure also goes to
    // selectedFoundListFailure, which takes no argument, so a receiver of both cannot tell which
    // of the two failed.
    virtual void selectedHomePageIconDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void selectedWanRenExperienceListDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void addWanrentiyanDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void selectedWanrenOrderDetailDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void selectedWanrenLiebiaoDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    // Answers common/query_orderpaymentdetail_list.
    virtual void selectedWanrenzhifuDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    // Answers common/check_orderpayment.
    virtual void selectedWanrenzhifuYNDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    // Answers common/add_orderpaymentdetail.
    virtual void addWanrentiyanZhiFuDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    // Answers common/query_locationinfo, for every level and parent asked for.
    virtual void selectedAdministrativeDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    // Answers store/query_storeproduct_list.
    virtual void selectedLifeStyleListDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    // Answers store/add_storeorder, for buying now and for adding to the cart alike.
    virtual void addShenghuofangshiOrderDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    // Answers store/query_shopcart_list, for the cart screen and the count badges alike.
    virtual void selectedShoppingCartListDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    // Answers store/update_shopcart.
    virtual void selectedModifyShoppingCartDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    // Answers both member/query_address and member/update_address.
    virtual void selectedViewMemberAddressDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    // Answers member/update_integral.
    virtual void selectedModifyMemberPointsDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    // Answers common/check_integral.
    virtual void selectedIntegralIsAvailableDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void selectedShangChengLiebiaoDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    virtual void selectedShangChengOrderDetailDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    // Answers aircraftdeal/query_aircraftdealpublishid_list, a request posted without a body.
    virtual void selectedFeijijiaoyiProductIDListDelegate(const QJsonObject &reply) { Q_UNUSED(reply) }
    // No request behind the next three: screens send them to each other.
    virtual void uploadTejiaDelegate() {}
    virtual void hideView() {}
    virtual void didCanceledOrderDelegate() {}
};
