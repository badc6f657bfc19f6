#pragma once

#include "WeakDelegate.h"

#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

class JsonStringBound;
class QNetworkReply;
class VQDownloadManagerDelegate;

// The one client through which every screen talks to the operator server.
//
// Each operation posts one JSON object to apiBaseURL + "/tq.intg.vq.app/" + path and hands
// the parsed reply, unchanged, to the callback of whatever object is the delegate when the
// reply arrives. So a screen calls setDelegate(this) right before each request and, in its
// destructor, clears the delegate if it still points to it. Network failures become a tip
// (or selectedFoundListFailure for the two home data requests); nothing is retried, and a
// redirect is a failure like any other (nothing, the access token least of all, goes to
// another address).
//
// Every request sent gets a number. The client announces the end of each request
// (requestEnded, after its reply was delivered or dropped, or after its failure was shown),
// and while a reply is being delivered currentRequestId() names the request it answers. The
// routing above stays as it is; VQPendingGuard builds a screen's "one request at a time" on this.
//
// A request under way is waited for until the one waiting goes away: its pending guard, or the
// delegate (cleared, or destroyed). Once nobody waits for any request under way, the loading
// display comes down (platform::Tips::endLoading): the answer it stands for reaches no screen.
//
// Argument conventions:
// - "Absent" for an optional QJsonValue is Undefined or Null (nothing is ever sent as null);
//   for an optional QString it is a null QString (QString()), while "" counts as given
//   unless the comment says "non-empty"; for an optional int it is 0.
// - Ids taken from server records are QJsonValue and go back in the JSON type they came in.
// - Member-only operations (marked [member]) need the session's accessToken; without it they
//   show "您还没有登录，请先登录！", send nothing and call nothing.
class VQDownloadManager final : public QObject
{
    Q_OBJECT
public:
    // The process-wide client; every screen but the home page uses it.
    static VQDownloadManager *sharedDownloadManager();
    // A private client (the home page's, one per request). It deletes itself once the first
    // operation called on it has been handled (reply, failure, or refused without sending).
    // A private client on which no operation is ever called is the caller's to delete.
    static VQDownloadManager *newPrivateClient();
    // Opens the connection to the operator's server ahead of the first request (nothing is
    // sent), so that the first screen's requests do not wait for it.
    static void openConnectionAhead();

    ~VQDownloadManager() override;

    // Non-owning; the object must also be a QObject and reads as nullptr once destroyed.
    void setDelegate(VQDownloadManagerDelegate *delegate);
    VQDownloadManagerDelegate *delegate() const;

    // The number of the last request this client sent (1, 2, ... in the order they go out);
    // 0 before its first. A request refused before sending (no access token) gets no number.
    quint64 lastRequestId() const { return m_lastRequestId; }
    // While this client handles a reply or failure (inside a callback or the failure path),
    // the number of the request it answers; else 0.
    quint64 currentRequestId() const { return m_currentRequestId; }
    // The one waiting for these requests went away (a pending guard): their answers reach
    // nobody. Numbers of requests that already ended (or are being answered) count for nothing.
    void abandon(const QSet<quint64> &requestIds);

    // --- Account and member profile ---
    // member/check_register
    void weatherMembershipWithCellPhoneNumber(const QString &cellPhone);
    // member/send_validatecode
    void sendVerificationCodeWithCellPhoneNumber(const QString &cellPhone);
    // member/register
    void registerAAcountWithCellPhone(const QString &cellPhone, const QString &password,
                                      const QString &validateCode);
    // member/login; cellPhone goes out as loginId and becomes the push alias on resultCode 200
    void loginWithCellPhone(const QString &cellPhone, const QString &password);
    // member/logout [member]; every reply clears the push alias
    void logOut();
    // member/query_coupon_list [member]; the four QJsonValues are optional; currencyUnitId
    // only goes out with type 3; pageSize 0 sends 20
    void selectedCouponListWithPageNo(int page, int pageSize, int type, const QJsonValue &couponType,
                                      const QJsonValue &minAmount, const QJsonValue &currencyUnitId,
                                      const QJsonValue &couponDetailId);
    // member/query_integral_list [member]; pageSize 0 sends 20
    void selectedIntegralListWithPageNo(int page, int pageSize);
    // member/query_member_overview [member]
    void queryMembershipProfile();
    // member/query_member_basic [member]
    void queryMembershipBasicInformation();
    // member/update_member_basic [member except type 6]; type 1..6 (else nothing happens);
    // only the arguments of the variant are sent, each when not null; image (type 1) goes
    // out as imgCode = Base64 of a JPEG at quality 10 of 100
    void updateMemberBasicInfomationWithType(int type, const QString &name, const QString &cellPhone,
                                             const QString &email, const QString &newPassword,
                                             const QString &oldPassword, const QImage &image,
                                             const QString &validateCode);

