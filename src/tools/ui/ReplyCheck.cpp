#include "ReplyCheck.h"

#include "zrAllTools.h"

namespace reply {

int code(const QJsonObject &r)
{
    const QJsonValue v = r.value(QStringLiteral("resultCode"));
    if (v.isDouble())
        return v.toInt();
    if (v.isString()) {
        bool ok = false;
        const int c = v.toString().toInt(&ok);
        return ok ? c : -1;
    }
    return -1;
}

QString errorText(const QJsonObject &r)
{
    const QJsonValue v = r.value(QStringLiteral("errorMsg"));
    return v.isString() ? v.toString() : QStringLiteral("未知错误");
}

bool check(const QJsonObject &r, platform::ViewController *screen, bool hideOverlay)
{
    if (hideOverlay)
        zrAllTools::hidenHUD();
    const int c = code(r);
    if (c == 200)
        return true;
    if (c == 501)
        zrAllTools::qiangzhiLogutOutWith(screen);
    else
        zrAllTools::showTipTextOnWindow(errorText(r));
    return false;
}

bool checkWith500(const QJsonObject &r, platform::ViewController *screen, bool hideOverlay)
{
    if (hideOverlay)
        zrAllTools::hidenHUD();
    const int c = code(r);
    if (c == 200)
        return true;
    zrAllTools::showTipTextOnWindow(errorText(r));
    if (c == 500 || c == 501)
        zrAllTools::qiangzhiLogutOutWith(screen);
    return false;
}

} // namespace reply
