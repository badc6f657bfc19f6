/*
 * Maps order kinds and numeric states to what the order screens show. A static table indexed by
 * kind minus one holds each kind's fixed texts. OrderState::of turns a kind and state into text,
 * colour, cancel and delete flags, the row background and the detail screen. It sorts kinds into
 * three groups (charter, management and the rest) because the same state number reads differently
 * in each.
 */
#include "VQOrderKinds.h"


namespace {

struct KindRow
{
    int kind;
    const char *section;
    const char *header;
    const char *block;
    const char *detailScreen;
    const char *detailTitle;
};

// Rows must stay in enum order, because row() indexes by kind minus one; the kind field is read
// only by fromSectionName.
const KindRow kKinds[] = {
    {OrderKind::Charter, "包机订单", "包机订单", "charterOrder", "VQBaojiOrderDetailViewController", "包机订单详情"},
    {OrderKind::Ferry, "特价航段订单", "特价航段订单", "ferryOrder", "VQDiaojiOrderDetailViewController",
     "特价航段订单详情"},
    {OrderKind::Manage, "托管订单", "托管订单", "managePlaneOrder", "VQTuoGuanOrderDetailViewController", "托管订单详情"},
    {OrderKind::HourCard, "小时卡订单", "小时卡订单", "hourCardOrder", "VQOtherOrderDetailViewController",
     "小时卡订单详情"},
    {OrderKind::AircraftDeal, "可售飞机订单", "可售飞机订单", "aircraftDealOrder", "VQOtherOrderDetailViewController",
     "可售飞机订单详情"},
    {OrderKind::TimeShare, "分时共享订单", "分时共享订单", "fractionalOwnerShipOrder", "VQOtherOrderDetailViewController",
     "分时共享订单详情"},
    {OrderKind::Experience, "万人体验订单", "万人体验订单", "wrtyOrder", "VQCanceOrderDetailsViewController",
     "万人体验订单详情"},
    {OrderKind::Store, "生活方式订单", "Lumora订单", "storeOrder", "VQMallOrderController", "Lumora订单详情"},
};

const KindRow *row(int kind)
{
    // An invalid kind gives nullptr, which each getter turns into a null QString.
    return OrderKind::isValid(kind) ? &kKinds[kind - 1] : nullptr;
}

QString text(const char *s)
{
    return s ? QString::fromUtf8(s) : QString();
}

enum class Group { Charter, Manage, Other };

Group groupOf(int kind)
{
    if (kind == OrderKind::Charter)
        return Group::Charter;
    if (kind == OrderKind::Manage)
        return Group::Manage;
    return Group::Other;
}

} // namespace

namespace OrderKind {

bool isValid(int kind)
{
    return kind >= Charter && kind <= Store;
}

QString sectionName(int kind)
{
    const KindRow *r = row(kind);
    return r ? text(r->section) : QString();
}

QString headerText(int kind)
{
    const KindRow *r = row(kind);
    return r ? text(r->header) : QString();
}

QString blockKey(int kind)
{
    const KindRow *r = row(kind);
    return r ? text(r->block) : QString();
}

int fromSectionName(const QString &name)
{
    // A linear scan returning the first row whose section name matches, or 0 when none does.
    for (const KindRow &r : kKinds) {
        if (name == text(r.section))
            return r.kind;
    }
    return 0;
}

const QList<int> &listOrder()
{
    static const QList<int> order{Charter, Ferry, HourCard, TimeShare, Manage, AircraftDeal, Experience, Store};
    return order;
}

int consultationType(int kind)
{
    // Kinds 4 to 8 map to 0 to 4: Experience (7) gives 3, and fromConsultationType(3) gives back
    // 7.
    return kind >= HourCard && kind <= Store ? kind - 4 : -1;
}

int fromConsultationType(int type)
{
    return type >= 0 && type <= 4 ? type + 4 : 0;
}

QString detailTitle(int kind)
{
    const KindRow *r = row(kind);
    return r ? text(r->detailTitle) : QString();
}

} // namespace OrderKind

namespace OrderState {

QColor green() { return QColor(43, 170, 61); }
QColor orange() { return QColor(233, 106, 72); }
QColor grey() { return QColor(180, 181, 182); }

int cancelledState(int kind)
{
    // An invalid kind falls into the Other group and so gets 40.
    return groupOf(kind) == Group::Other ? 40 : 30;
}

Case of(int kind, int state)
{
    Case c;
    // An invalid kind gets the default Case: empty texts, an invalid colour and both flags false.
    if (!OrderKind::isValid(kind))
        return c;
    const Group g = groupOf(kind);
    switch (state) {
    case 10:
        c.text = g == Group::Other ? QStringLiteral("未确认") : QStringLiteral("已提交");
        c.color = green();
        break;
    // States 13 and 17 have text only for charter; for other kinds the text stays empty and the
    // colour invalid.
    case 13:
        if (g == Group::Charter) {
            c.text = QStringLiteral("待确认");
            c.color = green();
        }
        break;
    case 17:
        if (g == Group::Charter) {
            c.text = QStringLiteral("已确认");
            c.color = green();
        }
        break;
    case 20:
        c.text = g == Group::Other ? QStringLiteral("已提交") : QStringLiteral("已成交");
        c.color = g == Group::Other ? green() : orange();
        break;
    case 30:
        c.text = g == Group::Other ? QStringLiteral("已成交") : QStringLiteral("已取消");
        c.color = g == Group::Other ? orange() : grey();
        break;
    case 40:
        if (g == Group::Other) {
            c.text = QStringLiteral("已取消");
            c.color = grey();
        }
        break;
    default:
        break;
    }
    // This is set even when the state has no text. Manage state 30 is cancelled and grey; Ferry
    // state 30 is not cancelled.
    c.cancelled = state == cancelledState(kind);
    c.deletable = c.cancelled;

    // Charter, management, experience and mall rows share one pair of backgrounds, the
    // product kinds the other.
    const bool charterLook = kind == OrderKind::Charter || kind == OrderKind::Manage || kind == OrderKind::Experience
                             || kind == OrderKind::Store;
    const QString base = charterLook ? QStringLiteral("baojidingdanbei") : QStringLiteral("qitadingdanbei");
    c.rowBackground = base + (c.cancelled ? QStringLiteral("_b.png") : QStringLiteral("_a.png"));

    // row() cannot be null here, since the kind was validated above.
    c.detailScreen = text(row(kind)->detailScreen);
    // Only the experience kind's state 30 opens a screen other than its row's.
    if (kind == OrderKind::Experience && state == 30)
        c.detailScreen = QStringLiteral("VQDealOrderDetailsViewController");
    return c;
}

QString detailText(int kind, int state)
{
    if (kind == OrderKind::Store && state == 20)
        return QStringLiteral("已确认");
    return of(kind, state).text;
}

} // namespace OrderState
