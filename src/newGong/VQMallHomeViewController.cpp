/*
 * Builds the mall's home screen as a product grid whose scrolling header holds an activity banner,
 * a row of four category buttons and a featured title. viewDidLoad sends the activity and product
 * list requests before it builds any views, so their answers arrive later through the delegate
 * methods. Those methods fill activityXinxiArray and dataArray up to kPageSize, then build the
 * banner loop or reload the grid. viewWillAppear refreshes the login state and, once the gate
 * passes, asks for the cart list, whose total becomes the badge count. Taps on categories, banners
 * and grid items push new screens onto the navigation controller.
 */
#include "VQMallHomeViewController.h"

#include "ApplicationCache.h"
#include "Images.h"
#include "ImageLoader.h"
#include "JsonText.h"
#include "LoginGate.h"
#include "MallProductRecord.h"
#include "NavigationController.h"
#include "Palette.h"
#include "Paths.h"
#include "ReplyCheck.h"
#include "VQBannerLoop.h"
#include "VQDownloadManager.h"
#include "VQImageDownloadManager.h"
#include "VQListOfGoodsController.h"
#include "VQLoginKit.h"
#include "VQMallKit.h"
#include "VQRegisterDelegateViewController.h"
#include "Window.h"
#include "zrAllTools.h"
#include "zrPersonalInfomation.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace {
// Layouts divide this width: each category column is a quarter of it, and the title is inset 10 on
// each side.
constexpr int kW = platform::Window::kWidth;
// The three heights stack in the header, 160 + 92 + 34 = 286 points in all.
constexpr int kBannerHeight = 160;
constexpr int kCategoryHeight = 92;
constexpr int kTitleHeight = 34;
// Shown while an activity's picture has neither a stored file nor a finished download.
const QString kBannerPlaceholder = QStringLiteral("baners.png");

// A category: its picture over its name on the row's white, nothing around them. Drawn
// directly rather than through a borderless style sheet, which is parsed and polished for
// every button on every opening.
class CategoryButton final : public QToolButton
{
public:
    using QToolButton::QToolButton;

protected:
    // Only CE_ToolButtonLabel is drawn, which is the icon and the text, so no panel, frame or
    // pressed background ever appears.
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter p(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        p.drawControl(QStyle::CE_ToolButtonLabel, option);
    }
};

// The placeholder banner as the banner's label shows it, scaled once: the label would scale the
// picture smoothly again for every screen, and a picture already at its size it leaves as it is.
// Kept for the application and released with it.
struct BannerPlaceholder
{
    // Measured in device pixels and compared with each label's own size, so the cache serves one
    // banner size at a time.
    QSize size;
    QPixmap picture;
};

// The picture is rebuilt only when nothing is cached, the pixel size differs, or the pixel ratio
// differs. For example, a 100 x 50 label at ratio 2 needs a 200 x 100 picture. A second call for
// that label returns the kept pixmap without scaling it again.
QPixmap bannerPlaceholderFor(const QLabel *label)
{
    BannerPlaceholder &kept = platform::ApplicationCache<BannerPlaceholder>::get();
    QSize &cachedSize = kept.size;
    QPixmap &cached = kept.picture;
    const qreal dpr = label->devicePixelRatioF();
    // The logical size is scaled by the ratio and rounded by toSize, giving the exact pixel count
    // the label will fill.
    const QSize size = (QSizeF(label->size()) * dpr).toSize();
    if (cached.isNull() || size != cachedSize || cached.devicePixelRatio() != dpr) {
        const QImage picture = platform::imageNamed(kBannerPlaceholder, label->size()).toImage();
        // IgnoreAspectRatio fills the whole size, as setScaledContents would stretch it, so the
        // label finds nothing left to scale.
        cached = QPixmap::fromImage(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        // With the ratio set, the pixmap's logical size equals the label's, so it is drawn one
        // pixel for one.
        cached.setDevicePixelRatio(dpr);
        cachedSize = size;
    }
    return cached;
}
} // namespace

// The gate is made here because viewWillAppear and tapRightButton both use it. When a login
// completes through it, isLogin is set and a tip is shown.
VQMallHomeViewController::VQMallHomeViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQMallHomeViewController"));
    m_gate = new LoginGate(this);
    connect(m_gate, &LoginGate::loggedIn, this, [this] {
        isLogin = true;
        zrAllTools::showTipTextOnWindow(QStringLiteral("登录成功，请提交"));
    });
}