    // --- Home and reference data ---
    // common/query_salesplanemdl_list
    void selectPlaneTypeWithPageNo(int page, int pageSize);
    // common/query_apt_list; the callback also gets this keyword back
    void selectAirportInfomationWithKeyword(const QString &keyword, int page, int pageSize);
    // common/query_homeinfo; posted without a body
    void homeNodataLabelText();
    // common/query_bizdatacurversion; body {}
    void queryHomepageDataVersion();
    // common/query_homeicon_list; body {}; a network failure calls selectedFoundListFailure
    void selectedHomePageIcon();
    // common/query_activityinfo; pageSize 0 sends 20; a network failure calls selectedFoundListFailure
    void selectedFoundListWithPageNo(int page, int pageSize, bool isHome);
    // common/query_legsquote; salesPlaneMdlList: aircraft-type records (their salesPlaneMdlId
    // are joined with ","), legList: CharterLegEntry objects
    void selectedCharterPlanePriceWithSalesPlaneMdlIds(const QJsonArray &salesPlaneMdlList,
                                                       const QJsonArray &legList);

    // --- Charter, evaluation and orders (all [member]) ---
    // charter/confirm_charterorder; couponId optional
    void enterBaojiOrderWithOrderId(const QJsonValue &orderId, const QJsonValue &couponId,
                                    double transactionAmount);
    // member/add_orderevaluation; type is the OrderKind; the item list only when not empty
    void addEvaluateWithType(int type, const QJsonValue &orderId, const QString &content,
                             int satisfaction, const QJsonArray &evaluationItemList);
    // member/query_evaluationitem
    void selectedEvaluateWithType(int type, const QJsonValue &orderId);
    // member/query_evaluationitem_list
    void selectedEvaluateListWithType(int type);
    // manage/add_manageplaneorder; returns whether the request was sent
    bool addPlaneHostingWithCustormName(const QString &custName, const QString &contactName,
                                        const QString &contactCellPhone, const QString &email,
                                        const QString &planeMdlName, const QString &managedDate);
    // charter/add_charterorder; salesPlaneMdlList is sent unchanged, legList holds
    // CharterLegEntry objects; remark (null = absent) and couponDetailId optional; returns
    // whether the request was sent
    bool addCharterPlaneWithContactName(const QString &contactName, const QString &contactCellPhone,
                                        const QJsonArray &salesPlaneMdlList, const QJsonArray &legList,
                                        const QString &remark, const QJsonValue &couponDetailId);
    // member/query_order_list; always page 1 of 20
    void selectedAllOrderList();
    // member/query_charterorder_list; pageSize 0 sends 20
    void selectedBaojiLiebiaoWithPageNo(int page, int pageSize);
    // member/query_charterorder
    void selectedBaojiOrderDetailWith(const QJsonValue &orderId);
    // member/query_hourcardorder
    void selectedHourCardOrderDetailWith(const QJsonValue &orderId);
    // member/query_aircraftdealorder
    void selectedPlaneTradingOrderDetailWith(const QJsonValue &orderId);
    // member/cancel_order; type is the OrderKind; cancelType is always 10
    void cancelOrderWith(const QJsonValue &orderId, int type);
    // member/del_order; type is the OrderKind
    void deleteCanceledOrderWith(const QJsonValue &orderId, int type);
    // member/query_ferryorder_list; pageSize 0 sends 20
    void selectedDiaojiLiebiaoWithPage(int page, int pageSize);
    // member/query_hourcardorder_list; pageSize 0 sends 20
    void selectedXiaoshikaLiebiaoWithPage(int page, int pageSize);
    // member/query_aircraftdealorder_list; pageSize 0 sends 20
    void selectedFeijijiaoyiLiebiaoWithPage(int page, int pageSize);
    // member/query_manageplaneorder; pageSize 0 sends 20; orderId optional
    void selectedTuoguanLiebiaoWithPage(int page, int pageSize, const QJsonValue &orderId);
    // member/query_fractionalownershiporder_list; pageSize 0 sends 20
    void selectedTimeShareOederLiebiaoWithPage(int page, int pageSize);

