#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <optional>

// The one in-memory record of who is logged in, plus a few values the whole process
// shares. A null accessToken means nobody is logged in. Only the remembered member
// (login name in the user defaults, password in the secure store) survives a restart.
class zrPersonalInfomation final
{
public:
    static zrPersonalInfomation *sharedPersonalInfomation();

    QString loginName;
    QString password;
    QString accessToken;
    QString hostName;
    QString email;
    double BuyOverBottomViewHeight = 0;
    bool isShowRedFlag = false;
    std::optional<QJsonArray> planeContrastArray;

    bool isLoggedIn() const { return !accessToken.isEmpty(); }

    // The remembered member as found at start-up, after moving a legacy password out of
    // "loginInfo" into the secure store.
    struct Remembered
    {
        QString loginName;        // empty when there is none
        QString password;         // empty when there is none
        bool hasPassword() const { return !password.isEmpty(); }
    };
    static Remembered readRememberedMember();
    // Whether a password is remembered, answered from a non-secret flag in the user defaults
    // where one is known, so the launch screen can be chosen without waiting for the secure
    // store. Falls back to reading the secure store (and moves a legacy password first).
    static bool hasRememberedPassword();

    // After a login reply with resultCode 200: fills the session from the sent values and
    // the reply's result (accessToken; name and email only when they are text).
    void fillFromLogin(const QString &sentLoginName, const QString &sentPassword, const QJsonObject &result);
    // Writes "loginInfo" and the remembered password from the session.
    void rememberMember() const;
    // Clears everything but loginName and forgets the remembered password; "loginInfo" keeps the name.
    void forgetAfterLogout();
    // Updates the remembered password (after an accepted password change), when one is remembered.
    void updateRememberedPassword(const QString &newPassword) const;
    // Rewrites "loginInfo" with a new login name (after an accepted mobile-number change).
    static void updateRememberedLoginName(const QString &loginName);

    // Back to a freshly created object (tests).
    void reset();

    static const QString kLoginInfoKey;          // "loginInfo"
    static const QString kRememberedPasswordKey; // "rememberedPassword"
    static const QString kPasswordRememberedFlagKey; // user defaults: a password is remembered (no secret)

private:
    zrPersonalInfomation() = default;
};
