// The member's orders: the list, the charter order, the evaluation and the doodle share.
// Laid out at the phone's size with empty and with full data (LayoutFixture.h).
#include "LayoutFixture.h"

#include "VQBaojiOrderDetailViewController.h"
#include "VQEvaluateViewController.h"
#include "VQMyOrderViewController.h"
#include "VQShareDoodleImageViewController.h"

#include <QTest>

using namespace vqtest;

// Supplies the order rows and adds no slots of its own.
class TestLayoutOrders final : public LayoutTest
{
    Q_OBJECT

protected:
    QList<ScreenRow> screenRows() const override
    {
        // The charter detail and the evaluation build the same screen for both Data values; the
        // doodle share changes with it.
        return {
            {QStringLiteral("myOrders"), plain<VQMyOrderViewController>(QStringLiteral("我的订单")),
             {{QStringLiteral("member/query_order_list"), {{QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 20}}}}},
            // The demo's first order is a quoted charter awaiting confirmation.
            {QStringLiteral("charterOrderDetail"),
             [](LayoutWorld &, Data) {
                 auto *screen = new VQBaojiOrderDetailViewController;
                 screen->setTitle(QStringLiteral("包机订单详情"));
                 // orderID 1 matches the id parameter given with member/query_charterorder.
                 screen->orderID = 1;
                 return screen;
             },
             {{QStringLiteral("member/query_charterorder"), {{QStringLiteral("id"), 1}}}}},
            {QStringLiteral("evaluation"),
             [](LayoutWorld &, Data) {
                 auto *screen = new VQEvaluateViewController;
                 screen->setTitle(QStringLiteral("服务评价"));
                 // evaluateType 1 matches the type parameter of the evaluation item list; the
                 // screen rates order 2 with isCommit set.
                 screen->evaluateType = 1;
                 screen->orderId = 2;
                 screen->isCommit = true;
                 return screen;
             },
             {{QStringLiteral("member/query_evaluationitem_list"), {{QStringLiteral("type"), 1}}}}},
            {QStringLiteral("doodleShare"),
             [](LayoutWorld &w, Data data) {
                 auto *screen = new VQShareDoodleImageViewController;
                 screen->setTitle(QStringLiteral("分享"));
                 if (data == Data::Full)
                     screen->doodleImage = w.env->window()->grab().toImage();
                 return screen;
             },
             {}},
        };
    }
};

QTEST_MAIN(TestLayoutOrders)
#include "tst_layout_orders.moc"
