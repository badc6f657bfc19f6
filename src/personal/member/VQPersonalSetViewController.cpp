/*
 * Builds the member settings page as fixed-position widgets: a push-state label, three tappable
 * rows and a logout button. makeRow and makeDetail create the rows and their grey right-hand
 * texts. Taps push the about or feedback screen onto the navigation stack, dial the service
 * hotline, or make this screen the shared download manager's delegate and ask it to log out. An
 * accepted logout reply clears the session, tells the stack's root screen to hide its view, and
 * pops back to that root.
 */
#include "VQPersonalSetViewController.h"

#include "AppSettings.h"
#include "NavigationController.h"
#include "ReplyCheck.h"
#include "Services.h"
#include "VQAboutUSViewController.h"
#include "VQDownloadManager.h"
#include "VQFeedBackViewController.h"
#include "Window.h"
#include "zrAllTools.h"
#include "zrPersonalInfomation.h"

#include <QUrl>

namespace {
// Every geometry on this page is absolute, so rows and detail labels all take their width from the
// window width.
constexpr int kW = platform::Window::kWidth;

// A full-width, 44 px button parented to parent at height y. Callers stack rows 44 apart (64, 108,
// 152), so each row starts where the previous one ends.
QPushButton *makeRow(QWidget *parent, const QString &name, const QString &title, int y)
{
    auto *row = new QPushButton(title, parent);
    row->setObjectName(name);
    row->setGeometry(0, y, kW, 44);
    row->setStyleSheet(QStringLiteral("QPushButton{background:white;border:none;border-bottom:1px solid rgb(230,230,230);"
                                      "text-align:left;padding-left:15px;font-size:15px;color:black;}"));
    return row;
}

// Places a label inside row in a 200 px box that ends 15 px before the right edge (x from kW-215
// to kW-15), with its text right-aligned. Plain-text format means a settings value is never read
// as rich text.
QLabel *makeDetail(QWidget *row, const QString &name)
{
    auto *label = new QLabel(row);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(kW - 215, 0, 200, 44);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("color:rgb(142,142,147);font-size:14px;"));
    // Mouse events pass through the label, so a tap on the detail text still reaches the row
    // button beneath it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}
} // namespace

VQPersonalSetViewController::VQPersonalSetViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
}

// The delegate is cleared only while it still points here. If another screen has taken the shared
// manager since, it keeps its delegate.
VQPersonalSetViewController::~VQPersonalSetViewController()
{
    auto *client = VQDownloadManager::sharedDownloadManager();
    if (client->delegate() == this)
        client->setDelegate(nullptr);
}

void VQPersonalSetViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();

    // The push row is a label, not a button, so nothing happens when it is tapped.
    auto *pushRow = new QLabel(QStringLiteral("消息推送"), this);
    pushRow->setObjectName(QStringLiteral("pushRow"));
    pushRow->setGeometry(0, 10, kW, 44);
    pushRow->setStyleSheet(QStringLiteral("background:white;padding-left:15px;font-size:15px;"));
    // A styled label indents its text by half an "x" besides its padding: without that, its
    // text lines up with the rows' below.
    pushRow->setIndent(0);
    stateLabel = makeDetail(pushRow, QStringLiteral("stateLabel"));
    // Read once: the label is not refreshed while the screen stays open.
    stateLabel->setText(platform::PushService::instance().isStarted() ? QStringLiteral("已开启")
                                                                      : QStringLiteral("已屏蔽"));

    // Vertical layout: the push row covers 10–54, a 10 px gap follows, then rows at 64, 108 and
    // 152. The logout button at 226 sits 30 px below the last row's bottom edge at 196.
    aboutUsButton = makeRow(this, QStringLiteral("aboutUsButton"), QStringLiteral("关于我们"), 64);
    contactUsButton = makeRow(this, QStringLiteral("contactUsButton"), QStringLiteral("联系客服"), 108);
    // The hotline text is read once, when the view loads. tapContactUs reads the setting again
    // each time it is tapped.
    makeDetail(contactUsButton, QStringLiteral("hotlineLabel"))->setText(AppSettings::current().serviceHotline);
    feedBackButton = makeRow(this, QStringLiteral("feedBackButton"), QStringLiteral("意见反馈"), 152);

    logoutButton = new QPushButton(QStringLiteral("退出登录"), this);
    logoutButton->setObjectName(QStringLiteral("logoutButton"));
    // Inset 10 px on both sides, so the width is kW-20.
    logoutButton->setGeometry(10, 226, kW - 20, 44);
    logoutButton->setStyleSheet(QStringLiteral("QPushButton{background:rgb(120,47,151);color:white;border:none;"
                                               "border-radius:5px;font-size:16px;}"));

    // Passing this as the context object ends these connections when the screen is destroyed.
    connect(aboutUsButton, &QPushButton::clicked, this, [this] { tapAboutUs(); });
    connect(contactUsButton, &QPushButton::clicked, this, [this] { tapContactUs(); });
    connect(feedBackButton, &QPushButton::clicked, this, [this] { tapFeedBackView(); });
    connect(logoutButton, &QPushButton::clicked, this, [this] { tapLogutView(); });
}

void VQPersonalSetViewController::tapAboutUs()
{
    // Without a navigation controller the tap does nothing.
    if (!navigationController())
        return;
    auto *about = new VQAboutUSViewController;
    about->setTitle(QStringLiteral("关于我们"));
    navigationController()->pushViewController(about, true);
}

void VQPersonalSetViewController::tapContactUs()
{
    platform::UrlOpener::instance().dial(AppSettings::current().serviceHotline);
}

void VQPersonalSetViewController::tapFeedBackView()
{
    if (!navigationController())
        return;
    auto *feedback = new VQFeedBackViewController;
    feedback->setTitle(QStringLiteral("意见反馈"));
    navigationController()->pushViewController(feedback, true);
}

void VQPersonalSetViewController::tapLogutView()
{
    // The delegate must be set before the call so that the reply reaches logOutDelegate on this
    // screen.
    auto *client = VQDownloadManager::sharedDownloadManager();
    client->setDelegate(this);
    client->logOut();
}

void VQPersonalSetViewController::logOutDelegate(const QJsonObject &reply)
{
    // When the check fails, no local state changes.
    if (!reply::check(reply, this, false))
        return; // the member stays logged in
    zrAllTools::showTipTextOnWindow(QStringLiteral("注销成功"));
    // The session is cleared before navigation, so the root screen already sees a logged-out
    // session.
    zrPersonalInfomation::sharedPersonalInfomation()->forgetAfterLogout();
    platform::NavigationController *nav = navigationController();
    if (!nav)
        return;
    // The root is read before popping. datasource is a QPointer, so it turns null if that screen
    // is destroyed.
    const auto stack = nav->viewControllers();
    datasource = stack.isEmpty() ? nullptr : stack.constFirst();
    // The root is told only if it implements VQDownloadManagerDelegate; otherwise the stack just
    // pops.
    if (auto *home = dynamic_cast<VQDownloadManagerDelegate *>(datasource.data()))
        home->hideView();
    nav->popToRootViewController(true);
}
