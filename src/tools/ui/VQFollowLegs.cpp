/*
 * Shows a progress tip and hands the follow request to a VQPendingGuard, which allows one follow
 * at a time. When the screen's callback passes a reply to answer, only the guard's own answer goes
 * on to the standard reply check and the success alert.
 */
#include "VQFollowLegs.h"

#include "ReplyCheck.h"
#include "VQPendingGuard.h"
#include "ViewController.h"
#include "zrAllTools.h"

VQFollowLegs::VQFollowLegs(platform::ViewController *screen)
    : QObject(screen)
    , m_screen(screen)
    , m_guard(new VQPendingGuard(this))
{
}

bool VQFollowLegs::isPending() const
{
    return m_guard->isPending();
}

void VQFollowLegs::send(VQDownloadManagerDelegate *screen, const std::function<void(VQDownloadManager &)> &request)
{
    zrAllTools::showOnWindow(QStringLiteral("关注中..."));
    m_guard->send(screen, request);
}

void VQFollowLegs::answer(const QJsonObject &reply)
{
    if (!m_guard->isAnswering())
        return;
    if (!reply::check(reply, m_screen))
        return;
    zrAllTools::showAlertViewWithTitle(QString(),
                                       QStringLiteral("关注成功，如您所关注航段有特价信息，我们会第一时间消息通知您。"));
}
