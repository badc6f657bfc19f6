/*
 * Keeps one process-wide AppSettings, replaced by setCurrent and read by current, and loads
 * settings from a JSON file. load reads at most 1 MB and parses it as an object. It copies the
 * known text fields through a table of member pointers, checks the base and web addresses, refuses
 * inline secrets, and reads the two payment secrets from a named secrets file. Those file values
 * only back the secure store, which secret asks once per key and caches.
 */
#include "AppSettings.h"

#include "SecureStore.h"
#include "WebAddress.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {
AppSettings &slot()
{
    // A function-local static built on first use; until setCurrent runs, current returns default
    // settings with every field empty.
    static AppSettings s;
    return s;
}

// Settings and secrets are a few hundred bytes: anything past this is not ours to read whole
// (a device, a log given by mistake).
constexpr qint64 kMaxFileBytes = 1024 * 1024;

// The bytes of a small file, or nothing and why.
std::optional<QByteArray> readSmallFile(const QString &path, QString *why)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("cannot be read (%1)").arg(f.errorString());
        return std::nullopt;
    }
    // A plain file tells its size: a buffer of that size, not of the largest one allowed (a
    // device or a pipe tells none). One byte more shows a file that grew meanwhile.
    const qint64 told = f.isSequential() ? 0 : f.size();
    // A file reporting 0 bytes, or 1 MB or more, takes the unsized path: one read of the cap plus
    // one byte.
    const bool sized = told > 0 && told < kMaxFileBytes;
    QByteArray bytes = f.read(sized ? told + 1 : kMaxFileBytes + 1);
    // Example: told 300, the read of 301 bytes returns 301, so the file grew and up to 1048577 -
    // 301 more are read; any total over 1048576 fails below.
    if (sized && bytes.size() > told)
        bytes += f.read(kMaxFileBytes + 1 - bytes.size());
    if (bytes.size() > kMaxFileBytes) {
        *why = QStringLiteral("is larger than 1 MB");
        return std::nullopt;
    }
    return bytes;
}

// Addresses handed to the system browser: http or https with a host, nothing else.
bool isWebAddress(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

} // namespace

const QString AppSettings::kPaymentPartnerId = QStringLiteral("paymentPartnerId");
const QString AppSettings::kPaymentSigningKey = QStringLiteral("paymentSigningKey");

QString AppSettings::secret(const QString &key, const QString &fromFile, std::optional<QString> &cache)
{
    // The store is asked on the first call only; when it has nothing the file value stands in, and
    // later calls return the cached text.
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
    // The trailing-slash test is done here; the scheme and host rules are those of
    // isFetchableWebAddress.
    return !text.endsWith(QLatin1Char('/')) && platform::isFetchableWebAddress(QUrl(text, QUrl::StrictMode));
}

std::optional<AppSettings> AppSettings::load(const QString &path, QString *error)
{
    // Each failure goes through fail, which names the path and leaves error untouched when it is
    // null.
    auto fail = [&](const QString &what) -> std::optional<AppSettings> {
        if (error)
            *error = QStringLiteral("settings file %1: %2").arg(path, what);
        return std::nullopt;
    };
    QString why;
    const std::optional<QByteArray> bytes = readSmallFile(path, &why);
    if (!bytes)
        return fail(why);
    QJsonParseError perr{};
    const QJsonDocument doc = QJsonDocument::fromJson(*bytes, &perr);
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
    // Only apiBaseURL is required. An absent optional field keeps its empty default, but a present
    // field that is not a string fails the whole load.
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
    // The loop has already ensured apiBaseURL is present and text.
    if (!isAcceptableBaseUrl(s.apiBaseURL))
        return fail(QStringLiteral("field \"apiBaseURL\" must be an https address without a trailing slash "
                                   "(plain http only for a loopback address)"));
    const std::pair<const char *, const QString *> webAddresses[] = {
        {"infoPageURL", &s.infoPageURL},
        {"storePageURL", &s.storePageURL},
        {"externalDocumentURL", &s.externalDocumentURL},
    };
    for (const auto &[name, value] : webAddresses) {
        // An empty value passes, so these addresses are checked only when set.
        if (!value->isEmpty() && !isWebAddress(*value))
            return fail(QStringLiteral("field \"%1\" must be an http or https address").arg(QLatin1String(name)));
    }
    // The mere presence of either key fails, whatever its value.
    for (const QString &secret : {kPaymentPartnerId, kPaymentSigningKey})
        if (o.contains(secret))
            return fail(QStringLiteral("field \"%1\" is a secret and belongs in the secure store or the secrets file")
                            .arg(secret));

    // Secrets: the secrets file here; the secure store, which wins, when first needed.
    const QJsonValue secretsFile = o.value(QStringLiteral("secretsFile"));
    // Without secretsFile both file secrets stay empty, and only the secure store can supply them.
    if (!secretsFile.isUndefined()) {
        if (!secretsFile.isString())
            return fail(QStringLiteral("field \"secretsFile\" must be text"));
        const std::optional<QByteArray> secretBytes = readSmallFile(secretsFile.toString(), &why);
        if (!secretBytes)
            return fail(QStringLiteral("field \"secretsFile\": %1 %2").arg(secretsFile.toString(), why));
        const QJsonDocument sd = QJsonDocument::fromJson(*secretBytes, &perr);
        if (perr.error != QJsonParseError::NoError || !sd.isObject())
            return fail(QStringLiteral("field \"secretsFile\": %1 is not a JSON object").arg(secretsFile.toString()));
        const QJsonObject so = sd.object();
        // A missing or non-text key reads as an empty string rather than failing.
        s.m_filePartnerId = so.value(kPaymentPartnerId).toString();
        s.m_fileSigningKey = so.value(kPaymentSigningKey).toString();
    }
    return s;
}
