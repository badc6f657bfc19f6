/*
 * Builds the small HTML pages the demo serves, and the list of pictures it renders. Every page
 * goes through document, which wraps a title and a body in one shared skeleton with inline styles,
 * so the pages need no separate stylesheet. Pages that show pictures point at
 * baseUrl/img/<name>.png. The about page, for instance, uses launch, which is one of the
 * imageSpecs names. The activity page takes its text from the activities catalogue and returns
 * nothing for an unknown id.
 */
#include "DemoPages.h"

#include "DemoCatalog.h"
#include "DemoService.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vqdemo {

namespace {

// Only the title is HTML-escaped here. The body goes in as is, so every caller must escape any
// text it puts into bodyHtml.
QByteArray document(const QString& title, const QString& bodyHtml)
{
    // The multi-argument arg fills %1 and %2 in one pass, so a title that contains %2 is not
    // substituted again. The 100% in the CSS is left alone because it has no digit after the
    // percent sign.
    const QString html = QStringLiteral(
        "<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
        "<title>%1</title><style>"
        "body{font-family:'Noto Sans CJK SC',sans-serif;margin:0;padding:16px;color:#333;background:#f5f5f7;}"
        "h1{font-size:20px;color:#782f97;}h2{font-size:16px;margin-top:20px;}"
        "p,li{font-size:14px;line-height:1.7;}img{max-width:100%;border-radius:6px;}"
        ".card{background:#fff;border-radius:8px;padding:12px 16px;margin:12px 0;}"
        "</style></head><body>%2</body></html>")
                             .arg(title.toHtmlEscaped(), bodyHtml);
    // Encoded as UTF-8 to match the charset meta tag in the skeleton.
    return html.toUtf8();
}

} // namespace

namespace pages {

QByteArray notFound()
{
    // Fixed content that does not depend on the request.
    return document(QStringLiteral("404"), QStringLiteral("<h1>404</h1><p>您访问的页面不存在。</p>"));
}

QByteArray operatorInfo(const QString& baseUrl)
{
    // The base URL is the only value put into this page. It is escaped because it lands inside the
    // img src attribute.
    return document(
        QStringLiteral("关于我们"),
        QStringLiteral(
            "<h1>关于我们</h1>"
            "<img src=\"%1/img/launch.png\" alt=\"\">"
            "<div class=\"card\"><p>我们是一家专注于公务航空服务的运营商，二十年来为企业与个人客户提供"
            "包机、特价航段、小时卡、分时共享、飞机托管与飞机交易等一站式服务。</p></div>"
            "<div class=\"card\"><h2>服务网络</h2><ul><li>北京、上海、广州、深圳、成都、三亚六大运营基地</li>"
            "<li>覆盖全球 180 多个国家和地区的航线保障</li><li>7×24 小时运行控制与客户服务</li></ul></div>"
            "<div class=\"card\"><h2>联系我们</h2><p>客服热线：400-600-8888<br>"
            "地址：北京市朝阳区首都机场公务机楼 2 层<br>邮箱：service@example.com</p></div>")
            .arg(baseUrl.toHtmlEscaped()));
}

QByteArray store()
{
    // A static page with no placeholders.
    return document(QStringLiteral("应用下载"),
                    QStringLiteral("<h1>公务航空 App</h1><div class=\"card\"><p>当前版本：1.3.0</p>"
                                   "<p>您使用的已是最新版本，感谢您的支持。</p>"
                                   "<p>演示环境不提供安装包下载。</p></div>"));
}

QByteArray guide()
{
    // The demo phone, password and SMS code come from the DemoService constants, so the guide
    // stays in step with them. The three-argument arg fills %1 to %3 in one pass.
    return document(
        QStringLiteral("使用指南"),
        QStringLiteral(
            "<h1>使用指南</h1>"
            "<div class=\"card\"><h2>登录演示账号</h2><p>手机号 %1，密码 %2。</p></div>"
            "<div class=\"card\"><h2>注册新账号</h2><p>演示环境不发送短信，验证码统一为 %3。</p></div>"
            "<div class=\"card\"><h2>包机</h2><p>选择航段、日期与人数后提交，即可获得各机型参考报价；"
            "订单提交后可在“我的订单”中查看与取消。</p></div>"
            "<div class=\"card\"><h2>特价航段</h2><p>空机调机航段以优惠价格出售座位或整机，"
            "可关注航段以便随时查看。</p></div>")
            .arg(QLatin1String(DemoService::demoPhone), QLatin1String(DemoService::demoPassword),
                 QLatin1String(DemoService::smsCode)));
}

QByteArray activity(int id, const QString& baseUrl)
{
    // Linear search of the catalogue by numeric id; the first match is rendered.
    for (const QJsonValue& v : activities()) {
        const QJsonObject a = v.toObject();
        if (a.value(QStringLiteral("id")).toInt() != id)
            continue;
        // Drops as many leading characters as demo-img: has, so it expects every homeImgURL to
        // start with that prefix. For example, demo-img:act1 becomes act1, and the page then loads
        // baseUrl/img/act1.png.
        const QString img = a.value(QStringLiteral("homeImgURL")).toString().mid(QStringLiteral("demo-img:").size());
        // The name, short description, start date and detail are escaped before they go into the
        // body, because document does not escape bodyHtml.
        return document(a.value(QStringLiteral("activityName")).toString(),
                        QStringLiteral("<h1>%1</h1><img src=\"%2/img/%3.png\" alt=\"\">"
                                       "<div class=\"card\"><p>%4</p><p>活动时间：%5 起</p>"
                                       "<p>%6</p></div>")
                            .arg(a.value(QStringLiteral("activityName")).toString().toHtmlEscaped(),
                                 baseUrl.toHtmlEscaped(), img,
                                 a.value(QStringLiteral("activityShortDesc")).toString().toHtmlEscaped(),
                                 a.value(QStringLiteral("startDate")).toString().toHtmlEscaped(),
                                 a.value(QStringLiteral("detail")).toString().toHtmlEscaped()));
    }
    // When no activity matches, an empty byte array comes back, which callers can tell apart from
    // a page.
    return {};
}

} // namespace pages

