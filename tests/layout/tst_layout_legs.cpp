// The special-price legs: list, detail, order and share card.
// Laid out at the phone's size with empty and with full data (LayoutFixture.h).
#include "LayoutFixture.h"

#include "DemoCatalog.h"
#include "VQAdjustablePlaneDetailViewController.h"
#include "VQAdjustablePlaneViewController.h"
#include "VQDiaojiOrderDetailViewController.h"
#include "VQShareImageViewController.h"

#include <QDate>
#include <QTest>

using namespace vqtest;

class TestLayoutLegs final : public LayoutTest
{
    Q_OBJECT

protected:
    QList<ScreenRow> screenRows() const override
    {
        return {
            {QStringLiteral("legList"), plain<VQAdjustablePlaneViewController>(QStringLiteral("特价航段")),
             {{QStringLiteral("ferry/query_ferryproduct_list"), {}}}},
            {QStringLiteral("legDetail"),
             [](LayoutWorld &, Data data) {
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
                 auto *screen = new VQShareImageViewController;
                 screen->setTitle(QStringLiteral("分享"));
                 if (data == Data::Full)
                     screen->dataDictionary = vqdemo::ferryProducts(QDate::currentDate()).at(0).toObject();
                 return screen;
             },
             {}},
        };
    }
};

QTEST_MAIN(TestLayoutLegs)
#include "tst_layout_legs.moc"
