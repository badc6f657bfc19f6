/*
 * Shows either an application page from the qrc package or a remote web page in a VQPageBrowser,
 * and every load passes the same gate. viewDidLoad works out the starting address from type: the
 * settings value, urlString or a bundled page name. That address goes through
 * shouldStartLoadWithRequest and then load. Each tapped link goes through linkActivated, which
 * resolves it against the current page and applies the same two checks. A package page may only
 * lead to another package page, because the browser's current origin decides this. Sharing is
 * fixed once in viewDidLoad and is on only when the starting address is an allowed remote page.
 */
#include "VQRegisterDelegateViewController.h"

#include "AppSettings.h"
#include "Images.h"
#include "Services.h"
#include "VQPageBrowser.h"
#include "zrAllTools.h"

#include <QBuffer>

// Shown in the browser in place of a page that is not opened, and as a tip when a tapped link is
// rejected.
const QString VQRegisterDelegateViewController::kRefusedText = QStringLiteral("此地址无法在应用内打开");

VQRegisterDelegateViewController::VQRegisterDelegateViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQRegisterDelegateViewController"));
}

// Maps each bundled type to its file under /pages/. InfoPage, WebPage and any number outside the
// enum give the empty text, which initialAddress turns into an empty address.
QString VQRegisterDelegateViewController::pageNameForType(int type)
{
    switch (type) {
    case FerryAgreement: return QStringLiteral("Ferry.html");
    case RegisterAgreement: return QStringLiteral("Register.html");
    case PeaceOfMind: return QStringLiteral("安心之选.html");
    case HostingProcess: return QStringLiteral("托管流程.html");
    case TimeSharing: return QStringLiteral("分时共享.html");
    case PointsRules: return QStringLiteral("积分规则.html");
    case ExperienceGuide: return QStringLiteral("万人体验.html");
    case UnpaidGuide: return QStringLiteral("未支付.html");
    case PaidGuide: return QStringLiteral("已支付.html");
    default: return {};
    }
}

// Example: type 1 gives qrc:/pages/Register.html, and type 7 gives whatever urlString holds.
// Nothing is checked here; load does the checking.
QUrl VQRegisterDelegateViewController::initialAddress() const
{
    if (type == InfoPage)
        return QUrl(AppSettings::current().infoPageURL);
    if (type == WebPage)
        return QUrl(urlString);
    const QString page = pageNameForType(type);
    if (page.isEmpty())
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("qrc"));
    url.setPath(QStringLiteral("/pages/") + page);
    return url;
}

void VQRegisterDelegateViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    webView = new VQPageBrowser(this);
    webView->setObjectName(QStringLiteral("webView"));
    webView->setGeometry(rect());
    connect(webView, &QTextBrowser::anchorClicked, this, &VQRegisterDelegateViewController::linkActivated);

    const QUrl address = initialAddress();
    // Only a web page has an address that a card can carry.
    m_shareable = (type == InfoPage || type == WebPage) && VQPageBrowser::isAllowedRemoteUrl(address);
    // The button is shown and enabled only for a shareable page, and tapRightButton checks the
    // same flag again.
    rightButton->setEnabled(m_shareable);
    rightButton->setVisible(m_shareable);
    // The picture carries its own padding, as the other bar icons do.
    rightButton->setIcon(platform::imageNamed(QStringLiteral("shareToApp.png")));
    rightButton->setIconSize(QSize(44, 44));
    rightButton->setAccessibleName(QStringLiteral("分享"));

    // For a bundled type with an unknown number the address is empty, so nothing is loaded and the
    // browser stays blank. A web type is always passed on, even when empty, and load then shows it
    // or the refusal text.
    const bool webType = type == InfoPage || type == WebPage;
    // An address handed in (by the server, for activities) never opens the package's pages.
    if ((webType || !address.isEmpty()) && shouldStartLoadWithRequest(address))
        load(address, !webType);
}

// Keeps the browser filling the whole view. The null check covers a resize that arrives before
// viewDidLoad has created it.
void VQRegisterDelegateViewController::resizeEvent(QResizeEvent *event)
{
    VQBaseViewController::resizeEvent(event);
    if (webView)
        webView->setGeometry(rect());
}

// Both addresses are compared fully encoded, so differently escaped spellings of the external
// document still match. An empty setting matches nothing.
bool VQRegisterDelegateViewController::shouldStartLoadWithRequest(const QUrl &url)
{
    const QString external = AppSettings::current().externalDocumentURL;
    if (!external.isEmpty() && url.toString(QUrl::FullyEncoded) == QUrl(external).toString(QUrl::FullyEncoded)) {
        platform::UrlOpener::instance().openURL(url);
        return false;
    }
    return true;
}

// A remote address passes on its own; a package page passes only when bundledAllowed is set.
bool VQRegisterDelegateViewController::isOpenable(const QUrl &url, bool bundledAllowed)
{
    return VQPageBrowser::isAllowedRemoteUrl(url) || (bundledAllowed && VQPageBrowser::isBundledPageUrl(url));
}

void VQRegisterDelegateViewController::load(const QUrl &url, bool bundledAllowed)
{
    // Application pages only from the package and only on the way in from one of them; web
    // pages only over https (or http on this machine); anything else is not opened here.
    if (bundledAllowed && VQPageBrowser::isBundledPageUrl(url))
        webView->showBundledPage(url);
    else if (VQPageBrowser::isAllowedRemoteUrl(url))
        webView->showRemotePage(url);
    else
        webView->showRefusal(kRefusedText);
}

void VQRegisterDelegateViewController::linkActivated(const QUrl &link)
{
    // A bare fragment such as #top scrolls within the current page and skips the external-document
    // check and every load.
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
        webView->scrollToAnchor(link.fragment());
        return;
    }
    // The link is resolved against the shown page before any check, so the external-document
    // comparison sees a full address.
    const QUrl url = webView->resolve(link);
    if (!shouldStartLoadWithRequest(url))
        return;
    // This must be read before loading, because the origin of the page the link came from decides
    // whether a package page may come next.
    const bool fromBundled = webView->origin() == VQPageBrowser::Origin::Bundled;
    if (!isOpenable(url, fromBundled)) {
        // A wrong link keeps the page; the member hears why nothing opened.
        zrAllTools::showTipTextOnWindow(kRefusedText);
        return;
    }
    load(url, fromBundled);
}

void VQRegisterDelegateViewController::tapRightButton()
{
    if (m_shareable)
        zrAllTools::showShareViewWithViewController(this);
}

void VQRegisterDelegateViewController::didTapSeletectedShareType(int shareType)
{
    if (!m_shareable)
        return;
    // Builds the card's thumbnail in memory as a 100 by 100 JPEG at quality 80.
    QByteArray thumb;
    QBuffer buffer(&thumb);
    buffer.open(QIODevice::WriteOnly);
    platform::imageNamed(QStringLiteral("aboutus.png"), QSize(100, 100)).save(&buffer, "JPEG", 80);
    // The card's address is urlString when it is set. Otherwise it is the starting address, which
    // for InfoPage is the settings value.
    const QString address = urlString.isEmpty() ? initialAddress().toString() : urlString;
    // A shareType of 0 sends the card to a chat session; any other value sends it to the timeline.
    platform::MessagingApp::instance().sendWebPage(title(), activityName, thumb, address,
                                                   shareType == 0 ? platform::MessagingApp::Session
                                                                  : platform::MessagingApp::Timeline);
}