    // --- Product catalogues and product orders ---
    // ferry/query_ferryproduct_list; page 1 of 200
    void selectedDiaojiProductList();
    // ferry/add_ferryOrder [member]; passengerCountText is the count text ("3人"); basicPrice is
    // not sent; paidAmount optional; remark sent when not null ("" included)
    void addDingjiWithContactName(const QString &contactName, const QString &contactCellPhone,
                                  const QString &passengerCountText, const QJsonValue &productPublishInfoId,
                                  const QJsonValue &basicPrice, const QJsonValue &paidAmount,
                                  const QString &remark, bool isCharterAll);
    // member/query_ferryorder [member]
    void selectedDingjiDetailWith(const QJsonValue &orderId);
    // member/query_fractionalownershiporder [member]
    void selectedTimeShareOrderDetailWith(const QJsonValue &orderId);
    // hourcard/query_hourcardproduct_list; page 1 of 200
    void selectedXiaoshikaProductList();
    // hourcard/add_hourcardorder [member]; email and custName only when non-empty
    void addXiaoshikaWithContactName(const QString &contactName, const QString &contactCellPhone,
                                     const QString &custName, const QJsonValue &productPublishInfoId,
                                     const QString &email);
    // fractionalownership/query_fractionalownershipproduct_list; page 1 of 200
    void selectedTimeShareProductList();
    // fractionalownership/add_fractionalownershiporder [member]; email and custName only when non-empty
    void addTimeShareWithContactName(const QString &contactName, const QString &contactCellPhone,
                                     const QString &custName, const QJsonValue &productPublishInfoId,
                                     const QString &email);
    // aircraftdeal/query_aircraftdealmodel_list; page 1 of 200
    void selectedPlaneModelProductList();
    // aircraftdeal/query_aircraftdealproduct_list; page 1 of 200
    void selectedFeijijiaoyiProductListWithModelId(int modelId);
    // aircraftdeal/add_aircraftdealorder [member]; email and custName only when non-empty
    void addFeijijiaoyiWithContactName(const QString &contactName, const QString &contactCellPhone,
                                       const QString &custName, const QJsonValue &productPublishInfoId,
                                       const QString &email);
    // charter/add_charter_carelegs [member]; legList holds CharterLegEntry objects
    void addBaojiCareLegsWithCarelegsList(const QJsonArray &legList);
    // ferry/add_ferry_carelegs [member]; the special-price leg's id
    void addDiaojiCareLegsWithProductPublishInfoId(const QJsonValue &productPublishInfoId);
    // wrty/query_wrtyproduct_list; page 1 of 200
    void selectedWanRenExperienceList();
    // wrty/add_wrtyorder [member]; email only when non-empty
    void addWanrentiyanWithContactName(const QString &contactName, const QString &contactCellPhone,
                                       const QJsonValue &productPublishInfoId, const QString &email,
                                       const QJsonValue &qty);
    // member/query_wrtyorder_list [member]; pageSize 0 sends 20
    void selectedWanrenLiebiaoWithPageNo(int page, int pageSize);
    // member/query_wrtyorder [member]
    void selectedWanrenOrderDetailWith(const QJsonValue &orderId);
    // aircraftdeal/query_aircraftdealpublishid_list; posted without a body
    void selectedFeijijiaoyiProductIDList();

