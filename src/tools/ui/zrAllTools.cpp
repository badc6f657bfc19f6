/*
 * Holds the window-wide helpers the screens share. One tagged ProgressHUD on the key window serves
 * both short tips and progress displays: findOverlay reuses or creates it, overlay only looks it
 * up, and installTipPresenter routes platform::Tips to it. The validators show their own tip on
 * failure where they have one, and the formatters rewrite digit strings. The push helpers build
 * evaluation and share screens through factories that higher layers register beforehand; without a
 * factory a push only logs.
 */
#include "zrAllTools.h"

#include "AlertView.h"
#include "JsonText.h"
#include "Log.h"
#include "NavigationController.h"
#include "NotificationCenter.h"
#include "ProgressHUD.h"
#include "Tips.h"
#include "VQShareSelectedView.h"
#include "Window.h"

#include <QPainter>
#include <QTransform>
#include <QRegularExpression>

const QString zrAllTools::kLogoutNotification = QStringLiteral("logutNotication");

namespace {
// Each factory lives in a function-local static, so it is constructed on first use, whichever
// registration or push reaches it first.
zrAllTools::EvaluateFactory &evaluateFactory()
{
    static zrAllTools::EvaluateFactory f;
    return f;
}
zrAllTools::DoodleFactory &doodleFactory()
{
    static zrAllTools::DoodleFactory f;
    return f;
}
zrAllTools::CardFactory &cardFactory()
{
    static zrAllTools::CardFactory f;
    return f;
}

bool wholeMatch(const QString &pattern, const QString &text)
{
    // The pattern goes inside a non-capturing group between \A and \z, so every alternative must
    // span the whole text; without the group, "a|b" would anchor only its outer ends.
    const QRegularExpression re(QStringLiteral("\\A(?:") + pattern + QStringLiteral(")\\z"));
    return re.match(text).hasMatch();
}

// Finds the overlay on the key window and puts it on top, or makes it.
platform::ProgressHUD *findOverlay()
{
    platform::Window *w = platform::Window::key();
    if (!w)
        return nullptr;
    // The tag finds an overlay made earlier; raising it keeps it above children added to the
    // window since.
    if (auto *hud = qobject_cast<platform::ProgressHUD *>(platform::viewWithTag(w, zrAllTools::kOverlayTag))) {
        hud->raise();
        return hud;
    }
    // A new overlay is a child of the window covering its whole rect, and it is tagged at once so
    // the next lookup returns it instead of stacking a second one.
    auto *hud = new platform::ProgressHUD(w);
    platform::setTag(hud, zrAllTools::kOverlayTag);
    hud->setGeometry(w->rect());
    return hud;
}

void push(platform::ViewController *screen, platform::ViewController *next)
{
    platform::NavigationController *nav = screen ? screen->navigationController() : nullptr;
    // With no navigation controller, nothing takes the new screen, so it is deleted here;
    // otherwise the navigation controller receives it.
    if (!nav || !next) {
        delete next;
        return;
    }
    nav->pushViewController(next, true);
}
} // namespace

platform::ProgressHUD *zrAllTools::overlay()
{
    platform::Window *w = platform::Window::key();
    return w ? qobject_cast<platform::ProgressHUD *>(platform::viewWithTag(w, kOverlayTag)) : nullptr;
}

void zrAllTools::installTipPresenter()
{
    // Tips from lower layers take the same path as a screen's own tips, including the cut and the
    // hide timer.
    platform::Tips::setPresenter([](const QString &text) { showTipTextOnWindow(text); });
    platform::Tips::setLoadingEnder([] {
        // Only a loading display (the indicator) comes down; a tip keeps its time.
        platform::ProgressHUD *hud = overlay();
        // A tip is in LabelOnly mode, so it is left to its own hide timer.
        if (hud && hud->isVisible() && hud->mode() == platform::ProgressHUD::SpinnerAndLabel)
            hud->hideAnimated();
    });
}

