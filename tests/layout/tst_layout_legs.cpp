// The special-price legs: list, detail, order and share card.
// Laid out at the phone's size with empty and with full data (LayoutFixture.h).
#include "LayoutFixture.h"

#include "DemoCatalog.h"
#include "VQAdjustablePlaneCell.h"
#include "VQAdjustablePlaneDetailViewController.h"
#include "VQAdjustablePlaneViewController.h"
#include "VQDiaojiOrderDetailViewController.h"
#include "VQShareImageViewController.h"

#include <QDate>
#include <QTest>

using namespace vqtest;

// Supplies the leg rows and overrides familyFaults to check the description lines inside leg
// cards.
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
                 // Only full data fills the detail, with the first demo ferry product for today's
                 // date; empty data leaves dataDictionary as the screen constructed it.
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
                 // The fifth demo product (index 4) becomes the order, extended with two
                 // passengers, a price with its unit, a contact, a long remark, state 10 and
                 // cancelling allowed.
                 QJsonObject order = vqdemo::ferryProducts(QDate::currentDate()).at(4).toObject();
                 order.insert(QStringLiteral("passengerCount"), 2);
                 order.insert(QStringLiteral("orderPrice"), QStringLiteral("44,000"));
                 order.insert(QStringLiteral("priceUnitCode"), QStringLiteral("¥"));
                 order.insert(QStringLiteral("contactName"), QStringLiteral("王先生"));
                 order.insert(QStringLiteral("remark"), QStringLiteral("两位乘客均携带一件托运行李，请提前安排地面服务并在起飞前一天电话确认。"));
                 order.insert(QStringLiteral("state"), 10);
                 order.insert(QStringLiteral("isCanCancel"), 1);
                 // The order detail reads member/query_ferryorder; full data answers with this
                 // order, empty data with an empty object rather than an error.
                 w.server->replyOk(QStringLiteral("member/query_ferryorder"), data == Data::Full ? QJsonValue(order)
                                                                                               : QJsonValue(QJsonObject()));
             }},
            {QStringLiteral("legShareCard"),
             [](LayoutWorld &, Data data) {
                 auto *screen = new VQShareImageViewController;
                 screen->setTitle(QStringLiteral("分享"));
                 // As with the detail row, only full data gives the share card the first demo
                 // product; empty data leaves it unfilled.
                 if (data == Data::Full)
                     screen->dataDictionary = vqdemo::ferryProducts(QDate::currentDate()).at(0).toObject();
                 return screen;
             },
             {}},
        };
    }

    // A leg card draws its description itself: each line lies whole inside the description's
    // place on the card, none cut at its foot.
    QStringList familyFaults(const ScreenRow &, QWidget *window) const override
    {
        QStringList faults;
        // Every leg card under the window is checked, whether or not it is visible; a window with
        // no cards yields no faults.
        for (VQAdjustablePlaneCell *card : window->findChildren<VQAdjustablePlaneCell *>()) {
            // The frame the card reserves for its description, in the same coordinates as the
            // lines it draws.
            const QRectF place = card->textFrame(VQAdjustablePlaneCell::Description);
            // The card's inner area is its size less the card origin on both sides, anchored at
            // (0,0); for a 375x180 card with origin (10,8) this is 355x164.
            const QRectF body(QPointF(0, 0), QSizeF(card->width() - 2 * VQAdjustablePlaneCell::cardOrigin().x(),
                                                  card->height() - 2 * VQAdjustablePlaneCell::cardOrigin().y()));
            const QList<QRectF> lines = card->textLines(VQAdjustablePlaneCell::Description);
            for (qsizetype i = 0; i < lines.size(); ++i) {
                // A line fails if it leaves either the description frame or the inner area; the
                // fault names the card by its start city, numbers lines from 1 and gives both
                // rectangles.
                if (!place.contains(lines[i]) || !body.contains(lines[i]))
                    faults << QStringLiteral("%1: description line %2 of %3 at (%4,%5 %6x%7) past its place (%8,%9 %10x%11)")
                                  .arg(card->text(VQAdjustablePlaneCell::StartCity))
                                  .arg(i + 1)
                                  .arg(lines.size())
                                  .arg(lines[i].x()).arg(lines[i].y()).arg(lines[i].width()).arg(lines[i].height())
                                  .arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height());
            }
        }
        // An empty list means every description line fits.
        return faults;
    }
};

QTEST_MAIN(TestLayoutLegs)
#include "tst_layout_legs.moc"
