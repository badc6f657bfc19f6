/*
 * Interprets the resultCode and errorMsg of a server reply for a screen, hiding the overlay first
 * when asked. check and checkWith500 differ only in which codes force a logout and in whether the
 * error tip is shown before that logout.
 */
#include "ReplyCheck.h"

#include "JsonText.h"
#include "zrAllTools.h"

namespace reply {

int code(const QJsonObject &r)
{
    // -1 is what a reply gets when it lacks a usable resultCode, so such a reply never passes as
    // 200.
    return jsonInt32(r.value(QStringLiteral("resultCode")), -1);
}

QString errorText(const QJsonObject &r)
{
    const QJsonValue v = r.value(QStringLiteral("errorMsg"));
    return v.isString() ? shownText(v.toString()) : QStringLiteral("未知错误");
}

bool check(const QJsonObject &r, platform::ViewController *screen, bool hideOverlay)
{
    if (hideOverlay)
        zrAllTools::hidenHUD();
    const int c = code(r);
    if (c == 200)
        return true;
    // 501 skips the error tip, and the logout is the only reaction.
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
