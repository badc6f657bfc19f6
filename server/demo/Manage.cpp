// manage/*: aircraft-management enquiries.
#include "DemoCatalog.h"
#include "DemoOrders.h"
#include "DemoRouter.h"

namespace vqdemo {

namespace {

// Unlike the share and hour-card enquiries, this one names no catalog product. The free-form
// fields are stored as sent.
Reply addManagementOrder(Call& c)
{
    const QString custName = c.text(QStringLiteral("custName"));
    const QString contactName = c.text(QStringLiteral("contactName"));
    const QString contactPhone = c.text(QStringLiteral("contactCellPhone"));
    const QString email = c.text(QStringLiteral("email"));
    const QString planeMdlName = c.text(QStringLiteral("planeMdlName"));
    const QString managedDate = c.text(QStringLiteral("managedDate"));
    // Contact details are checked first. An empty string from contactProblem means they passed,
    // and anything else is sent back as the failure message.
    if (const QString problem = contactProblem(contactName, contactPhone, email); !problem.isEmpty())
        return fail(problem);
    // The aircraft model is the only required extra field and may be at most 50 characters long.
    if (planeMdlName.isEmpty() || planeMdlName.size() > 50)
        return fail(QStringLiteral("请填写机型"));
    // custName and managedDate may be empty. They only have to stay within 50 and 20 characters.
    if (custName.size() > 50 || managedDate.size() > 20)
        return fail(QStringLiteral("填写内容过长"));

    orders::NewOrder order;
    order.kind = KindManage;
    // The record uses the request's own key names, with contactCellPhone kept under that key.
    order.record = QJsonObject{{QStringLiteral("custName"), custName},
                               {QStringLiteral("contactName"), contactName},
                               {QStringLiteral("contactCellPhone"), contactPhone},
                               {QStringLiteral("email"), email},
                               {QStringLiteral("planeMdlName"), planeMdlName},
                               {QStringLiteral("managedDate"), managedDate}};
    // The order is created for the logged-in member at the current time. Whatever orders::create
    // returns becomes the reply data.
    return ok(orders::create(c.db, c.memberId, order, c.nowText()));
}

} // namespace

void addManage(Router& r)
{
    r.add(QStringLiteral("manage/add_manageplaneorder"), Access::Member, addManagementOrder);
}

} // namespace vqdemo
