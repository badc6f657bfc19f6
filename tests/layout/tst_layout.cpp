// Every screen at the phone's size: opened with empty and with full data, nothing visible may
// reach past the window's edges (inside a scroll area, past the area's width, or past its page
// in a paging area), no desktop scroll bar shows, and no button, field or list looks different
// after a tap (no focus frame, no focus fill, no hover look). A new screen joins with one row in
// screenRows(); set VQ_LAYOUT_GRABS=DIR to write what each case looks like as DIR/NAME-DATA.png.
#include "Clock.h"
#include "DemoCatalog.h"
#include "DemoService.h"
#include "RawHttpServer.h"
#include "ServerEnv.h"
#include "TouchScrolling.h"
#include "Window.h"
#include "zrPersonalInfomation.h"

#include "HourCardScreens.h"
#include "TimeSharingScreens.h"
#include "VQAboutUSViewController.h"
#include "VQBuyConsultationViewController.h"
#include "VQHourCardViewController.h"
#include "VQOrderKinds.h"
#include "VQOtherOrderDetailViewController.h"
#include "VQApplyViewController.h"
#include "VQCanceOrderDetailsViewController.h"
#include "VQConfirmOrderViewController.h"
#include "VQDealOrderDetailsViewController.h"
#include "VQExperienceViewController.h"
#include "VQOnlinePaymentViewController.h"
#include "VQOrderDetailsViewController.h"
#include "VQMallConfirmController.h"
#include "VQMallConfirmDistributionController.h"
#include "VQMallOrderController.h"
#include "VQNewAddressController.h"
#include "VQShippingAddressController.h"
#include "VQTavonConfirmControlle.h"
#include "VQPlaneHostingViewController.h"
#include "TradingScreens.h"
#include "VQNavigationController.h"
#include "VQListOfGoodsController.h"
#include "VQMallHomeViewController.h"
#include "VQPlaneModelController.h"
#include "VQProductDetailsController.h"
#include "VQShoppingCartController.h"
#include "VQPlaneTradingViewController.h"
#include "VQViewLargerController.h"
#include "VQTimeSharingViewController.h"
#include "VQTuoGuanOrderDetailViewController.h"
#include "VQBaojiOrderDetailViewController.h"
#include "VQAdjustablePlaneDetailViewController.h"
#include "VQAdjustablePlaneViewController.h"
#include "VQCharterHistoryLegsViewController.h"
#include "VQCharterPlaneCommitViewController.h"
#include "VQCharterPlaneViewController.h"
#include "VQCharterPlaneFooterView.h"
#include "VQSelectAirportViewController.h"
#include "VQCharterPlaneCell.h"
#include "VQPeopleNumPickerView.h"
#include "VQSelectedDateViewController.h"
#include "VQBuyOverBottomView.h"
#include "VQDiaojiOrderDetailViewController.h"
#include "VQShareDoodleImageViewController.h"
#include "VQShareImageViewController.h"
#include "VQCouponListViewController.h"
#include "VQEditContactsViewController.h"
#include "VQFeedBackViewController.h"
#include "VQFoundListViewController.h"
#include "VQHomePageViewController.h"
#include "VQImageCropperViewController.h"
#include "VQIntegralViewController.h"
#include "VQLoginViewController.h"
#include "VQMyOrderViewController.h"
#include "VQMyPlaneInfoViewController.h"
#include "VQMyPlaneViewController.h"
#include "VQPersonalCareLegsViewController.h"
#include "VQPersonalDetailViewController.h"
#include "VQPersonalMessageViewController.h"
#include "VQPersonalOpportunityViewController.h"
#include "VQPersonalSetViewController.h"
#include "VQPersonalViewController.h"
#include "VQQiDongYeViewController.h"
#include "VQRegisterAndFoundPasswordViewController.h"
#include "VQRegisterDelegateViewController.h"
#include "VQEvaluateViewController.h"
#include "VQSelectCouponViewController.h"
#include "PlaneContrastList.h"
#include "VQPlaneContrastFormController.h"
#include "VQPlaneContrastListController.h"
#include "VQPlaneContrastViewController.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using namespace vqtest;

