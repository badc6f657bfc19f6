#pragma once

#include <QString>
#include <optional>

// The application's settings, read once at start from the JSON file given with --settings.
// Secrets (the payment partner id and signing key) never live in that file: they come from
// the secure store, or from a separate file that the settings name under "secretsFile".
struct AppSettings
{
    QString apiBaseURL;
    QString infoPageURL;
    QString storePageURL;
    QString serviceHotline;
    QString messagingAppId;
    QString analyticsAppKey;
    QString externalDocumentURL;
    QString paymentSellerAccount;
    QString walletShowURL;

    // Secrets, read from the secure store when first needed (a payment), else from the
    // secrets file; nothing before the first frame waits for them.
    QString paymentPartnerId() const { return secret(kPaymentPartnerId, m_filePartnerId, m_partnerId); }
    QString paymentSigningKey() const { return secret(kPaymentSigningKey, m_fileSigningKey, m_signingKey); }
    static const QString kPaymentPartnerId;
    static const QString kPaymentSigningKey;

    static const AppSettings &current();
    static void setCurrent(const AppSettings &settings);

    // Reads and checks a settings file. On failure returns nothing and sets error to one
    // line naming the file and the field.
    static std::optional<AppSettings> load(const QString &path, QString *error);

    // https, or http on a loopback address only.
    static bool isAcceptableBaseUrl(const QString &url);

private:
    static QString secret(const QString &key, const QString &fromFile, std::optional<QString> &cache);
    QString m_filePartnerId;
    QString m_fileSigningKey;
    mutable std::optional<QString> m_partnerId;
    mutable std::optional<QString> m_signingKey;
};
