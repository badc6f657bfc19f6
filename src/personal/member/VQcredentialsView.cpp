/*
 * Places a fixed kind label and a fixed number label side by side inside the given frame. The
 * number label starts at x 88 and is 148 narrower than the window, so it ends 60 short of the
 * right edge.
 */
#include "VQcredentialsView.h"

#include "VQMemberCardStyle.h"
#include "Window.h"

VQcredentialsView::VQcredentialsView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQcredentialsView"));
    setGeometry(frame);
    VQMemberCardStyle::label(this, QStringLiteral("kindLabel"), QStringLiteral("测试证件"), QRect(10, 0, 78, 22), 12,
                             QColor(113, 121, 111));
    VQMemberCardStyle::label(this, QStringLiteral("numberLabel"), QStringLiteral("测试号码测试号码测试号码测试号码测试1"),
                             QRect(88, 0, platform::Window::kWidth - 148, 22), 12, palette().color(QPalette::WindowText));
}
