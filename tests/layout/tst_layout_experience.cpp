// The experience products: list, sign-up, confirmation, payment and order details.
// Laid out at the phone's size with empty and with full data (LayoutFixture.h).
#include "LayoutFixture.h"

#include "VQApplyViewController.h"
#include "VQCanceOrderDetailsViewController.h"
#include "VQConfirmOrderViewController.h"
#include "VQDealOrderDetailsViewController.h"
#include "VQExperienceViewController.h"
#include "VQOnlinePaymentViewController.h"
#include "VQOrderDetailsViewController.h"

#include <QTest>

using namespace vqtest;

namespace {

// An experience product as the list hands it on (none for the empty case); the confirmation
// also gets the sign-up's keys.
QJsonObject experienceRecord(Data data, bool signedUp)
{
    // Anything other than Data::Full returns an empty object, so the screens get no product at
    // all.
    if (data != Data::Full)
        return {};
    // The progress value is a fraction (0.76), and longDesc is HTML with bold text and a list.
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
    // A count of 2 and the contact fields are added only for the confirmation screen.
    if (signedUp) {
        r.insert(QStringLiteral("num"), 2);
        r.insert(QStringLiteral("contactPeopleStr"), QStringLiteral("王先生"));
        r.insert(QStringLiteral("contactPhoneStr"), QStringLiteral("13800138000"));
        r.insert(QStringLiteral("emailStr"), QStringLiteral("wang.xiansheng@example.com"));
    }
    return r;
}

// T must offer setTitle() and orderID; all three order-detail screens share this title.
template<typename T>
MakeScreen experienceOrderScreen(qint64 id)
{
    return [id](LayoutWorld &, Data) -> platform::ViewController * {
        auto *screen = new T;
        screen->setTitle(QStringLiteral("万人体验订单详情"));
        screen->orderID = id;
        return screen;
    };
}

} // namespace

class TestLayoutExperience final : public LayoutTest
{
    Q_OBJECT

protected:
    QList<ScreenRow> screenRows() const override
    {
        // The three order-detail rows all open order 7 and expect the same two requests, including
        // the payment detail list with type 7.
        return {
            {QStringLiteral("experienceList"), plain<VQExperienceViewController>(QStringLiteral("万人体验")),
             {{QStringLiteral("wrty/query_wrtyproduct_list"), {}}}},
            {QStringLiteral("experienceSignUp"),
             [](LayoutWorld &, Data data) {
                 auto *screen = new VQApplyViewController;
                 screen->setTitle(QStringLiteral("万人体验"));
                 // The sign-up gets the product without the sign-up keys, which only the
                 // confirmation receives.
                 screen->mdic = experienceRecord(data, false);
                 return screen;
             },
             {}},
            {QStringLiteral("experienceConfirm"),
             [](LayoutWorld &, Data data) {
                 auto *screen = new VQConfirmOrderViewController;
                 screen->setTitle(QStringLiteral("确认订单"));
                 screen->mdic = experienceRecord(data, true);
                 return screen;
             },
             {}},
            {QStringLiteral("onlinePayment"),
             [](LayoutWorld &, Data) {
                 auto *screen = new VQOnlinePaymentViewController;
                 screen->setTitle(QStringLiteral("在线支付"));
                 // The order id 7 must match the id in the expected query_wrtyorder body.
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
        };
    }
};

QTEST_MAIN(TestLayoutExperience)
#include "tst_layout_experience.moc"