// Pairs with the VQLoginKit::client(this) calls made in viewDidLoad and viewWillAppear.
VQMallHomeViewController::~VQMallHomeViewController()
{
    VQLoginKit::releaseClient(this);
}

void VQMallHomeViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    // The reads go out first: the server works on them while the screen builds itself (their
    // answers come through the event loop, after this).
    zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    // Page 1 of kPageSize activities, which feeds selectedFoundListDelegate.
    VQLoginKit::client(this)->selectedFoundListWithPageNo(1, kPageSize, false);
    VQLoginKit::client(this)->selectedShenghuofangshiWithPage(1, kPageSize, 0, 0, 3);

    VQMallKit::dressCartButton(this);
    // The grid covers the whole screen, and the header scrolls with the products as part of it.
    commodityView = new platform::CollectionView(this);
    commodityView->setObjectName(QStringLiteral("commodityView"));
    commodityView->setGeometry(0, 0, kW, height());
    VQMallKit::setUpGrid(commodityView);
    commodityView->setHeaderView(makeHeader());
}

QWidget *VQMallHomeViewController::makeHeader()
{
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("mallHeader"));
    // The header is sized to 286 points so that the grid places its first row under the title.
    header->resize(kW, kBannerHeight + kCategoryHeight + kTitleHeight);
    bannerView = new QWidget(header);
    bannerView->setObjectName(QStringLiteral("bannerView"));
    bannerView->setGeometry(0, 0, kW, kBannerHeight);
    bannerImageView = new QLabel(bannerView);
    bannerImageView->setObjectName(QStringLiteral("bannerImageView"));
    bannerImageView->setGeometry(0, 0, kW, kBannerHeight);
    bannerImageView->setScaledContents(true);
    // The placeholder stays until an activity list with at least one entry arrives.
    bannerImageView->setPixmap(bannerPlaceholderFor(bannerImageView));

    auto *categories = new QWidget(header);
    categories->setObjectName(QStringLiteral("categoryView"));
    categories->setGeometry(0, kBannerHeight, kW, kCategoryHeight);
    // The buttons take the row's palette and font.
    QPalette rowPalette = categories->palette();
    rowPalette.setColor(QPalette::Window, Qt::white);
    rowPalette.setColor(QPalette::ButtonText, QColor(51, 51, 51));
    categories->setPalette(rowPalette);
    // Without auto fill, the white Window colour set above would not be painted behind the
    // buttons.
    categories->setAutoFillBackground(true);
    categories->setFont(platform::pixelFont(13));
    // Columns 0 to 3 split the row into four equal cells, left to right.
    sailingButton = makeCategoryButton(categories, QStringLiteral("sailingButton"), QStringLiteral("帆船"),
                                       QStringLiteral("mallSailing"), 0);
    machineModelButton = makeCategoryButton(categories, QStringLiteral("machineModelButton"), QStringLiteral("机模"),
                                            QStringLiteral("mallModel"), 1);
    helicopterButton = makeCategoryButton(categories, QStringLiteral("helicopterButton"), QStringLiteral("直升机"),
                                          QStringLiteral("mallHelicopter"), 2);
    transferButton = makeCategoryButton(categories, QStringLiteral("transferButton"), QStringLiteral("接送机"),
                                        QStringLiteral("mallTransfer"), 3);
    connect(sailingButton, &QToolButton::clicked, this, [this] { sailingClick(); });
    connect(machineModelButton, &QToolButton::clicked, this, [this] { machineModelClick(); });
    connect(helicopterButton, &QToolButton::clicked, this, [this] { helicopterClick(); });
    connect(transferButton, &QToolButton::clicked, this, [this] { transferClick(); });

    auto *title = new QLabel(QStringLiteral("精选推荐"), header);
    title->setObjectName(QStringLiteral("featuredTitle"));
    title->setGeometry(10, kBannerHeight + kCategoryHeight, kW - 20, kTitleHeight);
    QFont titleFont = title->font();
    titleFont.setPixelSize(15);
    titleFont.setBold(true);
    title->setFont(titleFont);
    platform::setPaletteColor(title, QPalette::WindowText, QColor(120, 47, 151));
    return header;
}

