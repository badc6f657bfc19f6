#include "zrPersonalInfomation.h"

#include "JsonText.h"
#include "Log.h"
#include "SecureStore.h"
#include "UserDefaults.h"

#include <QMutex>

const QString zrPersonalInfomation::kLoginInfoKey = QStringLiteral("loginInfo");
const QString zrPersonalInfomation::kRememberedPasswordKey = QStringLiteral("rememberedPassword");
const QString zrPersonalInfomation::kPasswordRememberedFlagKey = QStringLiteral("passwordRemembered");

namespace {
const QString kLoginName = QStringLiteral("loginName");
const QString kPassword = QStringLiteral("password");

void setPasswordRememberedFlag(bool remembered)
{
    auto &defaults = platform::UserDefaults::standard();
    if (defaults.value(zrPersonalInfomation::kPasswordRememberedFlagKey) == QJsonValue(remembered))
        return;
    defaults.setValue(zrPersonalInfomation::kPasswordRememberedFlagKey, remembered);
    defaults.synchronize();
}
} // namespace

zrPersonalInfomation *zrPersonalInfomation::sharedPersonalInfomation()
{
    static QMutex lock;
    static zrPersonalInfomation *shared = nullptr;
    QMutexLocker locker(&lock);
    if (!shared)
        shared = new zrPersonalInfomation;
    return shared;
}

zrPersonalInfomation::Remembered zrPersonalInfomation::readRememberedMember()
{
    auto &defaults = platform::UserDefaults::standard();
    const QJsonValue info = defaults.value(kLoginInfoKey);
    if (!info.isObject())
        return {};
    // Only now: a first start decides on its launch screen without bringing up the store.
    auto &store = platform::SecureStore::instance();
    QJsonObject dict = info.toObject();
    Remembered r;
    r.loginName = dict.value(kLoginName).isString() ? dict.value(kLoginName).toString() : QString();
    // A read cut short (the application quits while it waits for the store) is no answer:
    // nothing stored changes for it, and the next start reads again.
    bool answered = true;
    if (dict.contains(kPassword)) {
        const QJsonValue legacy = dict.value(kPassword);
        if (legacy.isString() && !legacy.toString().isEmpty()) {
            const bool held = store.read(kRememberedPasswordKey, &answered).has_value();
            if (!answered)
                return r;
            if (!held)
                store.write(kRememberedPasswordKey, legacy.toString());
        }
        dict.remove(kPassword);
        defaults.setValue(kLoginInfoKey, dict);
        defaults.synchronize();
        qCInfo(lcSession) << "moved a remembered password out of the user defaults";
    }
    r.password = store.read(kRememberedPasswordKey, &answered).value_or(QString());
    if (!answered)
        return r;
    // A password held in memory only is gone at the next start: not remembered.
    setPasswordRememberedFlag(r.hasPassword() && store.isPersistent());
    return r;
}

bool zrPersonalInfomation::hasRememberedPassword()
{
    auto &defaults = platform::UserDefaults::standard();
    const QJsonValue info = defaults.value(kLoginInfoKey);
    const bool legacy = info.isObject() && info.toObject().contains(kPassword);
    // A password an earlier version left in the user defaults is remembered whatever the store
    // holds: the answer needs no secure-store round trip, and readRememberedMember moves it.
    if (legacy) {
        const QJsonValue old = info.toObject().value(kPassword);
        if (old.isString() && !old.toString().isEmpty())
            return true;
    }
    const QJsonValue flag = defaults.value(kPasswordRememberedFlagKey);
    if (!legacy && flag.isBool())
        return flag.toBool() && info.isObject();
    return readRememberedMember().hasPassword();
}

void zrPersonalInfomation::fillFromLogin(const QString &sentLoginName, const QString &sentPassword,
                                         const QJsonObject &result)
{
    loginName = sentLoginName;
    password = sentPassword;
    accessToken = jsonText(result.value(QStringLiteral("accessToken")));
    const QJsonValue name = result.value(QStringLiteral("name"));
    if (name.isString())
        hostName = name.toString();
    const QJsonValue mail = result.value(QStringLiteral("email"));
    if (mail.isString())
        email = mail.toString();
}

void zrPersonalInfomation::rememberMember() const
{
    updateRememberedLoginName(loginName);
    auto &store = platform::SecureStore::instance();
    // A store that fell back to memory "keeps" it for this run only: the next start would
    // offer the remembered member with nothing to log in with.
    const bool stored = store.write(kRememberedPasswordKey, password) && store.isPersistent();
    if (!stored)
        qCWarning(lcSession) << "the password could not be remembered";
    setPasswordRememberedFlag(stored && !password.isEmpty());
}

void zrPersonalInfomation::updateRememberedLoginName(const QString &name)
{
    auto &defaults = platform::UserDefaults::standard();
    defaults.setValue(kLoginInfoKey, QJsonObject{{kLoginName, name}});
    defaults.synchronize();
}

void zrPersonalInfomation::updateRememberedPassword(const QString &newPassword) const
{
    auto &store = platform::SecureStore::instance();
    if (store.read(kRememberedPasswordKey).has_value())
        store.write(kRememberedPasswordKey, newPassword);
}

void zrPersonalInfomation::forgetAfterLogout()
{
    hostName.clear();
    email.clear();
    password.clear();
    accessToken.clear();
    platform::SecureStore::instance().remove(kRememberedPasswordKey);
    setPasswordRememberedFlag(false);
}

void zrPersonalInfomation::reset()
{
    *this = zrPersonalInfomation();
}