namespace {

// Each row is opened once with Empty and once with Full. For Empty, script answers every listed
// call with emptySuccess(); for Full, the demo service answers it.
enum class Data { Empty, Full };

// Where a screen is shown: pushed on the navigation stack (under its bar), at the root of a
// fresh stack (the home page), alone on the window (the launch screens), or presented over
// the whole window (the airport search).
enum class Placement { Pushed, StackRoot, WindowRoot, Presented };

// One server action a screen asks for when it opens, and the request body with which the
// demo data set answers it for the full case (the member's token is added).
struct Call
{
    QString action;
    // Used only for Full: script adds accessToken to it and asks the demo. Empty ignores it.
    QJsonObject body;
};

// The world a row's data setup may use beyond its calls.
struct LayoutWorld
{
    // All three pointers are borrowed from the test object for one case; LayoutWorld owns none of
    // them.
    TestEnv *env;
    StandInServer *server;
    RawHttpServer *pages; // web pages and pictures
};

// A row is used in this order: script queues its calls' replies, setup runs, make builds the
// screen, show places it, then runs, and the first call is awaited before the checks.
struct ScreenRow
{
    QString name;
    // Called after setup, so pages and replies that setup prepares already exist when the screen
    // is built. It gets the same LayoutWorld and Data as setup.
    std::function<platform::ViewController *(LayoutWorld &, Data)> make;
    // Only the first action is awaited after the screen shows. The others are answered in advance
    // but not waited for, and an empty list means nothing is awaited.
    QList<Call> calls;
    Placement placement = Placement::Pushed;
    std::function<void(LayoutWorld &, Data)> setup = {}; // anything beyond the calls
    // What a person does once it shows, before its first call is awaited (typing a keyword).
    std::function<void(platform::ViewController *, Data)> then = {};
};

// Builds a default-constructed T, the same for both data cases. The title is set only when one is
// given, so an empty argument leaves the screen's own title.
template<typename T>
std::function<platform::ViewController *(LayoutWorld &, Data)> plain(const QString &title = {})
{
    return [title](LayoutWorld &, Data) {
        auto *screen = new T;
        if (!title.isEmpty())
            screen->setTitle(title);
        return screen;
    };
}

QByteArray widePicture()
{
    // Every served picture path in the table uses this image. It is a single colour, so only its
    // size can matter to a layout.
    return imageBytes(solidImage(QSize(750, 360), QColor(120, 47, 151)), "PNG");
}

// A purchase enquiry for the demo's first product of its kind (none for the empty case).
std::function<platform::ViewController *(LayoutWorld &, Data)> enquiry(int type)
{
    // type picks the demo list: 0 hour-card products, 1 aircraft deals, any other value time-share
    // products. For Full, the first record of that list goes to create(); for Empty, an empty
    // object does.
    return [type](LayoutWorld &, Data data) -> platform::ViewController * {
        QJsonObject record;
        if (data == Data::Full) {
            const QJsonArray products = type == 0 ? vqdemo::hourCardProducts()
                                      : type == 1 ? vqdemo::aircraftDeals()
                                                  : vqdemo::timeShareProducts();
            record = products.first().toObject();
        }
        return VQBuyConsultationViewController::create(type, record);
    };
}

// The detail of one of the demo member's enquiry orders (ids as the demo seeds them).
std::function<platform::ViewController *(LayoutWorld &, Data)> enquiryOrder(int kind, qint64 id)
{
    // kind goes both to the detail screen's constructor and to OrderKind::detailTitle. id must
    // equal the id in the row's call body, as in hourCardOrder's (4, 4) with body id 4, so the
    // demo answers for that order.
    return [kind, id](LayoutWorld &, Data) -> platform::ViewController * {
        auto *screen = new VQOtherOrderDetailViewController(kind);
        screen->setTitle(OrderKind::detailTitle(kind));
        screen->orderID = id;
        return screen;
    };
}

// An experience product as the list hands it on (none for the empty case); the confirmation
// also gets the sign-up's keys.
QJsonObject experienceRecord(Data data, bool signedUp)
{
    // Empty gives an empty object whatever signedUp is, so both experience screens open with no
    // product.
    if (data != Data::Full)
        return {};
    QJsonObject r{{QStringLiteral("id"), 502},
                  {QStringLiteral("name"), QStringLiteral("万人体验·丽江雪山公务机环飞")},
                  {QStringLiteral("basicPriceUnitCode"), QStringLiteral("RMB")},
                  {QStringLiteral("basicPrice"), QStringLiteral("6,800")},
                  {QStringLiteral("progress"), 0.76},
                  {QStringLiteral("remainingDays"), QStringLiteral("剩余15天")},
                  {QStringLiteral("longDesc"),
                   QStringLiteral("<p>乘坐<b>奖状XLS+</b>环绕玉龙雪山飞行 40 分钟，俯瞰雪山冰川。</p><ul><li>含丽江往返机场接送</li>"
                                  "<li>单价超过 5,000 元，可先付定金 5,000 元</li></ul>")},
                  {QStringLiteral("isStart"), 1},
                  {QStringLiteral("crowdfundingStartDate"), QStringLiteral("20261204")},
                  {QStringLiteral("currentQty"), 120}};
    // Only the confirmation row passes signedUp; it adds the count and the three contact keys to
    // the same product record.
    if (signedUp) {
        r.insert(QStringLiteral("num"), 2);
        r.insert(QStringLiteral("contactPeopleStr"), QStringLiteral("王先生"));
        r.insert(QStringLiteral("contactPhoneStr"), QStringLiteral("13800138000"));
        r.insert(QStringLiteral("emailStr"), QStringLiteral("wang.xiansheng@example.com"));
    }
    return r;
}

template<typename T>
std::function<platform::ViewController *(LayoutWorld &, Data)> experienceOrderScreen(qint64 id)
{
    // The id goes into orderID. The three experience order rows all pass 7, the id their
    // member/query_wrtyorder and payment-detail bodies carry.
    return [id](LayoutWorld &, Data) -> platform::ViewController * {
        auto *screen = new T;
        screen->setTitle(QStringLiteral("万人体验订单详情"));
        screen->orderID = id;
        return screen;
    };
}

// A charter request of two legs between demo airports (Beijing and Sanya, and back) for three
// demo aircraft types, as the request screen hands it to the confirmation.
QJsonObject charterDraft()
{
    // Dates come from the fixture clock, so the legs lie ahead of whatever day the clock shows:
    // departure ten days on, return fourteen days on.
    const QDate today = platform::Clock::instance().now().date();
    const QString day = today.addDays(10).toString(Qt::ISODate);
    const QString back = today.addDays(14).toString(Qt::ISODate);
    // Each leg copies the airport and city names from the demo airport records and keeps the
    // airport ids as strings. charterQuoteBody reads staAirId and desAirId back from these legs.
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
    QJsonArray types;
    // These ids are the ones charterQuoteBody lists as "12,15,18" in salesPlaneMdlIds; change both
    // together.
    for (qint64 id : {12, 15, 18})
        types.append(vqdemo::aircraftType(id));
    // Two legs: out from airport 1 to airport 9, and back from 9 to 1, each with the same
    // passenger text and a fixed clock time appended to its date.
    return {{QStringLiteral("legArray"), QJsonArray{leg(1, 9, day + QStringLiteral(" 09:30"), QStringLiteral("6人")),
                                                    leg(9, 1, back + QStringLiteral(" 16:00"), QStringLiteral("6人"))}},
            {QStringLiteral("planeTypeArray"), types},
            {QStringLiteral("remark"), QStringLiteral("需要接机，两位乘客携带高尔夫球包")}};
}

// The quote request the confirmation sends for charterDraft().
QJsonObject charterQuoteBody()
{
    // Built from charterDraft() rather than written out, so the quote body follows any change to
    // the draft's legs.
    QJsonArray legs;
    for (const QJsonValue &v : charterDraft().value(QStringLiteral("legArray")).toArray()) {
        const QJsonObject leg = v.toObject();
        // fltDate keeps the first ten characters of staTime, the ISO date before the space:
        // "YYYY-MM-DD 09:30" becomes "YYYY-MM-DD". The airport ids stay the strings the draft
        // holds.
        legs.append(QJsonObject{{QStringLiteral("takeOffAptId"), leg.value(QStringLiteral("staAirId"))},
                                {QStringLiteral("destAptId"), leg.value(QStringLiteral("desAirId"))},
                                {QStringLiteral("fltDate"), leg.value(QStringLiteral("staTime")).toString().left(10)}});
    }
    // currencyUnitId 1 is also what the charterConfirmation row's coupon call sends.
    return {{QStringLiteral("salesPlaneMdlIds"), QStringLiteral("12,15,18")},
            {QStringLiteral("legs"), legs},
            {QStringLiteral("currencyUnitId"), 1}};
}

// The first four demo aircraft as the comparison holds them, their pictures served by pages
// (two or three each, so the carousels show); none for the empty case.
QJsonArray comparedAircraft(LayoutWorld &w, Data data)
{
    // Called from make, so for Full the picture path is served before the screen loads it. Empty
    // returns before serving anything.
    QJsonArray list;
    if (data == Data::Empty)
        return list;
    w.pages->serve(QStringLiteral("/wide.png"), widePicture());
    const QJsonArray deals = vqdemo::aircraftDeals();
    // At most four deals are taken, fewer when the demo has fewer.
    for (int i = 0; i < 4 && i < deals.size(); ++i) {
        QJsonObject deal = deals.at(i).toObject();
        QJsonArray pictures;
        // 2 + i % 2 gives 2, 3, 2 and 3 pictures for the four aircraft. All of them point at the
        // same served path.
        for (int p = 0; p < 2 + i % 2; ++p)
            pictures.append(w.pages->url(QStringLiteral("/wide.png")));
        deal.insert(QStringLiteral("imgList"), pictures);
        // The deal, with its picture list replaced, is turned by PlaneContrast::entryFor into the
        // entry the comparison screens hold.
        list.append(PlaneContrast::entryFor(deal));
    }
    return list;
}

// The aircraft for sale of one model, as the models screen opens them.
std::function<platform::ViewController *(LayoutWorld &, Data)> aircraftOfModel(int modelId)
{
    // modelId is set in jixing. The row's call body sends the same id as modelId, so the demo
    // answers with that model's aircraft.
    return [modelId](LayoutWorld &, Data) -> platform::ViewController * {
        auto *screen = new VQPlaneTradingViewController;
        screen->setTitle(QStringLiteral("可售飞机"));
        screen->jixing = modelId;
        return screen;
    };
}

// A mall order form for a demo product's first variant (nothing for the empty case).
template<typename T>
std::function<platform::ViewController *(LayoutWorld &, Data)> mallForm(qint64 variant)
{
    // For Full, mdic is the demo product that holds this variant, with type set to 1. Empty leaves
    // mdic as the screen made it.
    return [variant](LayoutWorld &, Data data) -> platform::ViewController * {
        auto *screen = new T;
        screen->setTitle(QStringLiteral("确认订单"));
        if (data == Data::Full) {
            screen->mdic = vqdemo::mallProductForVariant(variant);
            screen->mdic.insert(QStringLiteral("type"), 1);
        }
        return screen;
    };
}

// The cart's checkout with the rows the cart hands it: the demo cart's three products, or none.
std::function<platform::ViewController *(LayoutWorld &, Data)> mallCheckout()
{
    return [](LayoutWorld &, Data data) -> platform::ViewController * {
        auto *screen = new VQMallConfirmController;
        screen->setTitle(QStringLiteral("确认订单"));
        if (data == Data::Full) {
            // The rows get ids 1, 2 and 3 in the order of the three variants, and each a quantity
            // of 2.
            qint64 id = 1;
            for (const qint64 variant : {611, 614, 621}) {
                const QJsonObject product = vqdemo::mallProductForVariant(variant);
                QJsonObject row = product;
                row.insert(QStringLiteral("id"), id++);
                row.insert(QStringLiteral("qty"), 2);
                const QJsonArray variants = product.value(QStringLiteral("productGroupRelList")).toArray();
                // Takes the attribute list of the group entry whose productPublishInfoId equals
                // the variant id. If none matches, the row has no attList; if several match, the
                // last one wins.
                for (const QJsonValue &v : variants) {
                    if (v.toObject().value(QStringLiteral("productPublishInfoId")).toInteger() == variant)
                        row.insert(QStringLiteral("attList"), v.toObject().value(QStringLiteral("attList")));
                }
                screen->cartRows.append(row);
            }
        }
        return screen;
    };
}

// An order detail as the order form opens it (id 1); the empty case also shows the after-order
// panel, so both the panel and the full order are laid out.
template<typename T>
std::function<platform::ViewController *(LayoutWorld &, Data)> afterOrderDetail(const QString &title)
{
    // orderID is fixed at 1, and showBottomView is true only for Empty. The rows using this answer
    // their order query in setup with replyOk rather than through calls.
    return [title](LayoutWorld &, Data data) -> platform::ViewController * {
        auto *screen = new T;
        screen->setTitle(title);
        screen->orderID = 1;
        screen->showBottomView = data == Data::Empty;
        return screen;
    };
}

// The after-order panel's height as the application measures it at start-up.
void measurePanel()
{
    // Stored in the shared zrPersonalInfomation instance, so it has to run before the screen is
    // built. The legOrder and mallOrder setups call it, and setup runs before make.
    zrPersonalInfomation::sharedPersonalInfomation()->BuyOverBottomViewHeight =
        VQBuyOverBottomView::heightForHotline(QStringLiteral("400-820-6688"), platform::Window::kWidth);
}

// The table every screen joins. The calls are what the screen sends on opening; for the empty
// case each answers a success with nothing in it, for the full case the demo data set answers.
QList<ScreenRow> screenRows()
{
    const QString home = QStringLiteral("common/query_homeinfo");
    // The table is rebuilt on every call. The data function counts its rows and each case rebuilds
    // it and takes its row by index, so it must give the same rows in the same order each time.
    return {
        {QStringLiteral("home"), plain<VQHomePageViewController>(),
         {{home, {}},
          {QStringLiteral("common/query_bizdatacurversion"), {}},
          {QStringLiteral("common/query_activityinfo"), {}},
          {QStringLiteral("ferry/query_ferryproduct_list"), {}},
          {QStringLiteral("common/query_homeicon_list"), {}}},
         Placement::StackRoot},
        {QStringLiteral("launchPage"), plain<VQQiDongYeViewController>(), {}, Placement::WindowRoot},
        {QStringLiteral("activityList"), plain<VQFoundListViewController>(QStringLiteral("活动")),
         {{QStringLiteral("common/query_activityinfo"), {}}}},
        {QStringLiteral("login"), plain<VQLoginViewController>(QStringLiteral("登录")), {}},
        {QStringLiteral("register"), plain<VQRegisterAndFoundPasswordViewController>(QStringLiteral("注册")), {}},
        {QStringLiteral("recovery"),
         [](LayoutWorld &, Data) {
             // The register screen with isRegister cleared, set on the new screen before show() so
             // its first layout already uses it. No calls are sent, so nothing is awaited.
             auto *screen = new VQRegisterAndFoundPasswordViewController;
             screen->setTitle(QStringLiteral("忘记密码"));
             screen->isRegister = false;
             return screen;
         },
         {}},
        {QStringLiteral("agreement"),
         [](LayoutWorld &, Data) {
             // type is set before the screen is shown. This row reads no data, so its empty and
             // full cases differ in nothing the fixture answers.
             auto *screen = new VQRegisterDelegateViewController;
             screen->setTitle(QStringLiteral("注册协议"));
             screen->type = VQRegisterDelegateViewController::RegisterAgreement;
             return screen;
         },
         {}},
        {QStringLiteral("activityPage"),
         [](LayoutWorld &w, Data data) {
             // Full points the page at /activity and Empty at /blank. Both paths are served by
             // this row's setup, which runs before make.
             auto *screen = new VQRegisterDelegateViewController;
             screen->setTitle(QStringLiteral("夏日海岛"));
             screen->type = VQRegisterDelegateViewController::WebPage;
             screen->urlString = w.pages->url(data == Data::Full ? QStringLiteral("/activity") : QStringLiteral("/blank"));
             return screen;
         },
         {},
         Placement::Pushed,
         [](LayoutWorld &w, Data) {
             // /wide.png is served for the two img tags of /activity: one at the picture's own
             // width, one with width 700.
             w.pages->serve(QStringLiteral("/blank"), "<html><body></body></html>", "text/html");
             w.pages->serve(QStringLiteral("/wide.png"), widePicture());
             w.pages->serve(QStringLiteral("/activity"),
                            QStringLiteral("<html><body><h1>夏日海岛 公务机之旅</h1><img src=\"/wide.png\">"
                                           "<p>七月起，三亚、西沙航线特价包机，会员专享九折。</p>"
                                           "<img src=\"/wide.png\" width=\"700\"></body></html>")
                                .toUtf8(),
                            "text/html");
         }},
        {QStringLiteral("memberCentre"), plain<VQPersonalViewController>(QStringLiteral("我")),
         {{QStringLiteral("member/query_member_overview"), {}}}},
        {QStringLiteral("memberDetails"), plain<VQPersonalDetailViewController>(QStringLiteral("会员信息")),
         {{QStringLiteral("member/query_member_basic"), {}}}},
        {QStringLiteral("settings"), plain<VQPersonalSetViewController>(QStringLiteral("设置")), {}},
        {QStringLiteral("about"), plain<VQAboutUSViewController>(QStringLiteral("关于我们")), {}},
        {QStringLiteral("feedback"), plain<VQFeedBackViewController>(QStringLiteral("意见反馈")), {}},
        {QStringLiteral("messages"), plain<VQPersonalMessageViewController>(QStringLiteral("消息")),
         {{QStringLiteral("member/query_message"), {}}}},
        {QStringLiteral("careLegs"), plain<VQPersonalCareLegsViewController>(QStringLiteral("关注航段")),
         {{QStringLiteral("member/query_careLegs_list"), {}}}},
        {QStringLiteral("coupons"), plain<VQCouponListViewController>(QStringLiteral("我的优惠券")),
         {{QStringLiteral("member/query_coupon_list"), {{QStringLiteral("type"), 1}}}}},
        {QStringLiteral("points"), plain<VQIntegralViewController>(QStringLiteral("我的积分")),
         {{QStringLiteral("member/query_integral_list"), {}}}},
        {QStringLiteral("passengers"), plain<VQPersonalOpportunityViewController>(QStringLiteral("常用乘机人")), {}},
        {QStringLiteral("passengerEditor"), plain<VQEditContactsViewController>(QStringLiteral("新增乘机人")), {}},
        {QStringLiteral("myAircraft"), plain<VQMyPlaneViewController>(QStringLiteral("我的飞机")), {}},
        {QStringLiteral("myAircraftInfo"), plain<VQMyPlaneInfoViewController>(QStringLiteral("飞机信息")), {}},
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
             // The id is handed in through dataDictionary. The call body adds page 1 and pageSize
             // 20 beside the same id 6.
             auto *screen = new VQTuoGuanOrderDetailViewController;
             screen->setTitle(QStringLiteral("托管订单详情"));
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
        {QStringLiteral("experienceList"), plain<VQExperienceViewController>(QStringLiteral("万人体验")),
         {{QStringLiteral("wrty/query_wrtyproduct_list"), {}}}},
        {QStringLiteral("experienceSignUp"),
         [](LayoutWorld &, Data data) {
             // Full hands over the product without the sign-up keys, Empty an empty object.
             auto *screen = new VQApplyViewController;
             screen->setTitle(QStringLiteral("万人体验"));
             screen->mdic = experienceRecord(data, false);
             return screen;
         },
         {}},
        {QStringLiteral("experienceConfirm"),
         [](LayoutWorld &, Data data) {
             // Full hands over the product with the sign-up keys added, as the confirmation gets
             // it after sign-up.
             auto *screen = new VQConfirmOrderViewController;
             screen->setTitle(QStringLiteral("确认订单"));
             screen->mdic = experienceRecord(data, true);
             return screen;
         },
         {}},
        {QStringLiteral("onlinePayment"),
         [](LayoutWorld &, Data) {
             // orderID 7 is the id the member/query_wrtyorder body asks for.
             auto *screen = new VQOnlinePaymentViewController;
             screen->setTitle(QStringLiteral("在线支付"));
             screen->orderID = 7;
             return screen;
         },
         {{QStringLiteral("member/query_wrtyorder"), {{QStringLiteral("id"), 7}}}}},
        {QStringLiteral("experienceOrder"), experienceOrderScreen<VQCanceOrderDetailsViewController>(7),
         {{QStringLiteral("member/query_wrtyorder"), {{QStringLiteral("id"), 7}}},
          {QStringLiteral("common/query_orderpaymentdetail_list"), {{QStringLiteral("id"), 7}, {QStringLiteral("type"), 7}}}}},
        {QStringLiteral("experienceDealOrder"), experienceOrderScreen<VQDealOrderDetailsViewController>(7),
         {{QStringLiteral("member/query_wrtyorder"), {{QStringLiteral("id"), 7}}},
          {QStringLiteral("common/query_orderpaymentdetail_list"), {{QStringLiteral("id"), 7}, {QStringLiteral("type"), 7}}}}},
        {QStringLiteral("experienceEarlierOrder"), experienceOrderScreen<VQOrderDetailsViewController>(7),
         {{QStringLiteral("member/query_wrtyorder"), {{QStringLiteral("id"), 7}}},
          {QStringLiteral("common/query_orderpaymentdetail_list"), {{QStringLiteral("id"), 7}, {QStringLiteral("type"), 7}}}}},
        {QStringLiteral("mallHome"), plain<VQMallHomeViewController>(QStringLiteral("Lumora")),
         {{QStringLiteral("common/query_activityinfo"),
           {{QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 20}, {QStringLiteral("isHome"), false}}},
          {QStringLiteral("store/query_storeproduct_list"),
           {{QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 20}, {QStringLiteral("productFeature"), 3}}},
          {QStringLiteral("store/query_shopcart_list"), {{QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 20}}}}},
        {QStringLiteral("mallCategory"),
         [](LayoutWorld &, Data) {
             // productAttProductType 30 goes into the screen and into the call body, so the demo
             // lists products of the same type.
             auto *list = new VQListOfGoodsController;
             list->setTitle(QStringLiteral("机模"));
             list->productAttProductType = 30;
             return list;
         },
         {{QStringLiteral("store/query_storeproduct_list"),
           {{QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 20}, {QStringLiteral("productAttProductType"), 30}}},
          {QStringLiteral("store/query_shopcart_list"), {{QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 20}}}}},
        {QStringLiteral("mallProduct"),
         [](LayoutWorld &, Data data) {
             // Full hands over the demo's first mall product; Empty leaves mdic unset.
             // common/check_integral is the call awaited.
             auto *screen = new VQProductDetailsController;
             screen->setTitle(QStringLiteral("商品详情"));
             if (data == Data::Full)
                 screen->mdic = vqdemo::mallProducts().at(0).toObject();
             return screen;
         },
         {{QStringLiteral("common/check_integral"), {{QStringLiteral("productType"), 8}}},
          {QStringLiteral("store/query_shopcart_list"), {{QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 20}}}}},
        {QStringLiteral("mallCart"), plain<VQShoppingCartController>(QStringLiteral("购物车")),
         {{QStringLiteral("store/query_shopcart_list"), {{QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 20}}}}},
        {QStringLiteral("planeModels"), plain<VQPlaneModelController>(QStringLiteral("可售飞机")),
         {{QStringLiteral("aircraftdeal/query_aircraftdealmodel_list"), {}}}},
        {QStringLiteral("planeTrading"), aircraftOfModel(401),
         {{QStringLiteral("aircraftdeal/query_aircraftdealproduct_list"), {{QStringLiteral("modelId"), 401}}}}},
        // A model whose aircraft leave fields null.
        {QStringLiteral("planeTradingNulls"), aircraftOfModel(403),
         {{QStringLiteral("aircraftdeal/query_aircraftdealproduct_list"), {{QStringLiteral("modelId"), 403}}}}},
        {QStringLiteral("planeViewer"),
         [](LayoutWorld &w, Data data) -> platform::ViewController * {
             // make returns VQTESHUNavigationController wrapping the viewer, and that is what show
             // places at the window root. Full gives the viewer three URLs of the same served
             // picture; Empty gives none.
             auto *viewer = new VQViewLargerController;
             if (data == Data::Full) {
                 w.pages->serve(QStringLiteral("/wide.png"), widePicture());
                 for (int i = 0; i < 3; ++i)
                     viewer->array.append(w.pages->url(QStringLiteral("/wide.png")));
             }
             return new VQTESHUNavigationController(viewer);
         },
         {},
         Placement::WindowRoot},
        // The full case opens the list of aircraft types the way a member does.
        {QStringLiteral("charterRequest"), plain<VQCharterPlaneViewController>(QStringLiteral("我要包机")),
         {{QStringLiteral("common/query_salesplanemdl_list"), {{QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 200}}}},
         Placement::Pushed,
         {},
         [](platform::ViewController *screen, Data data) {
             // The cast holds because this row's make builds a VQCharterPlaneViewController. Full
             // waits up to 3000 ms for the footer's height to pass 1 and then taps the type
             // selector; Empty does nothing.
             auto *request = static_cast<VQCharterPlaneViewController *>(screen);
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
             // Taps the people count of the first VQCharterPlaneCell found and checks that a
             // VQPeopleNumPickerView then exists. A failed QVERIFY leaves this lambda at that
             // point.
             auto *cell = screen->findChild<VQCharterPlaneCell *>();
             QVERIFY(cell);
             tap(cell->peopleNumberView);
             QVERIFY(screen->findChild<VQPeopleNumPickerView *>());
         }},
        {QStringLiteral("airportSearch"), plain<VQSelectAirportViewController>(),
         {{QStringLiteral("common/query_apt_list"),
           {{QStringLiteral("keyword"), QStringLiteral("国际")}, {QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 1000}}}},
         Placement::Presented,
         {},
         [](platform::ViewController *screen, Data) {
             // The search goes out after typing, carrying the typed keyword. That is why the call
             // body holds the same keyword and why then has to run before the first call is
             // awaited.
             typeInto(static_cast<VQSelectAirportViewController *>(screen)->textField, QStringLiteral("国际"));
         }},
        {QStringLiteral("datePicker"),
         [](LayoutWorld &, Data data) {
             // showTimeView is set in both cases. Full also gives a default ten days ahead of the
             // fixture clock at 14:30, in the form "YYYY-MM-DD 14:30".
             auto *picker = new VQSelectedDateViewController;
             picker->setTitle(QStringLiteral("选择出发时间"));
             picker->showTimeView = true;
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
             // Both cases hand over the same draft; only the answers to the quote and coupon calls
             // differ. The quote body is charterQuoteBody(), so the demo quotes the draft's own
             // legs.
             auto *screen = new VQCharterPlaneCommitViewController;
             screen->setTitle(QStringLiteral("确认包机订单"));
             screen->dataDictionary = charterDraft();
             return screen;
         },
         {{QStringLiteral("common/query_legsquote"), charterQuoteBody()},
          {QStringLiteral("member/query_coupon_list"),
           {{QStringLiteral("couponType"), 1}, {QStringLiteral("minUseAmount"), 10'000'000}, {QStringLiteral("page"), 1},
            {QStringLiteral("type"), 3}, {QStringLiteral("pageSize"), 20}, {QStringLiteral("currencyUnitId"), 1}}}}},
        {QStringLiteral("myOrders"), plain<VQMyOrderViewController>(QStringLiteral("我的订单")),
         {{QStringLiteral("member/query_order_list"), {{QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 20}}}}},
        // The demo's first order is a quoted charter awaiting confirmation.
        {QStringLiteral("charterOrderDetail"),
         [](LayoutWorld &, Data) {
             // orderID 1 matches the id in the member/query_charterorder body.
             auto *screen = new VQBaojiOrderDetailViewController;
             screen->setTitle(QStringLiteral("包机订单详情"));
             screen->orderID = 1;
             return screen;
         },
         {{QStringLiteral("member/query_charterorder"), {{QStringLiteral("id"), 1}}}}},
        {QStringLiteral("evaluation"),
         [](LayoutWorld &, Data) {
             // evaluateType 1 matches the type of the evaluation-item call. orderId 2 and isCommit
             // are set alike for both cases.
             auto *screen = new VQEvaluateViewController;
             screen->setTitle(QStringLiteral("服务评价"));
             screen->evaluateType = 1;
             screen->orderId = 2;
             screen->isCommit = true;
             return screen;
         },
         {{QStringLiteral("member/query_evaluationitem_list"), {{QStringLiteral("type"), 1}}}}},
        {QStringLiteral("couponChooser"),
         [](LayoutWorld &, Data data) {
             // Full fills six coupons with ids 0 to 5. All have useState 10 except the last, which
             // has 20, so both states are laid out. Empty leaves the list empty, and with no calls
             // nothing is awaited.
             auto *screen = new VQSelectCouponViewController;
             screen->setTitle(QStringLiteral("选择优惠券"));
             if (data == Data::Full) {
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
        {QStringLiteral("legList"), plain<VQAdjustablePlaneViewController>(QStringLiteral("特价航段")),
         {{QStringLiteral("ferry/query_ferryproduct_list"), {}}}},
        {QStringLiteral("legDetail"),
         [](LayoutWorld &, Data data) {
             // Full hands over the first demo ferry product for the current date; Empty leaves
             // dataDictionary as the screen made it.
             auto *screen = new VQAdjustablePlaneDetailViewController;
             screen->setTitle(QStringLiteral("购买咨询"));
             if (data == Data::Full)
                 screen->dataDictionary = vqdemo::ferryProducts(QDate::currentDate()).at(0).toObject();
             return screen;
         },
         {}},
        {QStringLiteral("legOrder"), afterOrderDetail<VQDiaojiOrderDetailViewController>(QStringLiteral("特价航段订单详情")),
         {},
         Placement::Pushed,
         [](LayoutWorld &w, Data data) {
             measurePanel();
             QJsonObject order = vqdemo::ferryProducts(QDate::currentDate()).at(4).toObject();
             order.insert(QStringLiteral("passengerCount"), 2);
             order.insert(QStringLiteral("orderPrice"), QStringLiteral("44,000"));
             order.insert(QStringLiteral("priceUnitCode"), QStringLiteral("¥"));
             order.insert(QStringLiteral("contactName"), QStringLiteral("王先生"));
             order.insert(QStringLiteral("remark"), QStringLiteral("两位乘客均携带一件托运行李，请提前安排地面服务并在起飞前一天电话确认。"));
             order.insert(QStringLiteral("state"), 10);
             order.insert(QStringLiteral("isCanCancel"), 1);
             w.server->replyOk(QStringLiteral("member/query_ferryorder"), data == Data::Full ? QJsonValue(order)
                                                                                           : QJsonValue(QJsonObject()));
         }},
        {QStringLiteral("legShareCard"),
         [](LayoutWorld &, Data data) {
             // Full hands over the first demo ferry product for the current date; Empty gives the
             // share screen nothing.
             auto *screen = new VQShareImageViewController;
             screen->setTitle(QStringLiteral("分享"));
             if (data == Data::Full)
                 screen->dataDictionary = vqdemo::ferryProducts(QDate::currentDate()).at(0).toObject();
             return screen;
         },
         {}},
        {QStringLiteral("doodleShare"),
         [](LayoutWorld &w, Data data) {
             // Full uses a grab of the fixture window, taken before this screen is shown, as the
             // doodle picture. Empty gives no picture.
             auto *screen = new VQShareDoodleImageViewController;
             screen->setTitle(QStringLiteral("分享"));
             if (data == Data::Full)
                 screen->doodleImage = w.env->window()->grab().toImage();
             return screen;
         },
         {}},
        {QStringLiteral("contrastList"),
         [](LayoutWorld &w, Data data) -> platform::ViewController * {
             // The list reads what PlaneContrast holds, so the store is filled before the screen
             // is built. Empty stores an empty array.
             PlaneContrast::store(comparedAircraft(w, data));
             auto *screen = new VQPlaneContrastListController;
             screen->setTitle(QStringLiteral("飞机对比"));
             return screen;
         },
         {}},
        {QStringLiteral("contrastTable"),
         [](LayoutWorld &w, Data data) -> platform::ViewController * {
             // The table gets the array directly in arrayM rather than through the store.
             auto *screen = new VQPlaneContrastFormController;
             screen->setTitle(QStringLiteral("飞机对比"));
             screen->arrayM = comparedAircraft(w, data);
             return screen;
         },
         {}},
        {QStringLiteral("contrastPrototype"), plain<VQPlaneContrastViewController>(QStringLiteral("飞机对比")), {}},
        {QStringLiteral("cropper"),
         [](LayoutWorld &, Data data) {
             // Full gives a 3000x2000 picture, far larger than the crop square; Empty gives a
             // 40x40 one, far smaller. The crop square is kWidth wide and tall and starts 100
             // down.
             const QSize size = data == Data::Full ? QSize(3000, 2000) : QSize(40, 40);
             return new VQImageCropperViewController(solidImage(size, Qt::darkCyan),
                                                     QRect(0, 100, platform::Window::kWidth, platform::Window::kWidth),
                                                     3.0);
         },
         {},
         Placement::WindowRoot},
        {QStringLiteral("mallOrder"), afterOrderDetail<VQMallOrderController>(QStringLiteral("Lumora订单详情")),
         {},
         Placement::Pushed,
         [](LayoutWorld &w, Data data) {
             // Each item takes the product's name, the attList of the last entry of its
             // productGroupRelList, and a quantity of 2. The order answers member/query_storeorder
             // for Full, and Empty gets an empty object.
             measurePanel();
             QJsonArray items;
             for (qint64 variant : {611, 622}) {
                 const QJsonObject p = vqdemo::mallProductForVariant(variant);
                 items.append(QJsonObject{{QStringLiteral("productName"), p.value(QStringLiteral("name"))},
                                          {QStringLiteral("productAttList"),
                                           p.value(QStringLiteral("productGroupRelList")).toArray().last().toObject().value(
                                               QStringLiteral("attList"))},
                                          {QStringLiteral("qty"), 2}});
             }
             const QJsonObject order{
                 {QStringLiteral("storeOrderDetailList"), items},
                 {QStringLiteral("detailAddress"), QStringLiteral("北京市北京市朝阳区建国门外大街1号国贸大厦A座2201")},
                 {QStringLiteral("contactName"), QStringLiteral("王先生")},
                 {QStringLiteral("contactCellPhone"), QStringLiteral("13800138000")},
                 {QStringLiteral("orderPrice"), QStringLiteral("¥9,920")},
                 {QStringLiteral("integralDeductible"), QStringLiteral("0")},
                 {QStringLiteral("paidAmount"), QStringLiteral("¥9,920")},
                 {QStringLiteral("channelOrderCode"), QStringLiteral("SC20261202000031")},
                 {QStringLiteral("orderDate"), QStringLiteral("2026-12-02 19:08:26")},
                 {QStringLiteral("state"), 30}};
             w.server->replyOk(QStringLiteral("member/query_storeorder"),
                               data == Data::Full ? QJsonValue(order) : QJsonValue(QJsonObject()));
         }},
        {QStringLiteral("mallBuyNow"), mallForm<VQMallConfirmDistributionController>(611),
         {{QStringLiteral("member/query_address"), {}}}},
        {QStringLiteral("mallTavon"), mallForm<VQTavonConfirmControlle>(631), {}},
        {QStringLiteral("mallCheckout"), mallCheckout(), {{QStringLiteral("member/query_address"), {}}}},
        {QStringLiteral("addressList"), plain<VQShippingAddressController>(QStringLiteral("配送地址")),
         {{QStringLiteral("member/query_address"), {}}}},
        {QStringLiteral("addressForm"),
         [](LayoutWorld &, Data data) {
             // Full edits a complete default address under the edit title. Empty gets the
             // new-address title and no address.
             auto *screen = new VQNewAddressController;
             screen->setTitle(data == Data::Full ? QStringLiteral("编辑配送地址") : QStringLiteral("新建配送地址"));
             if (data == Data::Full)
                 screen->address = {{QStringLiteral("id"), 1},
                                    {QStringLiteral("provinceId"), 110000},
                                    {QStringLiteral("provinceName"), QStringLiteral("北京市")},
                                    {QStringLiteral("cityId"), 110100},
                                    {QStringLiteral("cityName"), QStringLiteral("北京市")},
                                    {QStringLiteral("countyId"), 110105},
                                    {QStringLiteral("countyName"), QStringLiteral("朝阳区")},
                                    {QStringLiteral("detailAddress"), QStringLiteral("建国门外大街1号国贸大厦A座2201")},
                                    {QStringLiteral("contactName"), QStringLiteral("王先生")},
                                    {QStringLiteral("contactCellPhone"), QStringLiteral("13800138000")},
                                    {QStringLiteral("isDefault"), true}};
             return screen;
         },
         {}},
        {QStringLiteral("regionColumns"), plain<VQNewAddressController>(QStringLiteral("新建配送地址")),
         {{QStringLiteral("common/query_locationinfo"),
           {{QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 50}, {QStringLiteral("levelFlag"), 1}}}},
         Placement::Pushed,
         {},
         [](platform::ViewController *screen, Data) { static_cast<VQNewAddressController *>(screen)->tapSelectCity(); }},
    };
}

// A success with nothing in it, whatever the action lists.
QJsonObject emptySuccess()
{
    // Built by StandInServer::envelope from code 200, a null value and an object holding an empty
    // list with zero totals. Each Empty call gets this same reply.
    return StandInServer::envelope(200, QJsonValue::Null,
                                   QJsonObject{{QStringLiteral("list"), QJsonArray()},
                                               {QStringLiteral("totalRecord"), 0},
                                               {QStringLiteral("totalPage"), 0}});
}

QRect rectIn(const QWidget *w, const QWidget *ancestor)
{
    // Maps w's top-left into ancestor's coordinates and keeps w's own size, so the rect is w's
    // area as seen from ancestor.
    return QRect(w->mapTo(ancestor, QPoint(0, 0)), w->size());
}

// The scroll area whose content holds w, if any.
QAbstractScrollArea *enclosingArea(const QWidget *w)
{
    // Walks up from w's parent and stops at the first ancestor that is the viewport of its parent
    // scroll area, so the innermost area wins when areas nest. w itself is not tested, so a
    // viewport does not count as its own area's content.
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(p->parentWidget());
        if (area && area->viewport() == p)
            return area;
    }
    return nullptr;
}

QString describe(const QWidget *w, const QRect &r)
{
    // Starts from the object name, or the class name if there is none, then prefixes named
    // ancestors until the name holds two slashes. Unnamed ancestors are passed over: an unnamed
    // QPushButton inside "cell" inside "list" gives "list/cell/QPushButton at (x,y wxh)".
    QString name = w->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(w->metaObject()->className());
    for (const QWidget *p = w->parentWidget(); p && name.count(QLatin1Char('/')) < 2; p = p->parentWidget()) {
        if (!p->objectName().isEmpty())
            name = p->objectName() + QLatin1Char('/') + name;
    }
    return QStringLiteral("%1 at (%2,%3 %4x%5)").arg(name).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What a person would see cut off or scrolled the desktop way.
QStringList layoutFaults(QWidget *window)
{
    QStringList faults;
    const QRect bounds = window->rect();
    // Every descendant, at any depth, is checked either against the window or against its
    // innermost scroll area.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Hidden widgets and widgets of empty size draw nothing, so they are skipped.
        if (!w->isVisibleTo(window) || w->size().isEmpty())
            continue;
        // A shown scroll bar is a fault on its own. continue keeps the bar from also being checked
        // for its position.
        if (qobject_cast<QScrollBar *>(w)) {
            faults << QStringLiteral("scroll bar shown: ") + describe(w, rectIn(w, window));
            continue;
        }
        // Scroll areas are still checked for their position below, so a desktop-style area can
        // give two faults: itself and its bar.
        if (auto *area = qobject_cast<QAbstractScrollArea *>(w); area && !platform::hasTouchScrolling(area))
            faults << QStringLiteral("scroll area without touch scrolling: ") + describe(w, rectIn(w, window));
        if (auto *label = qobject_cast<QLabel *>(w); label && !label->hasScaledContents()) {
            // A picture bigger than its label both ways was never scaled to it: only a part of
            // it shows. (Filling the label and cutting one side is the aspect-fill look.)
            const QPixmap pm = label->pixmap();
            // The device-independent size is compared, so a pixmap with a device pixel ratio of 2
            // counts at half its pixel size. A null pixmap gives an empty size and never counts as
            // cut.
            const QSizeF shown = pm.isNull() ? QSizeF() : pm.deviceIndependentSize();
            const QSize room = label->contentsRect().size();
            // The 0.5 slack keeps fractional sizes from counting as over. A 750x360 picture in a
            // 375x180 label is over both ways and is a fault; in a 375x360 label only the width is
            // over, which is allowed.
            if (shown.width() > room.width() + 0.5 && shown.height() > room.height() + 0.5)
                faults << QStringLiteral("picture of %1x%2 cut by its label: ").arg(shown.width()).arg(shown.height())
                              + describe(w, rectIn(w, window));
        }

        QAbstractScrollArea *area = enclosingArea(w);
        // Outside any scroll area, the widget has to lie wholly within the window's rect.
        if (!area) {
            const QRect r = rectIn(w, window);
            if (!bounds.contains(r))
                faults << QStringLiteral("past the window: ") + describe(w, r);
            continue;
        }
        QWidget *viewport = area->viewport();
        // For sideways and paging areas, the viewport's direct child is the scrolled content and
        // may be wider. In a vertical area it is checked too, since it has to fit the width.
        if (w->parentWidget() == viewport && platform::touchScrollAxis(area) != platform::ScrollAxis::Vertical)
            continue; // the sideways content itself is meant to be wider than the area
        // From here positions are in viewport coordinates, so scrolling moves them.
        const QRect r = rectIn(w, viewport);
        switch (platform::touchScrollAxis(area)) {
        case platform::ScrollAxis::Vertical: {
            // Scrolled content may run past the top and bottom, never past the sides.
            if (r.left() < 0 || r.right() > viewport->width() - 1)
                faults << QStringLiteral("past its scroll area's width: ") + describe(w, r);
            break;
        }
        case platform::ScrollAxis::Horizontal:
            // Sideways content may run past left and right, but not past top and bottom.
            // QRect::bottom() is top + height - 1, hence the height - 1 bound.
            if (r.top() < 0 || r.bottom() > viewport->height() - 1)
                faults << QStringLiteral("past its scroll area's height: ") + describe(w, r);
            break;
        case platform::ScrollAxis::Paging: {
            // The width of one page. max keeps the division below from being by zero when the
            // viewport has no width.
            const int page = std::max(1, viewport->width());
            // Positions in paging content are taken relative to the viewport's first direct child,
            // the content, so they do not shift with the page shown.
            const QRect inContent = rectIn(w, viewport->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).value(0));
            // A widget has to start and end on the same page. With pages 375 wide, a widget at x
            // 380 and 375 wide spans 380..754: 380/375 is 1 but 754/375 is 2, so it is a fault. At
            // x 375 it spans 375..749, both 1, which is fine. It also has to fit the viewport's
            // height.
            if (inContent.left() / page != inContent.right() / page || r.top() < 0 || r.bottom() > viewport->height() - 1)
                faults << QStringLiteral("past its page: ") + describe(w, inContent);
            break;
        }
        }
    }
    return faults;
}

// Where a press on w puts the focus, as QApplication gives it: w or the first ancestor that
// takes the focus from a click; nullptr if none does.
QWidget *focusFromTap(QWidget *w)
{
    // Each candidate p is judged together with the end of its focus-proxy chain: both have to take
    // click focus, and p has to be enabled. The climb stops at the window.
    for (QWidget *p = w; p; p = p->parentWidget()) {
        QWidget *proxy = p;
        while (proxy->focusProxy())
            proxy = proxy->focusProxy();
        // Testing the ClickFocus bits accepts StrongFocus and WheelFocus, which include them, and
        // rejects TabFocus and NoFocus.
        if (p->isEnabled() && (p->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus
            && (proxy->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus)
            return p;
        if (p->isWindow())
            break;
    }
    return nullptr;
}

// A text input's caret is not a frame: the look is compared with the input read-only (no
// caret), which a focus frame does not care about.
class CaretOff
{
public:
    // At most one of the three pointers is set. For any other widget, nullptr included,
    // construction and destruction change nothing.
    explicit CaretOff(QWidget *w)
        : m_line(qobject_cast<QLineEdit *>(w))
        , m_text(qobject_cast<QTextEdit *>(w))
        , m_plain(qobject_cast<QPlainTextEdit *>(w))
    {
        if (m_line) {
            // The earlier read-only state is kept so the destructor restores it rather than
            // forcing it off.
            m_was = m_line->isReadOnly();
            m_line->setReadOnly(true);
        } else if (m_text) {
            m_was = m_text->isReadOnly();
            m_text->setReadOnly(true);
        } else if (m_plain) {
            m_was = m_plain->isReadOnly();
            m_plain->setReadOnly(true);
        }
    }
    // Runs at the end of the inner scope in tapLookFaults, after both grabs. A pointer turns null
    // if its input was deleted meanwhile, and nothing is then touched.
    ~CaretOff()
    {
        if (m_line)
            m_line->setReadOnly(m_was);
        else if (m_text)
            m_text->setReadOnly(m_was);
        else if (m_plain)
            m_plain->setReadOnly(m_was);
    }

private:
    QPointer<QLineEdit> m_line;
    QPointer<QTextEdit> m_text;
    QPointer<QPlainTextEdit> m_plain;
    bool m_was = false;
};

// A field's look where a focus frame is drawn: its edges. What a field shows inside may change
// when it takes the keyboard (a placeholder that gives way to the text).
QImage edges(QImage image)
{
    // Paints over all but a 3-pixel ring at the edge, so two images compare equal when only their
    // insides differ. In a 200x30 grab the 194x24 middle turns black, leaving columns 0..2 and
    // 197..199 and the matching rows.
    QPainter p(&image);
    p.fillRect(image.rect().adjusted(3, 3, -3, -3), Qt::black);
    return image;
}

// Every visible button, field and list put in the state a tap leaves it in on a desktop with a
// keyboard: the focus where the press gives it, the pointer resting on it, and the window
// knowing that keys moved the focus before (a Tab between fields). A phone shows nothing of
// that: the faults are the controls that then look different from before the tap.
QStringList tapLookFaults(QWidget *window)
{
    // Controls are gathered first as QPointers, so one deleted while another is tapped is skipped
    // rather than reached through a dangling pointer.
    QList<QPointer<QWidget>> controls;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Hidden, disabled and empty widgets are not tapped.
        if (!w->isVisibleTo(window) || !w->isEnabled() || w->size().isEmpty())
            continue;
        // Buttons, the three kinds of text input and every scroll area, item views included, count
        // as controls.
        if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QTextEdit *>(w)
            || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QAbstractScrollArea *>(w))
            controls << w;
    }
    QStringList faults;
    // Set for the whole pass so styles draw focus as they do after keyboard navigation. It is
    // cleared again after the loop.
    window->setAttribute(Qt::WA_KeyboardFocusChange, true);
    for (const QPointer<QWidget> &w : std::as_const(controls)) {
        if (!w || !w->isVisible())
            continue;
        // Focus left over from the previous control is cleared so the before-grab shows this one
        // unfocused.
        if (QWidget *f = QApplication::focusWidget())
            f->clearFocus();
        QPointer<QWidget> receiver = focusFromTap(w);
        // If nothing takes focus from the tap, w itself is grabbed and only the hover look can
        // change.
        QPointer<QWidget> looked = receiver ? receiver : w;
        QList<QPointer<QWidget>> under;
        QImage before, after;
        {
            // The caret stays off on the focus receiver for both grabs. The inner block ends
            // before the comparison, so read-only is restored before the next control.
            CaretOff caret(receiver);
            before = looked->grab().toImage();
            if (receiver)
                receiver->setFocus(Qt::MouseFocusReason);
            // w and every ancestor up to and including the window are marked as under the mouse,
            // the state a resting pointer leaves. Each is recorded so it can be unmarked.
            for (QWidget *p = w; p; p = p->isWindow() ? nullptr : p->parentWidget()) {
                p->setAttribute(Qt::WA_UnderMouse, true);
                under << p;
            }
            // If looked has gone away, after stays a null image.
            if (looked)
                after = looked->grab().toImage();
            // Marks are cleared through QPointers, so widgets deleted meanwhile are passed over.
            for (const QPointer<QWidget> &p : std::as_const(under)) {
                if (p)
                    p->setAttribute(Qt::WA_UnderMouse, false);
            }
            // Focus is cleared again so the next control starts unfocused.
            if (QWidget *f = QApplication::focusWidget())
                f->clearFocus();
        }
        // For the three kinds of text input only the edges are compared; other controls are
        // compared whole.
        const bool field = qobject_cast<QLineEdit *>(receiver) || qobject_cast<QTextEdit *>(receiver)
                        || qobject_cast<QPlainTextEdit *>(receiver);
        // A control deleted during its own tap is not reported.
        if (w && (field ? edges(before) != edges(after) : before != after))
            faults << QStringLiteral("looks different after a tap: ") + describe(w, rectIn(w, window));
    }
    window->setAttribute(Qt::WA_KeyboardFocusChange, false);
    return faults;
}

} // namespace

class TestLayout : public QObject, public ServerFixture
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> demoDir;
    // Answers the Full calls from its data kept under demoDir.
    std::unique_ptr<vqdemo::DemoService> demo;
    // Made once. Its served paths are cleared before each case, so pages a setup or make served do
    // not outlive the row.
    std::unique_ptr<RawHttpServer> pages;
    // The accessToken from the demo login, added to every Full call body by script.
    QString demoToken;

