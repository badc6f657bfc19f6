// wrty/*: the mass "experience" product: crowdfunded seats on a shared flight, paid online.
#include "DemoCatalog.h"
#include "DemoDb.h"
#include "DemoOrders.h"
#include "DemoRouter.h"

#include <QJsonDocument>

namespace vqdemo {

namespace {

// One crowdfunded experience. totalShares and soldShares are built-in figures, and sharesOrdered
// adds the shares of orders placed in the demo.
struct ExperienceSpec {
    int id;
    const char* name;
    double price;
    int totalShares;
    int soldShares;
    int startOffsetDays; // from today; positive: not started yet
    int lengthDays;
    const char* description;
    const char* image;
};

// Their offsets put 501 and 502 in progress, 503 not yet started and 504 already past its end.
const ExperienceSpec kExperiences[] = {
    {501, "万人体验·三亚湾流G450海岛之旅", 2999, 2000, 912, -18, 30,
     "<p>与 13 位旅伴一同乘坐<b>湾流G450</b>从北京飞往三亚，含往返航程、机上餐食与公务机楼贵宾服务。</p>"
     "<ul><li>每份包含一个座位</li><li>成团后 15 日内安排出行</li></ul>",
     "experience1"},
    {502, "万人体验·丽江雪山公务机环飞", 6800, 500, 380, -10, 25,
     "<p>乘坐<b>奖状XLS+</b>环绕玉龙雪山飞行 40 分钟，俯瞰雪山冰川。</p><ul><li>含丽江往返机场接送</li>"
     "<li>单价超过 5,000 元，可先付定金 5,000 元</li></ul>",
     "experience2"},
    {503, "万人体验·北京航空嘉年华", 1280, 1000, 0, 7, 20,
     "<p>首都机场公务机楼开放日，登机参观、模拟驾驶与低空观光一日体验。</p>", "experience1"},
    {504, "万人体验·厦门海上飞行", 3600, 400, 500, -60, 30,
     "<p>水上飞机沿鼓浪屿海岸线低空飞行，本期已结束，敬请期待下一期。</p>", "experience2"},
};

// Shares ordered in the demo, per product (cancelled orders give theirs back).
QHash<qint64, int> sharesOrdered(Db& db)
{
    QHash<qint64, int> taken;
    // Orders of every member are counted because the query has no member filter. For each order,
    // the qty stored in its record, as written by addExperienceOrder, is added to the total for
    // its productPublishInfoId.
    const auto rows = db.rows("SELECT record FROM orders WHERE kind = ?1 AND state <> ?2",
                              {int(KindExperience), orders::cancelledState(KindExperience)});
    for (const DbRow& r : rows) {
        const QJsonObject o = QJsonDocument::fromJson(r.first().toString().toUtf8()).object();
        taken[o.value(QStringLiteral("productPublishInfoId")).toInteger()] += o.value(QStringLiteral("qty")).toInt();
    }
    return taken;
}

QJsonObject productRecord(const ExperienceSpec& s, const QDate& today, int extraSold)
{
    const QDate start = today.addDays(s.startOffsetDays);
    const QDate end = start.addDays(s.lengthDays);
    const int sold = s.soldShares + extraSold;
    // State is 0 before the start date, 2 once today is past the end or the shares run out, and 1
    // otherwise; the end day itself still counts as running. For 501 the window runs from today−18
    // to today+12 with 912 of 2000 sold, giving state 1, 12 days left, progress 0.456 and 1088
    // shares available. 503 starts in 7 days and gets state 0.
    const int state = today < start ? 0 : (today > end || sold >= s.totalShares ? 2 : 1);
    QString remaining;
    if (state == 0)
        remaining = QStringLiteral("%1天后开始").arg(today.daysTo(start));
    else if (state == 2)
        remaining = QStringLiteral("已结束");
    else
        remaining = QStringLiteral("剩余%1天").arg(today.daysTo(end));
    return QJsonObject{
        {QStringLiteral("id"), s.id},
        {QStringLiteral("name"), QString::fromUtf8(s.name)},
        {QStringLiteral("basicPriceUnitCode"), QStringLiteral("RMB")},
        {QStringLiteral("basicPrice"), grouped(s.price)},
        {QStringLiteral("progress"), double(sold) / s.totalShares},
        {QStringLiteral("remainingDays"), remaining},
        {QStringLiteral("longDesc"), QString::fromUtf8(s.description)},
        {QStringLiteral("isStart"), state},
        {QStringLiteral("crowdfundingStartDate"), start.toString(QStringLiteral("yyyyMMdd"))},
        {QStringLiteral("currentQty"), qMax(0, s.totalShares - sold)},
        {QStringLiteral("imgList"), QJsonArray{imageRef(QString::fromLatin1(s.image))}},
    };
}

Reply queryExperiences(Call& c)
{
    // Ordered shares are read once and applied to all four products.
    const QHash<qint64, int> taken = sharesOrdered(c.db);
    QJsonArray list;
    for (const ExperienceSpec& s : kExperiences)
        list.append(productRecord(s, c.today, taken.value(s.id)));
    // 200 is passed as the page-size fallback, so the whole list fits on one page.
    return ok(paged(list, c.page(), c.pageSize(200)));
}

Reply addExperienceOrder(Call& c)
{
    const QString contactName = c.text(QStringLiteral("contactName"));
    const QString contactPhone = c.text(QStringLiteral("contactCellPhone"));
    const QString email = c.text(QStringLiteral("email"));
    const qint64 productId = c.integer(QStringLiteral("productPublishInfoId"));
    const int qty = int(c.integer(QStringLiteral("qty")));
    // Contact details are checked first, so a bad contact fails even for an unknown product.
    if (const QString problem = contactProblem(contactName, contactPhone, email); !problem.isEmpty())
        return fail(problem);

    const ExperienceSpec* spec = nullptr;
    for (const ExperienceSpec& s : kExperiences) {
        if (s.id == productId)
            spec = &s;
    }
    if (!spec)
        return fail(QStringLiteral("该体验产品已下架"));
    // Availability counts shares already ordered by all members, so the remaining count can shrink
    // between listing and ordering.
    const QJsonObject product = productRecord(*spec, c.today, sharesOrdered(c.db).value(spec->id));
    const int state = product.value(QStringLiteral("isStart")).toInt();
    if (state == 0)
        return fail(QStringLiteral("众筹尚未开始"));
    if (state == 2)
        return fail(QStringLiteral("众筹已结束"));
    if (qty < 1)
        return fail(QStringLiteral("请选择购买份数"));
    // The quantity is checked only after the crowdfunding window, so an ended product reports its
    // state rather than a share shortage.
    if (qty > product.value(QStringLiteral("currentQty")).toInt())
        return fail(QStringLiteral("剩余份数不足"));

    orders::NewOrder order;
    order.kind = KindExperience;
    order.canCancel = false; // experience orders are cancelled from their own screen, by state
    // sharesOrdered reads productPublishInfoId and qty back from this record. orderPrice is the
    // raw price times qty, so 2 shares of 502 give 13600. email is null when none was given.
    order.record = QJsonObject{
        {QStringLiteral("productPublishInfoId"), spec->id},
        {QStringLiteral("name"), product.value(QStringLiteral("name"))},
        {QStringLiteral("basicPriceUnitCode"), product.value(QStringLiteral("basicPriceUnitCode"))},
        {QStringLiteral("basicPrice"), product.value(QStringLiteral("basicPrice"))},
        {QStringLiteral("longDesc"), product.value(QStringLiteral("longDesc"))},
        {QStringLiteral("qty"), qty},
        {QStringLiteral("orderPrice"), grouped(spec->price * qty)},
        {QStringLiteral("contactName"), contactName},
        {QStringLiteral("contactCellPhone"), contactPhone},
        {QStringLiteral("email"), email.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(email)},
    };
    return ok(orders::create(c.db, c.memberId, order, c.nowText()));
}

} // namespace

void addWrty(Router& r)
{
    r.add(QStringLiteral("wrty/query_wrtyproduct_list"), Access::Public, queryExperiences);
    r.add(QStringLiteral("wrty/add_wrtyorder"), Access::Member, addExperienceOrder);
}

} // namespace vqdemo