QToolButton *VQMallHomeViewController::makeCategoryButton(QWidget *parent, const QString &name, const QString &title,
                                                          const QString &picture, int column)
{
    // Multiplying before dividing keeps integer rounding to one step. For example, with a width of
    // 375, column 3 starts at 3 * 375 / 4 = 281 rather than 3 * 93 = 279. Each button is 92 - 16 =
    // 76 tall, with 8 points above and below.
    auto *b = new CategoryButton(parent);
    b->setObjectName(name);
    b->setText(title);
    b->setIcon(platform::imageNamed(picture, QSize(44, 44)));
    b->setIconSize(QSize(44, 44));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setGeometry(column * kW / 4, 8, kW / 4, kCategoryHeight - 16);
    return b;
}

void VQMallHomeViewController::viewWillAppear(bool animated)
{
    VQBaseViewController::viewWillAppear(animated);
    // Read fresh from the session on every appearance, since a login may have happened on another
    // screen.
    isLogin = zrPersonalInfomation::sharedPersonalInfomation()->isLoggedIn();
    // When the gate does not pass, no cart request goes out and the badge keeps its last count.
    if (!m_gate->checkLoginOnAppear())
        return;
    zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    // The answer comes to selectedShoppingCartListDelegate, which turns the list's total into
    // carNum and the badge.
    VQLoginKit::client(this)->selectedShoppingCartListWithPageNo(1, 20);
}

void VQMallHomeViewController::tapRightButton()
{
    // The cart screen opens only after the login check passes.
    if (m_gate->checkLogin())
        VQMallKit::pushShoppingCart(this);
}

// The list screen is given the category code and title. Without a navigation controller, the tap
// does nothing.
void VQMallHomeViewController::openCategory(const QString &title, int category)
{
    platform::NavigationController *nav = navigationController();
    if (!nav)
        return;
    auto *list = new VQListOfGoodsController;
    list->setTitle(title);
    list->productAttProductType = category;
    nav->pushViewController(list, true);
}

void VQMallHomeViewController::transferClick() { openCategory(QStringLiteral("接送机"), 50); }
void VQMallHomeViewController::sailingClick() { openCategory(QStringLiteral("帆船"), 10); }
void VQMallHomeViewController::machineModelClick() { openCategory(QStringLiteral("机模"), 30); }
void VQMallHomeViewController::helicopterClick() { openCategory(QStringLiteral("直升机"), 40); }

// checkReply also takes the loading display down. The second argument to pageRecords is the room
// left. With nothing held it is 20, and after a full page it is 0, so a repeated reply adds
// nothing.
void VQMallHomeViewController::selectedFoundListDelegate(const QJsonObject &reply)
{
    if (!VQMallKit::checkReply(reply, this))
        return;
    // One page of activities, as asked for: one banner page and one picture request each.
    for (const QJsonValue &activity : pageRecords(reply, kPageSize - activityXinxiArray.size())) {
        activityXinxiArray.append(activity);
        // Holds each activity's imgURL in the same order as activityXinxiArray.
        activityArray.append(activity.toObject().value(QStringLiteral("imgURL")));
    }
    // An empty list leaves the placeholder banner as it is.
    if (!activityXinxiArray.isEmpty())
        initBannerLoopView();
}

// Any earlier loop is deleted first, so a second reply rebuilds rather than stacks. The members
// are QPointers, so parts already gone read as null and deleting them does nothing. One activity
// is shown on the plain label with no loop. Two or more build a paging loop and hide the label.
void VQMallHomeViewController::initBannerLoopView()
{
    delete bannerScrollView;
    delete bannerPageControl;
    delete bannerTimer;
    bannerImageView->setPixmap(bannerPlaceholderFor(bannerImageView));
    const int n = int(activityXinxiArray.size());
    if (n == 1) {
        bannerImageView->show();
        // A single banner is never saved to a file, so it is downloaded each time it is shown.
        showBannerImage(bannerImageView, 0, false);
        return;
    }
    // The dots stop 20 points short of the banner's right edge.
    const VQBannerLoop::Parts loop = VQBannerLoop::build(bannerView, this, n, kW - 20, [this](int tag) { tapBanner(tag); });
    bannerScrollView = loop.scrollView;
    bannerPageControl = loop.pageControl;
    bannerTimer = loop.timer;
    // Each timer tick turns the loop to its next page.
    connect(bannerTimer, &platform::Timer::timeout, this, [this] { scrollImageViewAni(); });
    for (int i = 0; i < n; ++i)
        showBannerImage(loop.pages[i], i, true);
    bannerView->show();
    bannerImageView->hide();
}