    // Queues a reply for each call before the screen exists, so the reply is ready when the screen
    // sends. Empty gives each action emptySuccess(); Full asks the demo with the row's body plus
    // the token and passes its reply on unchanged.
    void script(const ScreenRow &row, Data data)
    {
        for (const Call &call : row.calls) {
            if (data == Data::Empty) {
                server->reply(call.action, emptySuccess());
                continue;
            }
            QJsonObject body = call.body;
            body.insert(QStringLiteral("accessToken"), demoToken);
            const QJsonObject reply = demo->call(call.action, body);
            // A demo answer other than 200 fails the case, naming the action, and leaves script
            // before that reply is queued.
            QVERIFY2(reply.value(QStringLiteral("resultCode")).toInt() == 200,
                     qPrintable(call.action + QStringLiteral(" not answered by the demo")));
            server->reply(call.action, reply);
        }
    }

    void show(platform::ViewController *screen, Placement placement)
    {
        switch (placement) {
        case Placement::Pushed:
            env->push(screen);
            break;
        case Placement::StackRoot:
            env->setRoot(screen);
            break;
        case Placement::WindowRoot:
            env->window()->setRootViewController(screen);
            // Events are processed so the new root is laid out before its size is compared.
            QCoreApplication::processEvents();
            break;
        case Placement::Presented:
            env->root()->presentViewController(screen, false);
            // Processed for the same reason: the presented screen's size is compared right after.
            QCoreApplication::processEvents();
            break;
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        startFixture();
        // The three register calls run once, before any row builds a screen.
        registerHourCardScreens();
        registerTradingScreens();
        registerTimeSharingScreens();
        // As current as the demo's data, so the home page shows itself rather than the upgrade alert.
        QCoreApplication::setApplicationVersion(QStringLiteral("1.3.0"));
        demoDir = std::make_unique<QTemporaryDir>();
        // The demo keeps its data in the temporary directory, which lasts until the test object
        // goes away.
        demo = std::make_unique<vqdemo::DemoService>(demoDir->path());
        // Logs in as the demo member. The token it returns is what script adds to each Full call.
        const QJsonObject login = demo->call(QStringLiteral("member/login"),
                                             {{QStringLiteral("loginId"), QLatin1String(vqdemo::DemoService::demoPhone)},
                                              {QStringLiteral("password"), QLatin1String(vqdemo::DemoService::demoPassword)}});
        demoToken = login.value(QStringLiteral("result")).toObject().value(QStringLiteral("accessToken")).toString();
        // An empty token fails initTestCase, and QTest then runs none of the cases.
        QVERIFY(!demoToken.isEmpty());
        pages = std::make_unique<RawHttpServer>();
    }
    void cleanupTestCase()
    {
        // The page server and the demo go before the fixture stops.
        pages.reset();
        demo.reset();
        stopFixture();
    }
    void init()
    {
        resetFixture();
        // Drops what the last row's setup or make served.
        pages->clear();
        logIn();
    }

    // Two cases per row, named NAME-empty and NAME-full. The columns hold the row's index and the
    // Data as an int, and each case rebuilds the table and takes its row by that index.
    void screensStayInsideTheWindow_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("data");
        const QList<ScreenRow> rows = screenRows();
        for (int i = 0; i < rows.size(); ++i) {
            QTest::newRow(qPrintable(rows[i].name + QStringLiteral("-empty"))) << i << int(Data::Empty);
            QTest::newRow(qPrintable(rows[i].name + QStringLiteral("-full"))) << i << int(Data::Full);
        }
    }