// Each entry's name is the file name used under /img/. Then come the caption and a colour written
// as 0xRRGGBB. The last two numbers are width and height in pixels: 750×360 for the banners,
// 640×480 for the 4:3 product pictures and 160×160 for the square icons.
QList<DemoImageSpec> DemoService::imageSpecs()
{
    // name, caption, colour, size: banners are wide, product pictures 4:3, icons square. The
    // banners are mid-tone colours on which both the purple and the grey page dots show.
    return {
        {QStringLiteral("banner1"), QStringLiteral("夏日海岛 公务机之旅"), 0x3d8fd1, 750, 360},
        {QStringLiteral("banner2"), QStringLiteral("新会员专享礼遇"), 0xe0913a, 750, 360},
        {QStringLiteral("banner3"), QStringLiteral("航空嘉年华"), 0x3fa86e, 750, 360},
        {QStringLiteral("banner4"), QStringLiteral("冬季滑雪包机季"), 0x2fa3a8, 750, 360},
        {QStringLiteral("act1"), QStringLiteral("夏日海岛"), 0x2b6cb0, 690, 300},
        {QStringLiteral("act2"), QStringLiteral("会员礼遇"), 0x782f97, 690, 300},
        {QStringLiteral("act3"), QStringLiteral("航空嘉年华"), 0xc05621, 690, 300},
        {QStringLiteral("act4"), QStringLiteral("滑雪包机"), 0x2c7a7b, 690, 300},
        {QStringLiteral("icon_charter"), QStringLiteral("包机"), 0x782f97, 160, 160},
        {QStringLiteral("icon_ferry"), QStringLiteral("特价"), 0xe96a48, 160, 160},
        {QStringLiteral("icon_manage"), QStringLiteral("托管"), 0x2b6cb0, 160, 160},
        {QStringLiteral("icon_hourcard"), QStringLiteral("小时卡"), 0x2baa3d, 160, 160},
        {QStringLiteral("icon_trading"), QStringLiteral("交易"), 0x805ad5, 160, 160},
        {QStringLiteral("icon_timeshare"), QStringLiteral("分时"), 0xd69e2e, 160, 160},
        {QStringLiteral("icon_experience"), QStringLiteral("体验"), 0xd53f8c, 160, 160},
        {QStringLiteral("icon_mall"), QStringLiteral("商城"), 0x319795, 160, 160},
        {QStringLiteral("icon_sailing"), QStringLiteral("帆船"), 0x3182ce, 160, 160},
        {QStringLiteral("logo"), QStringLiteral("二十年"), 0x782f97, 300, 120},
        {QStringLiteral("launch"), QStringLiteral("公务航空"), 0x1a365d, 750, 1334},
        {QStringLiteral("plane_g450"), QStringLiteral("湾流 G450"), 0x4a5568, 640, 480},
        {QStringLiteral("plane_g550"), QStringLiteral("湾流 G550"), 0x2d3748, 640, 480},
        {QStringLiteral("plane_cl605"), QStringLiteral("挑战者 605"), 0x2a4365, 640, 480},
        {QStringLiteral("plane_h850"), QStringLiteral("豪客 850XP"), 0x44337a, 640, 480},
        {QStringLiteral("plane_xls"), QStringLiteral("奖状 XLS+"), 0x234e52, 640, 480},
        {QStringLiteral("cabin1"), QStringLiteral("客舱"), 0x975a16, 640, 480},
        {QStringLiteral("cabin2"), QStringLiteral("驾驶舱"), 0x744210, 640, 480},
        {QStringLiteral("cabin3"), QStringLiteral("休息区"), 0x5b3a7a, 640, 480},
        {QStringLiteral("plane_g650"), QStringLiteral("湾流 G650ER"), 0x1a365d, 640, 480},
        {QStringLiteral("mall_yacht"), QStringLiteral("帆船出海"), 0x2b6cb0, 640, 480},
        {QStringLiteral("mall_model"), QStringLiteral("飞机模型"), 0x4a5568, 640, 480},
        {QStringLiteral("mall_heli"), QStringLiteral("直升机观光"), 0x2f855a, 640, 480},
        {QStringLiteral("mall_transfer"), QStringLiteral("机场接送"), 0x1a202c, 640, 480},
        {QStringLiteral("experience1"), QStringLiteral("万人体验 三亚"), 0xd53f8c, 640, 480},
        {QStringLiteral("experience2"), QStringLiteral("万人体验 丽江"), 0xb83280, 640, 480},
    };
}

} // namespace vqdemo
