#pragma once

#include <QUrl>

namespace platform {

// Longer than any address a server sensibly sends (its encoded form, in characters). A
// longer one is refused like any bad address, before it is even parsed.
inline constexpr qsizetype kMaxAddressLength = 4096;

// The rule for every address the application fetches itself (API, pages, pictures): https,
// or plain http to this machine only (the stand-in and demo servers); a host, no user info;
// at most kMaxAddressLength long.
bool isFetchableWebAddress(const QUrl &url);

// An address given as text (a server value): parsed leniently, or an empty address when the
// text is longer than kMaxAddressLength (such text is not parsed at all).
QUrl webAddress(const QString &text);

} // namespace platform
