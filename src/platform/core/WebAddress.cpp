/*
 * Checks addresses against the fetch rule and turns server text into addresses, refusing anything
 * longer than the limit.
 */
#include "WebAddress.h"

#include <QHostAddress>

namespace platform {

bool isFetchableWebAddress(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    // The encoded size is measured, so each percent escape counts as three characters.
    if (url.toEncoded().size() > kMaxAddressLength)
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    // "localhost" is accepted by name, in any letter case.
    if (url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(url.host());
    return !address.isNull() && address.isLoopback();
}

QUrl webAddress(const QString &text)
{
    if (text.size() > kMaxAddressLength)
        return {};
    // Tolerant mode fixes small mistakes such as stray spaces instead of rejecting the text.
    return QUrl(text, QUrl::TolerantMode);
}

} // namespace platform