void zrAllTools::showTipTextOnWindow(const QString &fullText)
{
    // Tips often carry server text (errorMsg): cut before it reaches layout.
    const QString text = shownText(fullText);
    platform::ProgressHUD *hud = findOverlay();
    if (!hud) {
        qCInfo(lcUi) << "tip without a window:" << text;
        return;
    }
    // LabelOnly drops any spinner a progress display left on the shared overlay.
    hud->setMode(platform::ProgressHUD::LabelOnly);
    hud->setLabelText(text);
    hud->showAnimated();
    // Only that exact text gets kLongTipMs; every other tip hides after kTipMs.
    hud->hideAfter(text == QStringLiteral("订单取消成功") ? kLongTipMs : kTipMs);
}

void zrAllTools::showOnWindow(const QString &text)
{
    platform::ProgressHUD *hud = findOverlay();
    if (!hud)
        return;
    // A progress display shows its indicator and outlives an earlier tip's hide timer.
    hud->cancelPendingHide();
    hud->setMode(platform::ProgressHUD::SpinnerAndLabel);
    hud->setLabelText(shownText(text));
    hud->showAnimated();
}

void zrAllTools::hidenHUD()
{
    if (platform::ProgressHUD *hud = overlay())
        hud->hideAnimated();
}

void zrAllTools::qiangzhiLogutOutWith(platform::ViewController *screen)
{
    // The tip goes to the window's overlay, not to the screen, so it stays visible while the stack
    // pops to its root; the notification is posted after the pop is requested.
    showTipTextOnWindow(QStringLiteral("登录失效，请重新登录"));
    if (platform::NavigationController *nav = screen ? screen->navigationController() : nullptr)
        nav->popToRootViewController(true);
    platform::NotificationCenter::defaultCenter().post(kLogoutNotification);
}

bool zrAllTools::checkTel(const QString &text)
{
    if (text.isEmpty()) {
        showTipTextOnWindow(QStringLiteral("请输入手机号!"));
        return false;
    }
    // Plain ASCII digits only: no separators, no other scripts' digits.
    if (!wholeMatch(QStringLiteral("((13[0-9])|(147)|(177)|(15[0-35-9])|(18[0-9]))[0-9]{8}"), text)) {
        showTipTextOnWindow(QStringLiteral("手机号格式错误!"));
        return false;
    }
    return true;
}

bool zrAllTools::isMainPhoneNumber(const QString &text)
{
    QString digits = text;
    // Dashes are dropped first, so "010-12345678" is tested as "01012345678": a 0, area 10, then
    // eight digits.
    digits.remove(QLatin1Char('-'));
    return wholeMatch(QStringLiteral("0(10|2[0-5789]|[0-9]{3})[0-9]{7,8}"), digits);
}

bool zrAllTools::checkContactPeopleLength(const QString &text)
{
    // Length counts UTF-16 code units, so at most 16 pass.
    return text.length() < 17;
}

bool zrAllTools::validateEmail(const QString &text)
{
    return wholeMatch(QStringLiteral("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}"), text);
}

bool zrAllTools::checkPassword(const QString &text)
{
    // Six or more characters pass without a tip; shorter ones show it.
    if (text.length() > 5)
        return true;
    showTipTextOnWindow(QStringLiteral("密码长度不能少于6位!"));
    return false;
}

void zrAllTools::showAlertViewWithTitle(const QString &title, const QString &message)
{
    auto *alert = new platform::AlertView(title, message, QStringLiteral("知道了"), {});
    alert->show();
}

QString zrAllTools::ChangeNumberFormat(const QString &integerText)
{
    if (integerText.isNull())
        return {};
    static const QRegularExpression plain(QStringLiteral("\\A(-?)([0-9]+)(\\.[0-9]+)?\\z"));
    const auto m = plain.match(integerText);
    if (!m.hasMatch())
        return integerText; // not a plain number: shown as it came
    QString digits = m.captured(2);
    QString grouped;
    // Groups of three are taken from the right. For "-1234567.89", the digits are "1234567", which
    // leaves "1" and ",234,567", giving "-1,234,567.89". The sign and fraction are kept apart and
    // never grouped.
    while (digits.length() > 3) {
        grouped.prepend(QLatin1Char(',') + digits.right(3));
        digits.chop(3);
    }
    return m.captured(1) + digits + grouped + m.captured(3);
}