    void screensStayInsideTheWindow()
    {
        QFETCH(int, index);
        QFETCH(int, data);
        // screenRows() is rebuilt here, so it has to give the same rows in the same order as when
        // the data function ran.
        const ScreenRow row = screenRows().at(index);
        LayoutWorld world{env.get(), server.get(), pages.get()};
        // Replies are queued, then setup runs, then the screen is made. Setup may add replies and
        // pages, and may set shared values the screen reads when it is built.
        script(row, Data(data));
        if (row.setup)
            row.setup(world, Data(data));

        // Kept in a QPointer so that a screen deleted while being shown fails QVERIFY(screen)
        // instead of being read.
        QPointer<platform::ViewController> screen = row.make(world, Data(data));
        // Built at its final size: what viewDidLoad lays out is what the member sees.
        const QSize expected(platform::Window::kWidth,
                             row.placement == Placement::WindowRoot || row.placement == Placement::Presented
                                 ? platform::Window::kHeight
                                 : platform::Window::kHeight - 44);
        // The size then compared is kWidth by kHeight for window-root and presented screens, and
        // 44 less in height for pushed and stack-root ones, under the bar.
        show(screen, row.placement);
        QVERIFY(screen);
        QCOMPARE(screen->size(), expected);
        // then runs after the size check and before the first call is awaited, so what it sets
        // off, a typed search or a tap, can be the call awaited.
        if (row.then)
            row.then(screen, Data(data));

        // The first call is what the screen surely sends on opening; the others follow from its data.
        if (!row.calls.isEmpty())
            QVERIFY2(server->waitForRequests(row.calls.first().action, 1), qPrintable(row.calls.first().action));
        // The replies are handled and anything they load has arrived.
        QTest::qWait(150);
        env->advance(1100); // tips and indicators run their course
        // Events posted while the clock advanced are handled before anything is measured.
        QCoreApplication::processEvents();

        // When set, each case writes one picture, such as DIR/home-empty.png, before the checks,
        // so it exists for failing cases too.
        if (const QString dir = qEnvironmentVariable("VQ_LAYOUT_GRABS"); !dir.isEmpty()) {
            QDir().mkpath(dir);
            env->window()->grab().save(QStringLiteral("%1/%2-%3.png")
                                           .arg(dir, row.name, data == int(Data::Empty) ? QStringLiteral("empty")
                                                                                        : QStringLiteral("full")));
        }
        // Layout faults come first. A failure there ends the case before the tap looks are
        // checked.
        const QStringList faults = layoutFaults(env->window());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n  "))));
        // tapLookFaults changes focus and hover, so it runs after the layout check and after the
        // grab.
        const QStringList looks = tapLookFaults(env->window());
        QVERIFY2(looks.isEmpty(), qPrintable(looks.join(QStringLiteral("\n  "))));
    }

