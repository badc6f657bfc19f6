/*
 * Runs the member centre: a table header holding either the logged-in header or the login header
 * (both tagged kHeaderTag), above a grouped table whose rows come from showArray. The member
 * overview is requested on load when logged in, on every viewWillAppear, and whenever a child
 * screen reports a change. Each accepted reply refreshes the header's name and avatar, rebuilds
 * showArray and reloads the table. Row taps push screens, or open login when no one is logged in.
 * A successful login swaps in the logged-in header and requests again.
 */
#include "VQPersonalViewController.h"

#include "Images.h"
#include "JsonText.h"
#include "Log.h"
#include "NavigationController.h"
#include "ReplyCheck.h"
#include "VQAvatarImage.h"
#include "VQCouponListViewController.h"
#include "VQDownloadManager.h"
#include "VQIntegralViewController.h"
#include "VQPersonalDetailViewController.h"
#include "VQPersonalInfomationView.h"
#include "VQPersonalMessageViewController.h"
#include "VQPersonalSetViewController.h"
#include "VQPersonalUnLoginView.h"
#include "VQPersonalViewTableViewCell.h"
#include "VQScreenRoutes.h"
#include "Window.h"
#include "zrAllTools.h"
#include "zrPersonalInfomation.h"

namespace {
// These keys are shared by entry(), which builds each row object, and cellForRow, which reads it
// back.
const QString kImage = QStringLiteral("image");
const QString kTitle = QStringLiteral("title");
const QString kDeTile = QStringLiteral("deTile");

// A count as the server sent it (number or text); anything else shows nothing before the unit.
QString countText(const QJsonValue &v)
{
    // Numbers and strings go through labelText. A missing, null or object value gives an empty
    // string, so the row shows only its unit, e.g. "条".
    return v.isDouble() || v.isString() ? labelText(v) : QString();
}

QJsonObject entry(const QString &image, const QString &title, const QString &detail)
{
    return {{kImage, image}, {kTitle, title}, {kDeTile, detail}};
}

// A blank 320×1 widget used as every section header and footer. The heights come from
// heightForHeader (1) and heightForFooter (19).
QWidget *clearView()
{
    auto *v = new QWidget;
    v->setFixedSize(320, 1);
    return v;
}

zrPersonalInfomation *session()
{
    return zrPersonalInfomation::sharedPersonalInfomation();
}
} // namespace

VQPersonalViewController::VQPersonalViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
}

// Clears the shared manager's delegate only while it still points at this page.
VQPersonalViewController::~VQPersonalViewController()
{
    auto *client = VQDownloadManager::sharedDownloadManager();
    if (client->delegate() == this)
        client->setDelegate(nullptr);
}

void VQPersonalViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    initView();
}

// Requesting on every appearance refreshes the counts after the member returns from a child
// screen.
void VQPersonalViewController::viewWillAppear(bool animated)
{
    VQBaseViewController::viewWillAppear(animated);
    requestOverview();
}

void VQPersonalViewController::initView()
{
    tableHeaderView = new QWidget;
    tableHeaderView->setObjectName(QStringLiteral("tableHeaderView"));
    // The header takes half the window height.
    tableHeaderView->setFixedSize(platform::Window::kWidth, platform::Window::kHeight / 2);

    // An empty loginName chooses the login header. Only the logged-in path shows the loading tip
    // and requests the overview at once.
    if (!session()->loginName.isEmpty()) {
        addLoggedInHeader();
        zrAllTools::showOnWindow(QStringLiteral("加载中..."));
        requestOverview();
    } else {
        auto *header = new VQPersonalUnLoginView(tableHeaderView);
        header->setGeometry(tableHeaderView->rect());
        header->setDelegate(this);
        // The shared tag lets viewWithTag find whichever header is current.
        platform::setTag(header, kHeaderTag);
    }

    // Until the first accepted overview reply, showArray is empty, so the table shows zero
    // sections and only its header.
    tableView = new platform::TableView(platform::TableView::Grouped, this);
    tableView->setBackgroundColor(backgroundColor());
    tableView->setSource(this);
    tableView->setTableHeaderView(tableHeaderView);
    tableView->reloadData();
}

void VQPersonalViewController::resizeEvent(QResizeEvent *event)
{
    VQBaseViewController::resizeEvent(event);
    // A resize can arrive before viewDidLoad has created the table, so a null table is skipped.
    if (tableView)
        tableView->setGeometry(rect());
}