// The mall's banner pages are files of their own ("mallBaner%d.png"): the home page keeps
// its banners under "baner%d.png", and neither screen's pictures may stand in for the other's.
void VQMallHomeViewController::showBannerImage(QLabel *view, int index, bool saveDownload)
{
    // The picture stands for the activity and takes its name.
    view->setAccessibleName(labelText(activityXinxiArray.at(index).toObject().value(QStringLiteral("activityName"))));
    // The stored copy is tried first, as documents dir + "/" + name + ".png". A decodable file is
    // shown at once and no download is made.
    const QString name = VQImageDownloadManager::mallBannerName(index);
    const QByteArray bytes
        = VQImageDownloadManager().loadImageData(platform::Paths::documentsDir(), QLatin1Char('/') + name + QStringLiteral(".png"));
    // Empty bytes skip decoding and fall through to the download.
    const QImage stored = bytes.isEmpty() ? QImage() : platform::decodeImage(bytes);
    if (!stored.isNull()) {
        view->setPixmap(QPixmap::fromImage(stored));
        return;
    }
    view->setPixmap(platform::imageNamed(kBannerPlaceholder, view->size()));
    const QUrl url = MallProductRecord::pictureUrl(activityXinxiArray.at(index).toObject().value(QStringLiteral("homeImgURL")));
    // A rebuild may delete the page before the download ends. The QPointer then reads null, and
    // the callback drops the picture.
    QPointer<QLabel> target(view);
    platform::ImageLoader::instance().load(url, view, [target, name, saveDownload](const QImage &img, bool ok) {
        if (!ok || !target)
            return;
        target->setPixmap(QPixmap::fromImage(img));
        if (saveDownload)
            VQImageDownloadManager().saveImageToCacheDir(platform::Paths::documentsDir(), img, name, QStringLiteral("png"));
    });
}

void VQMallHomeViewController::scrollImageViewAni()
{
    VQBannerLoop::turnPage(bannerScrollView, bannerPageControl);
}

// Tags are offset by kTagBase, so a tag of kTagBase + 2 opens activity 2. Fewer than two
// activities means no loop was built, so any tag is ignored, as are tags outside the list.
void VQMallHomeViewController::tapBanner(int tag)
{
    const int i = tag - VQBannerLoop::kTagBase;
    if (activityXinxiArray.size() < 2 || i < 0 || i >= activityXinxiArray.size())
        return;
    platform::NavigationController *nav = navigationController();
    if (!nav)
        return;
    const QJsonObject activity = activityXinxiArray.at(i).toObject();
    auto *viewer = new VQRegisterDelegateViewController;
    viewer->setTitle(labelText(activity.value(QStringLiteral("activityName"))));
    viewer->activityName = labelText(activity.value(QStringLiteral("activityShortDesc")));
    viewer->type = 7;
    viewer->urlString = jsonText(activity.value(QStringLiteral("activityURL")));
    nav->pushViewController(viewer, true);
}

// Fills dataArray up to kPageSize in the same way as the activity reply.
void VQMallHomeViewController::selectedLifeStyleListDelegate(const QJsonObject &reply)
{
    if (!VQMallKit::checkReply(reply, this))
        return;
    // The grid keeps one page of products.
    for (const QJsonValue &record : pageRecords(reply, kPageSize - dataArray.size()))
        dataArray.append(record);
    // The grid gets its source only once products exist, then redraws every item.
    commodityView->setSource(this);
    commodityView->reloadData();
}

void VQMallHomeViewController::selectedShoppingCartListDelegate(const QJsonObject &reply)
{
    VQMallKit::takeCartCount(this, reply, carNum);
}

QWidget *VQMallHomeViewController::cellForItem(platform::CollectionView *grid, int item)
{
    return VQMallKit::commodityCell(grid, item, dataArray.at(item).toObject());
}

// The bounds check ignores a selection for an item no longer in dataArray.
void VQMallHomeViewController::didSelectItem(platform::CollectionView *, int item)
{
    if (item >= 0 && item < dataArray.size())
        VQMallKit::pushProductDetails(this, dataArray.at(item).toObject(), false);
}