    // The guard itself: a box laid out for a wider screen is caught, inside a list as well.
    void theCheckFindsWhatRunsOver()
    {
        // A bare screen with widgets placed by hand, to confirm that each check reports what it
        // should.
        auto *screen = new platform::ViewController;
        env->push(screen);
        auto *box = new QWidget(screen);
        // At 620 wide from x 10 the box reaches past the window, giving one fault. Resized to 355
        // wide it fits, and there are none.
        box->setGeometry(10, 10, 620, 40);
        box->show();
        QCOMPARE(layoutFaults(env->window()).size(), 1);
        box->resize(355, 40);
        QVERIFY2(layoutFaults(env->window()).isEmpty(), qPrintable(layoutFaults(env->window()).join(QLatin1Char('\n'))));

        // A frameless area with touch scrolling, so neither the area nor a bar is a fault.
        auto *list = new QScrollArea(screen);
        list->setFrameShape(QFrame::NoFrame);
        list->setGeometry(0, 60, 375, 300);
        platform::applyTouchScrolling(list);
        auto *content = new QWidget;
        content->resize(375, 900);
        auto *row = new QWidget(content);
        row->setGeometry(0, 700, 375, 44); // below the fold: fine
        list->setWidget(content);
        list->show();
        QVERIFY2(layoutFaults(env->window()).isEmpty(), qPrintable(layoutFaults(env->window()).join(QLatin1Char('\n'))));
        // 500 wide is past the 375-wide viewport: one fault under the vertical rule.
        row->resize(500, 44);
        QCOMPARE(layoutFaults(env->window()).size(), 1);

        // No touch scrolling and a bar always on, so the area and its bar are faults beside the
        // row.
        auto *desktop = new QScrollArea(screen);
        desktop->setGeometry(0, 400, 375, 100);
        desktop->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        desktop->show();
        QCOMPARE(layoutFaults(env->window()).size(), 3); // the row, the area, its scroll bar
        // Both areas are deleted so they are not tapped as controls below. The box stays, but it
        // is no control.
        delete desktop;
        delete list;

        // A button and a field drawn the desktop way show their focus after a tap.
        QVERIFY2(tapLookFaults(env->window()).isEmpty(), qPrintable(tapLookFaults(env->window()).join(QLatin1Char('\n'))));
        // The style is owned here, not by the widgets, so both widgets are deleted before it goes
        // out of scope.
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        auto *button = new QPushButton(QStringLiteral("确定"), screen);
        button->setGeometry(10, 60, 100, 40);
        auto *field = new QLineEdit(screen);
        field->setGeometry(10, 110, 200, 30);
        for (QWidget *w : {static_cast<QWidget *>(button), static_cast<QWidget *>(field)}) {
            w->setStyle(fusion.get());
            // StrongFocus includes ClickFocus, so focusFromTap gives each widget its own focus.
            w->setFocusPolicy(Qt::StrongFocus);
            w->show();
        }
        // Fusion draws a focus look on the button and on the field, so each counts as one fault.
        QCOMPARE(tapLookFaults(env->window()).size(), 2);
        delete button;
        delete field;
    }
};

// Makes the QApplication that focus and grabs need and runs every private slot of TestLayout.
QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
