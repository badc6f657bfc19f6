#pragma once

#include <QImage>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>

namespace platform {
class ViewController;
class ProgressHUD;
} // namespace platform

// Class-level helpers every screen uses: the one tip and progress overlay on the window,
// the forced logout, validators with their fixed tips, formatters, a plain alert, and the
// pushes that open the evaluation and share screens.
class zrAllTools final
{
public:
    zrAllTools() = delete;

    static constexpr int kOverlayTag = 10086;
    // How long a tip shows: a second, three for "订单取消成功". A screen that moves on once its
    // tip has been read waits kTipMs.
    static constexpr int kTipMs = 1000;
    static constexpr int kLongTipMs = 3000;

    static void showTipTextOnWindow(const QString &text);
    static void showOnWindow(const QString &text);
    static void hidenHUD();

    static void qiangzhiLogutOutWith(platform::ViewController *screen);

    static bool checkTel(const QString &text);
    static bool isMainPhoneNumber(const QString &text);
    static bool checkContactPeopleLength(const QString &text);
    static bool validateEmail(const QString &text);
    static bool checkPassword(const QString &text);

    static void showAlertViewWithTitle(const QString &title, const QString &message);

    // A null text (QString()) gives the empty text.
    static QString ChangeNumberFormat(const QString &integerText);
    static QString ChangeDataFormat(const QString &yyyymmdd);

    static void pushToEvaluateViewControllerWithViewController(platform::ViewController *screen, int evaluateType,
                                                               const QJsonValue &orderId, bool isCommit);
    // Captures the key window and opens the drawing share screen with it.
    static void pushToShareViewControllerWithViewController(platform::ViewController *screen, int shareType);
    static void pushToShareViewControllerWithViewController(platform::ViewController *screen, int shareType,
                                                            const QJsonObject &dataDictionary);
    static void pushToShareViewControllerWithViewController(platform::ViewController *screen, int shareType,
                                                            const QImage &image);
    // Lays the share-target chooser over the window; screen must implement VQShareSelectedViewDelegate.
    static void showShareViewWithViewController(platform::ViewController *screen);

    // Orientation codes: 0 up, 1 down, 2 left, 3 right, 4 to 7 their mirrored forms. Returns
    // the picture upright; for the sideways codes (2, 3, 6, 7) width and height are swapped.
    static QImage fixOrientation(const QImage &image, int orientation);

    // The overlay on the key window, or nullptr before the first tip or progress display.
    static platform::ProgressHUD *overlay();

    // The screens that open evaluation and sharing live above this layer; they register here.
    using EvaluateFactory = std::function<platform::ViewController *(int evaluateType, const QJsonValue &orderId,
                                                                     bool isCommit, platform::ViewController *delegate)>;
    using DoodleFactory = std::function<platform::ViewController *(const QImage &doodleImage, int shareType)>;
    using CardFactory = std::function<platform::ViewController *(const QJsonObject &dataDictionary, int shareType)>;
    static void registerEvaluateScreen(EvaluateFactory factory);
    static void registerDoodleShareScreen(DoodleFactory factory);
    static void registerCardShareScreen(CardFactory factory);

    // Routes tips of the layers below the screens (the API client) to the overlay, and their
    // word that nobody waits for a loading display's answers any more (platform::Tips).
    static void installTipPresenter();

    static const QString kLogoutNotification; // "logutNotication"
};
