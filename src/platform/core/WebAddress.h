#pragma once

#include <QUrl>

namespace platform {

// The rule for every address the application fetches itself (API, pages, pictures): https,
// or plain http to this machine only (the stand-in and demo servers); a host, no user info.
bool isFetchableWebAddress(const QUrl &url);

} // namespace platform
