#pragma once

#include <QJsonObject>
#include <QString>

namespace platform {
class ViewController;
}

// The standard handling of a server reply, shared by every screen.
namespace reply {

// resultCode as an integer (-1 when missing or not a number).
int code(const QJsonObject &reply);
// errorMsg when it is text (cut to what a tip can show), else "未知错误".
QString errorText(const QJsonObject &reply);

// Standard result check: hides the overlay when asked, then 200 -> true; 501 -> forced
// logout with the screen; any other code -> the tip errorMsg (or "未知错误"). Only 200 answers true.
bool check(const QJsonObject &reply, platform::ViewController *screen, bool hideOverlay = true);

// The 500-and-501 variant: for any code but 200 the error tip first, then 500 or 501 also
// force the logout, whose own tip replaces it.
bool checkWith500(const QJsonObject &reply, platform::ViewController *screen, bool hideOverlay = true);

} // namespace reply
