#include "AppSettings.h"

#include "SecureStore.h"

#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {
AppSettings &slot()
{
    static AppSettings s;
    return s;
}

} // namespace

const QString AppSettings::kPaymentPartnerId = QStringLiteral("paymentPartnerId");
const QString AppSettings::kPaymentSigningKey = QStringLiteral("paymentSigningKey");

QString AppSettings::secret(const QString &key, const QString &fromFile, std::optional<QString> &cache)
{
    if (!cache)
        cache = platform::SecureStore::instance().read(key).value_or(fromFile);
    return *cache;
}

const AppSettings &AppSettings::current()
{
    return slot();
}

void AppSettings::setCurrent(const AppSettings &settings)
{
    slot() = settings;
}

bool AppSettings::isAcceptableBaseUrl(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || text.endsWith(QLatin1Char('/')))
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    if (url.host() == QLatin1String("localhost"))
        return true;
    const QHostAddress addr(url.host());
    return !addr.isNull() && addr.isLoopback();
}

std::optional<AppSettings> AppSettings::load(const QString &path, QString *error)
{
    auto fail = [&](const QString &what) -> std::optional<AppSettings> {
        if (error)
            *error = QStringLiteral("settings file %1: %2").arg(path, what);
        return std::nullopt;
    };
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot be read (%1)").arg(f.errorString()));
    QJsonParseError perr{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &perr);
    if (perr.error != QJsonParseError::NoError)
        return fail(QStringLiteral("is not valid JSON (%1 at offset %2)").arg(perr.errorString()).arg(perr.offset));
    if (!doc.isObject())
        return fail(QStringLiteral("is not a JSON object"));
    const QJsonObject o = doc.object();

    AppSettings s;
    struct Field
    {
        const char *name;
        QString AppSettings::*member;
        bool required;
    };
    const Field fields[] = {
        {"apiBaseURL", &AppSettings::apiBaseURL, true},
        {"infoPageURL", &AppSettings::infoPageURL, false},
        {"storePageURL", &AppSettings::storePageURL, false},
        {"serviceHotline", &AppSettings::serviceHotline, false},
        {"messagingAppId", &AppSettings::messagingAppId, false},
        {"analyticsAppKey", &AppSettings::analyticsAppKey, false},
        {"externalDocumentURL", &AppSettings::externalDocumentURL, false},
        {"paymentSellerAccount", &AppSettings::paymentSellerAccount, false},
        {"walletShowURL", &AppSettings::walletShowURL, false},
    };
    for (const Field &field : fields) {
        const QString name = QString::fromLatin1(field.name);
        const QJsonValue v = o.value(name);
        if (v.isUndefined()) {
            if (field.required)
                return fail(QStringLiteral("field \"%1\" is missing").arg(name));
            continue;
        }
        if (!v.isString())
            return fail(QStringLiteral("field \"%1\" must be text").arg(name));
        s.*field.member = v.toString();
    }
    if (!isAcceptableBaseUrl(s.apiBaseURL))
        return fail(QStringLiteral("field \"apiBaseURL\" must be an https address without a trailing slash "
                                   "(plain http only for a loopback address)"));
    for (const QString &secret : {kPaymentPartnerId, kPaymentSigningKey})
        if (o.contains(secret))
            return fail(QStringLiteral("field \"%1\" is a secret and belongs in the secure store or the secrets file")
                            .arg(secret));

    // Secrets: the secrets file here; the secure store, which wins, when first needed.
    const QJsonValue secretsFile = o.value(QStringLiteral("secretsFile"));
    if (!secretsFile.isUndefined()) {
        if (!secretsFile.isString())
            return fail(QStringLiteral("field \"secretsFile\" must be text"));
        QFile sf(secretsFile.toString());
        if (!sf.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("field \"secretsFile\": %1 cannot be read").arg(secretsFile.toString()));
        const QJsonDocument sd = QJsonDocument::fromJson(sf.readAll(), &perr);
        if (perr.error != QJsonParseError::NoError || !sd.isObject())
            return fail(QStringLiteral("field \"secretsFile\": %1 is not a JSON object").arg(secretsFile.toString()));
        const QJsonObject so = sd.object();
        s.m_filePartnerId = so.value(kPaymentPartnerId).toString();
        s.m_fileSigningKey = so.value(kPaymentSigningKey).toString();
    }
    return s;
}