void VQPersonalViewController::addLoggedInHeader()
{
    auto *header = new VQPersonalInfomationView(tableHeaderView);
    header->setGeometry(tableHeaderView->rect());
    header->setDelegate(this);
    platform::setTag(header, kHeaderTag);
    // A child added to a parent that is already visible stays hidden until it is shown. This
    // happens after a login.
    header->show();
}

void VQPersonalViewController::requestOverview()
{
    auto *client = VQDownloadManager::sharedDownloadManager();
    // The delegate is reclaimed on every request because another screen may have taken the shared
    // manager since.
    client->setDelegate(this);
    client->queryMembershipProfile();
}

void VQPersonalViewController::careLegDidChanged()
{
    requestOverview();
}

void VQPersonalViewController::didModifiedPesonalBasicInfomation()
{
    requestOverview();
}

void VQPersonalViewController::queryMembershipProfileDelegate(const QJsonObject &reply)
{
    // The code is read before the check so the else branch can tell codes 500 and 501 apart from
    // other failures.
    const int code = reply::code(reply);
    if (reply::checkWith500(reply, this)) {
        const QJsonObject overview = reply.value(QStringLiteral("result")).toObject();
        // When the current header is the login header, the cast gives null. Name and avatar are
        // then skipped, but the rows are still rebuilt.
        if (auto *header = qobject_cast<VQPersonalInfomationView *>(platform::viewWithTag(tableHeaderView, kHeaderTag))) {
            const QJsonValue memberName = overview.value(QStringLiteral("memberName"));
            // Only a string or numeric memberName is used. An empty name or the literal "<null>"
            // falls back to the session's loginName.
            const QString name = memberName.isString() || memberName.isDouble() ? jsonText(memberName) : QString();
            header->nameLabel->setText(shownText(name.isEmpty() || name == QLatin1String("<null>") ? session()->loginName : name));
            VQAvatarImage::show(header->headerImageView,
                                VQAvatarImage::pixmapFor(overview.value(QStringLiteral("imgCode"))), 35);
        }
        // Joins the count text and its unit: orderCount 3 gives "3条", and a missing couponCount
        // gives just "张".
        auto count = [&overview](const char *key, const char *unit) {
            return countText(overview.value(QLatin1String(key))) + QString::fromUtf8(unit);
        };
        // Three sections with 3, 2 and 1 rows. cellForRow and didSelectRow match on fixed index
        // paths, so the order here decides which screen each row opens; the messages row must stay
        // at {0,2}.
        showArray = QJsonArray{
            QJsonArray{entry(QStringLiteral("myOrder"), QStringLiteral("我的订单"), count("orderCount", "条")),
                       entry(QStringLiteral("careLegs"), QStringLiteral("关注航段"), count("careLegsCount", "个")),
                       entry(QStringLiteral("message"), QStringLiteral("消息"), count("messageCount", "条"))},
            QJsonArray{entry(QStringLiteral("myJifen"), QStringLiteral("我的积分"), count("integralCount", "积分")),
                       entry(QStringLiteral("myCoupons"), QStringLiteral("我的优惠券"), count("couponCount", "张"))},
            QJsonArray{entry(QStringLiteral("set"), QStringLiteral("设置"), QString())},
        };
        tableView->reloadData();
    } else if (code == 500 || code == 501) {
        return; // forced out: the stack is going back to the home page
    }
    platform::NavigationController *nav = navigationController();
    const auto stack = nav ? nav->viewControllers() : QList<platform::ViewController *>();
    datasource = stack.isEmpty() ? nullptr : stack.constFirst();
    // The call is skipped when the root is not a download-manager delegate, or when the root is
    // this page itself.
    if (auto *home = dynamic_cast<VQDownloadManagerDelegate *>(datasource.data()); home && home != this)
        home->uploadTejiaDelegate();
}

// With no showArray the result is an empty object. An out-of-range section or row makes
// QJsonArray::at return Undefined, which also ends as an empty object.
QJsonObject VQPersonalViewController::entryAt(const platform::IndexPath &ip) const
{
    if (!showArray)
        return {};
    return showArray->at(ip.section).toArray().at(ip.row).toObject();
}

int VQPersonalViewController::numberOfSections(platform::TableView *)
{
    // Zero until the first accepted reply fills showArray.
    return showArray ? int(showArray->size()) : 0;
}

int VQPersonalViewController::numberOfRows(platform::TableView *, int section)
{
    return showArray ? int(showArray->at(section).toArray().size()) : 0;
}

QWidget *VQPersonalViewController::viewForHeader(platform::TableView *, int)
{
    return clearView();
}

