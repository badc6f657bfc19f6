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
    QString paymentPartnerId;  // secret
    QString paymentSigningKey; // secret

    static const AppSettings &current();
    static void setCurrent(const AppSettings &settings);

    // Reads and checks a settings file. On failure returns nothing and sets error to one
    // line naming the file and the field.
    static std::optional<AppSettings> load(const QString &path, QString *error);

    // https, or http on a loopback address only.
    static bool isAcceptableBaseUrl(const QString &url);
};