    // --- Mall, payment and member lists ---
    // member/query_careLegs_list [member]; page 1 of 200
    void selectedCareLegs();
    // member/del_careLegs [member]; the followed-leg record's id
    void deleteCareLegWithLegid(const QJsonValue &legId);
    // member/add_feedback [member]
    void addFeedBackWithContent(const QString &content);
    // member/query_message [member]; page 1 of 200
    void selectedMessageList();
    // common/add_orderpaymentdetail [member]; orderKind 0 sends 7; paymentMan,
    // paymentAccount and remark only when non-empty
    void addWanrentiyanZhifuWithPage(qint64 orderId, int orderKind, double paymentAmount, int paymentType,
                                      int paymentMethod, const QString &paymentMan,
                                      const QString &paymentAccount, const QString &remark,
                                      int paymentAmountUnit);
    // common/query_orderpaymentdetail_list [member]; orderKind 0 sends 7
    void selectedWanrenzhifuWithPage(qint64 orderId, int orderKind);
    // common/check_orderpayment [member]; orderKind 0 sends 7
    void selectedWanrenzhifuYNWithPage(qint64 orderId, int orderKind);
    // store/query_storeproduct_list; each of the three filters only when not 0
    void selectedShenghuofangshiWithPage(int page, int pageSize, qint64 productPublishInfoId,
                                         int productAttProductType, int productFeature);
    // store/add_storeorder [member]; type 1 buys now, 2 adds to the cart; contact texts
    // optional (null = absent); addressId only when not 0
    void addShenghuofangshiWithContactName(const QString &contactName, const QString &contactCellPhone,
                                           const QJsonArray &storeOrderDetail, int type, qint64 addressId);
    // store/query_shopcart_list [member]; the cart asks for page 1 of 20, the count badges too
    void selectedShoppingCartListWithPageNo(int page, int pageSize);
    // store/update_shopcart [member]
    void selectedModifyShoppingCartWithQtyNo(qint64 qty, qint64 shopCardId, int type);
    // The addresses a reply of either address operation keeps (its result, a list asked for
    // without a page): the ones past them are skipped unread as the reply arrives.
    static constexpr int kAddressesKept = 1000;
    // member/query_address [member]; addressId only when not 0
    void selectedViewMemberAddressWithQtyDizhiId(qint64 addressId);
    // member/update_address [member]; addressId only when not 0; answered with the member's list
    void selectedModifyMemberAddressWithQtyDizhiId(qint64 addressId, int type, const QJsonValue &provinceId,
                                                   const QJsonValue &cityId, const QJsonValue &countyId,
                                                   const QString &detailAddress, const QString &contactName,
                                                   const QString &contactCellPhone, bool isDefault);
    // member/update_integral [member]
    void selectedModifyMemberPointsWithOrderTypeNo(int orderType, int integral, int type, qint64 orderId);
    // common/check_integral [member]
    void selectedIntegralIsAvailableWithProductType(int productType);
    // member/query_storeorder_list [member]; pageSize 0 sends 20
    void selectedShangChengLiebiaoWithPageNo(int page, int pageSize);
    // member/query_storeorder [member]
    void selectedShangChengOrderDetailWith(qint64 orderId);
    // common/query_locationinfo; page and pageSize only when not 0, parentId optional
    void selectedAdministrativeWithPage(int page, int pageSize, int levelFlag, const QJsonValue &parentId);

    struct Operation; // one row of the operation table (internal)

    // Requests sent and not ended yet.
    int requestsInFlight() const { return int(m_open.size()); }

Q_SIGNALS:
    // Nothing more comes of this request: its reply has been delivered (or dropped) or its
    // failure tip or failure notice has been given.
    void requestEnded(quint64 requestId);

private:
    enum class Body { Object, EmptyObject, None };

    explicit VQDownloadManager(bool isPrivate);

    // The shared send path: the member-only check, the body, the post and the time-out.
    // Returns whether the request was sent.
    bool send(const Operation &op, QJsonObject body, Body kind = Body::Object,
              const QString &context = QString());
    void handleFinished(QNetworkReply *reply, const Operation &op, const QString &context, bool timedOut,
                        JsonStringBound &received);
    void deliver(const Operation &op, const QJsonObject &reply, const QString &context);
    void operationDone();

    platform::WeakDelegate<VQDownloadManagerDelegate> m_delegate;
    QMetaObject::Connection m_delegateGone;
    const bool m_isPrivate;
    QSet<quint64> m_open;     // requests sent and not ended
    QSet<quint64> m_unwaited; // those of them nobody waits for any more
    quint64 m_lastRequestId = 0;
    quint64 m_currentRequestId = 0;
    // Each operation's address, parsed once for the base address it was made from.
    QString m_urlsBase;
    QHash<const char *, QUrl> m_urls;
};
