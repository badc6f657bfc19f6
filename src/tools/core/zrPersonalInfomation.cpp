#include "zrPersonalInfomation.h"

#include "JsonText.h"
#include "Log.h"
#include "SecureStore.h"
#include "UserDefaults.h"

#include <QMutex>

const QString zrPersonalInfomation::kLoginInfoKey = QStringLiteral("loginInfo");
const QString zrPersonalInfomation::kRememberedPasswordKey = QStringLiteral("rememberedPassword");

namespace {
const QString kLoginName = QStringLiteral("loginName");
const QString kPassword = QStringLiteral("password");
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
    auto &store = platform::SecureStore::instance();
    const QJsonValue info = defaults.value(kLoginInfoKey);
    if (!info.isObject())
        return {};
    QJsonObject dict = info.toObject();
    if (dict.contains(kPassword)) {
        const QJsonValue legacy = dict.value(kPassword);
        if (legacy.isString() && !legacy.toString().isEmpty() && !store.read(kRememberedPasswordKey).has_value())
            store.write(kRememberedPasswordKey, legacy.toString());
        dict.remove(kPassword);
        defaults.setValue(kLoginInfoKey, dict);
        defaults.synchronize();
        qCInfo(lcSession) << "moved a remembered password out of the user defaults";
    }
    Remembered r;
    r.loginName = dict.value(kLoginName).isString() ? dict.value(kLoginName).toString() : QString();
    r.password = store.read(kRememberedPasswordKey).value_or(QString());
    return r;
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
    if (!platform::SecureStore::instance().write(kRememberedPasswordKey, password))
        qCWarning(lcSession) << "the password could not be remembered";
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
}

void zrPersonalInfomation::reset()
{
    *this = zrPersonalInfomation();
}