QWidget *VQPersonalViewController::viewForFooter(platform::TableView *, int)
{
    return clearView();
}

// Builds a new cell on every call. An empty entry leaves the icon, title and detail blank.
QWidget *VQPersonalViewController::cellForRow(platform::TableView *, const platform::IndexPath &ip)
{
    const QJsonObject e = entryAt(ip);
    auto *cell = new VQPersonalViewTableViewCell;
    cell->tImageView->setPixmap(platform::imageNamed(e.value(kImage).toString(), QSize(24, 24)));
    cell->tLabel->setText(e.value(kTitle).toString());
    cell->cellDetailLabel->setText(e.value(kDeTile).toString());
    // Only the messages row reflects the session's red-dot flag; other cells keep the dot hidden.
    if (ip == platform::IndexPath{0, 2})
        cell->redFlagImageView->setVisible(session()->isShowRedFlag);
    return cell;
}

void VQPersonalViewController::didSelectRow(platform::TableView *, const platform::IndexPath &ip)
{
    // While logged out, any row tap opens login instead of its screen.
    if (!session()->isLoggedIn()) {
        openLogin();
        return;
    }
    platform::NavigationController *nav = navigationController();
    if (!nav)
        return;
    if (ip == platform::IndexPath{0, 0}) {
        // The orders screen is created by name. If the route returns null, nothing is pushed. The
        // delegate is set only if the screen implements VQPersonalCareLegsDelegateTarget.
        if (platform::ViewController *orders = VQScreenRoutes::create(QStringLiteral("VQMyOrderViewController"))) {
            orders->setTitle(QStringLiteral("我的订单"));
            if (auto *target = dynamic_cast<VQPersonalCareLegsDelegateTarget *>(orders))
                target->setDelegate(this);
            nav->pushViewController(orders, true);
        }
    } else if (ip == platform::IndexPath{0, 1}) {
        auto *legs = new VQPersonalCareLegsViewController;
        legs->setTitle(QStringLiteral("关注航段"));
        legs->setDelegate(this);
        nav->pushViewController(legs, true);
    } else if (ip == platform::IndexPath{0, 2}) {
        auto *messages = new VQPersonalMessageViewController;
        messages->setTitle(QStringLiteral("消息"));
        nav->pushViewController(messages, true);
        // The dot is cleared both on the visible cell and in the session, so cells rebuilt later
        // stay clear.
        if (session()->isShowRedFlag) {
            if (auto *cell = qobject_cast<VQPersonalViewTableViewCell *>(tableView->cellForRow(ip)))
                cell->redFlagImageView->hide();
            session()->isShowRedFlag = false;
        }
    } else if (ip == platform::IndexPath{1, 0}) {
        auto *points = new VQIntegralViewController;
        points->setTitle(QStringLiteral("我的积分"));
        nav->pushViewController(points, true);
    } else if (ip == platform::IndexPath{1, 1}) {
        auto *coupons = new VQCouponListViewController;
        coupons->setTitle(QStringLiteral("我的优惠券"));
        nav->pushViewController(coupons, true);
    } else if (ip == platform::IndexPath{2, 0}) {
        auto *settings = new VQPersonalSetViewController;
        settings->setTitle(QStringLiteral("设置"));
        nav->pushViewController(settings, true);
    }
}

void VQPersonalViewController::didTapPersonalInfomationView()
{
    if (!navigationController())
        return;
    auto *details = new VQPersonalDetailViewController;
    details->setTitle(QStringLiteral("会员信息"));
    details->setDelegate(this);
    navigationController()->pushViewController(details, true);
}

void VQPersonalViewController::didTapLoginButton()
{
    openLogin();
}

void VQPersonalViewController::openLogin()
{
    if (!navigationController())
        return;
    auto *login = new VQLoginViewController;
    login->setTitle(QStringLiteral("登录"));
    login->isHomeToLogin = true;
    login->isShowRegister = true;
    // With this page as delegate, a successful login arrives in didLoginedWithAccessToken.
    login->setDelegate(this);
    navigationController()->pushViewController(login, true);
}

void VQPersonalViewController::didLoginedWithAccessToken(const QString &accessToken)
{
    Q_UNUSED(accessToken)
    if (QWidget *old = platform::viewWithTag(tableHeaderView, kHeaderTag)) {
        old->hide();
        old->deleteLater();
        platform::setTag(old, 0);
    }
    addLoggedInHeader();
    // The new header starts empty until this request's reply fills in its name and avatar.
    requestOverview();
}
