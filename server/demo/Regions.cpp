// common/query_locationinfo: the provinces, cities and districts of the application's own
// region list (resources/Address.plist, compiled in here as well), so the demo's ids are the
// ones the wheel picker carries.
#include "DemoCatalog.h"
#include "DemoRouter.h"
#include "VQRegionTable.h"

namespace vqdemo {

namespace {

const VQRegionTable& regions()
{
    static const VQRegionTable table = VQRegionTable::load(QStringLiteral(":/demo/Address.plist"));
    return table;
}

Reply queryRegions(Call& c)
{
    const int level = int(c.integer(QStringLiteral("levelFlag"), 1));
    // Cities and districts only under the region asked for; provinces need no parent.
    qint64 parent = -1;
    if (c.has(QStringLiteral("parentId")))
        parent = c.integer(QStringLiteral("parentId"));
    else if (level != 1)
        parent = 0;
    QJsonArray list;
    for (const VQRegionTable::Region* r : regions().level(level, parent))
        list.append(QJsonObject{{QStringLiteral("id"), r->id}, {QStringLiteral("name"), r->name}});
    // Without paging keys the whole level comes back.
    const int size = c.has(QStringLiteral("pageSize")) ? c.pageSize(50) : qMax<int>(1, int(list.size()));
    return ok(paged(list, c.page(), size));
}

} // namespace

QString regionName(qint64 id)
{
    const VQRegionTable::Region* r = regions().find(id);
    return r ? r->name : QString();
}

void addRegions(Router& r)
{
    r.add(QStringLiteral("common/query_locationinfo"), Access::Public, queryRegions);
}

} // namespace vqdemo