QString zrAllTools::ChangeDataFormat(const QString &yyyymmdd)
{
    if (yyyymmdd.isNull())
        return {};
    if (yyyymmdd.length() < 4)
        return yyyymmdd;
    QString out = yyyymmdd;
    // The first dash goes before the last two characters and the second five places from the new
    // end, so "20160501" becomes "201605-01" and then "2016-05-01".
    out.insert(out.length() - 2, QLatin1Char('-'));
    out.insert(out.length() - 5, QLatin1Char('-'));
    return out;
}

void zrAllTools::registerEvaluateScreen(EvaluateFactory factory) { evaluateFactory() = std::move(factory); }
void zrAllTools::registerDoodleShareScreen(DoodleFactory factory) { doodleFactory() = std::move(factory); }
void zrAllTools::registerCardShareScreen(CardFactory factory) { cardFactory() = std::move(factory); }

void zrAllTools::pushToEvaluateViewControllerWithViewController(platform::ViewController *screen, int evaluateType,
                                                                const QJsonValue &orderId, bool isCommit)
{
    // The navigation controller is checked before the factory runs, so no screen is built for a
    // caller that could not show it.
    if (!evaluateFactory() || !screen || !screen->navigationController()) {
        qCInfo(lcUi) << "evaluation screen not available";
        return;
    }
    push(screen, evaluateFactory()(evaluateType, orderId, isCommit, screen));
}

void zrAllTools::pushToShareViewControllerWithViewController(platform::ViewController *screen, int shareType)
{
    platform::Window *w = platform::Window::key();
    if (!w)
        return;
    pushToShareViewControllerWithViewController(screen, shareType, w->grab().toImage());
}

void zrAllTools::pushToShareViewControllerWithViewController(platform::ViewController *screen, int shareType,
                                                             const QImage &image)
{
    if (!doodleFactory() || !screen || !screen->navigationController()) {
        qCInfo(lcUi) << "drawing share screen not available";
        return;
    }
    push(screen, doodleFactory()(image, shareType));
}

void zrAllTools::pushToShareViewControllerWithViewController(platform::ViewController *screen, int shareType,
                                                             const QJsonObject &dataDictionary)
{
    if (!cardFactory() || !screen || !screen->navigationController()) {
        qCInfo(lcUi) << "card share screen not available";
        return;
    }
    push(screen, cardFactory()(dataDictionary, shareType));
}

void zrAllTools::showShareViewWithViewController(platform::ViewController *screen)
{
    platform::Window *w = platform::Window::key();
    if (!w)
        return;
    auto *chooser = new VQShareSelectedView;
    // dynamic_cast yields nullptr when screen does not implement the delegate interface, and the
    // chooser is then shown without a delegate.
    chooser->setDelegate(dynamic_cast<VQShareSelectedViewDelegate *>(screen));
    w->addOverlay(chooser);
}

QImage zrAllTools::fixOrientation(const QImage &image, int orientation)
{
    // image holds the pixels as stored; the code says how they must turn to stand upright.
    // The sideways codes (2, 3, 6, 7) give a picture with width and height swapped.
    if (image.isNull() || orientation < 1 || orientation > 7)
        return image;
    // Codes outside 1 to 7, code 0 among them, were returned above unchanged and unconverted.
    const auto turned = [&image](qreal degrees) { return image.transformed(QTransform().rotate(degrees)); };
    QImage out;
    // Code 4 mirrors horizontally and code 5 vertically; codes 6 and 7 turn first and then mirror
    // the turned picture horizontally.
    switch (orientation) {
    case 1: out = turned(180); break;                          // down
    case 2: out = turned(270); break;                          // left: a quarter turn anticlockwise
    case 3: out = turned(90); break;                           // right: a quarter turn clockwise
    case 4: out = image.mirrored(true, false); break;          // up, mirrored
    case 5: out = image.mirrored(false, true); break;          // down, mirrored
    case 6: out = turned(90).mirrored(true, false); break;     // left, mirrored: rows become columns
    case 7: out = turned(270).mirrored(true, false); break;    // right, mirrored
    }
    // Every transformed result is converted to premultiplied ARGB32, so callers get one pixel
    // format whatever the input had.
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
