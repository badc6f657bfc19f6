/*
 * Builds the home screen and keeps it current. It holds a banner area that becomes a carousel with
 * two or more activities, eight product buttons whose icons come from saved files, server
 * downloads or package pictures, a two-row ticker of legs, and a two-page information strip. Saved
 * pictures are decoded through one application-wide cache that is bounded by cost and keyed by
 * file content. Each icon or banner download is tagged with a generation and recorded in
 * m_downloading, so that duplicate requests are skipped and answers for replaced lists are
 * dropped. The layout is built once; icons and banners are refreshed on each viewWillAppear.
 */
#include "VQHomePageViewController.h"
#include "WebAddress.h"

#include "Accessible.h"
#include "AppSettings.h"
#include "ApplicationCache.h"
#include "Clock.h"
#include "ImageLoader.h"
#include "Images.h"
#include "JsonText.h"
#include "Log.h"
#include "NavigationController.h"
#include "Paths.h"
#include "PickerView.h"
#include "QTMDataBase.h"
#include "Services.h"
#include "VQBannerLoop.h"
#include "VQDownloadManager.h"
#include "VQFoundListViewController.h"
#include "VQHomeRequest.h"
#include "VQImageDownloadManager.h"
#include "VQPersonalViewController.h"
#include "VQRegisterDelegateViewController.h"
#include "Window.h"
#include "zrPersonalInfomation.h"

#include <QApplication>
#include <QCache>
#include <QCryptographicHash>
#include <QEvent>
#include <QJsonDocument>
#include <QPainter>

namespace {

constexpr int kWidth = platform::Window::kWidth;
constexpr int kBannerHeight = 180;
constexpr int kTickerRowHeight = 60;
// Milliseconds: how long a leg stays in view, and how long the slide to the next one takes.
constexpr int kTickerMs = 10'000;
constexpr int kSlideMs = 1'000;
constexpr int kProductIconSize = 64;
constexpr int kCaptionPixelSize = 13;
constexpr int kNoDataPixelSize = 14;
constexpr int kInfoPixelSize = 15;
constexpr int kBarTitlePixelSize = 17;
constexpr const char *kCaptions[] = {"我要包机", "特价航段", "飞机托管", "小时卡", "可售飞机", "分时共享", "万人体验", "Lumora"};
constexpr const char *kNoDataText = "暂无特价航段";
constexpr const char *kInfoText = "专注公务航空 · 包机 · 托管 · 交易";
// Decoded pictures kept in memory, in kilobytes: the icons and a carousel's banners.
constexpr int kPictureCacheKb = 24 * 1024;

// The home icon types: the file each one is cached in and the package picture shown until then.
struct IconType
{
    int type;
    const char *file;
    const char *placeholder;
};
// Types 8, 9 and 11 have no button in buttonOf, so their pictures are only fetched and saved,
// never shown here.
constexpr IconType kIconTypes[] = {
    {1, "biao1.png", "planeCharter"},  {2, "biao2.png", "tejiahangduan"}, {3, "biao3.png", "planeHosting"},
    {4, "biao4.png", "hourCard"},      {5, "biao5.png", "planeTrading"},  {6, "biao6.png", "timeShareing"},
    {7, "biao7.png", "wanrentiyan"},   {8, "log.png", "twentyYear"},      {9, "qidong.png", "mivora"},
    {10, "biao8.png", "Lumora_icon"},  {11, "SHFSbiao1.png", "icon -sailing"},
};

// A linear search that gives null for an unknown type, including the -1 that a missing "type"
// value becomes.
const IconType *iconType(int type)
{
    for (const IconType &t : kIconTypes) {
        if (t.type == type)
            return &t;
    }
    return nullptr;
}

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

// The address of a server text, percent-escaped as UTF-8.
QUrl imageUrl(const QJsonValue &value)
{
    return platform::webAddress(jsonText(value));
}

// pointSize is applied as a pixel size. Plain text keeps server strings from being read as rich
// text.
QLabel *makeLabel(QWidget *parent, const QString &name, const QRect &geometry, int pointSize,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    QFont f = label->font();
    f.setPixelSize(pointSize);
    label->setFont(f);
    return label;
}

// Gives null for types 8, 9, 11 and any unknown type, and callers skip or only look for those.
QPushButton *buttonOf(const VQHomePageViewController *home, int type)
{
    switch (type) {
    case 1: return home->baojiButton;
    case 2: return home->tejiaButton;
    case 3: return home->tuoguanButton;
    case 4: return home->xiaoshikaButton;
    case 5: return home->jiaoyiButton;
    case 6: return home->fenshiButton;
    case 7: return home->wanrenButton;
    case 10: return home->shenghuoButton;
    default: return nullptr;
    }
}

// Stretches the picture to the button's full size, ignoring its proportions; a null button is
// ignored.
void setButtonImage(QPushButton *button, const QPixmap &pixmap)
{
    if (button)
        button->setIcon(QIcon(pixmap.scaled(button->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

} // namespace

namespace {
// Kept for the application and released with it.
struct DecodedPictures
{
    // The cost limit is in kilobytes, so the cache holds about 24 MB of decoded pixels.
    QCache<QString, QPixmap> decoded{kPictureCacheKb};
};
} // namespace

// Reads the file's bytes on every call and hashes them. A missing or empty file, or one that does
// not decode, gives a null pixmap. The key also carries the requested size, so one file shown at
// two sizes takes two entries, for example "biao1.png/64x64/" followed by the hash.
QPixmap VQHomePageViewController::cachedPicture(const QString &fileName, const QSize &size, bool keep)
{
    QCache<QString, QPixmap> &decoded = platform::ApplicationCache<DecodedPictures>::get().decoded;
    const QByteArray bytes =
        VQImageDownloadManager().loadImageData(platform::Paths::documentsDir(), QLatin1Char('/') + fileName);
    if (bytes.isEmpty())
        return {};
    // Keyed by the content, so a file replaced by a new download is never shown from memory.
    const QString cacheKey = QStringLiteral("%1/%2x%3/").arg(fileName).arg(size.width()).arg(size.height())
        + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Blake2b_256).toHex());
    if (const QPixmap *known = decoded.object(cacheKey))
        return *known;
    QImage image = platform::decodeImage(bytes);
    if (image.isNull())
        return {};
    QPixmap picture = QPixmap::fromImage(std::move(image));
    if (size.isValid())
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (keep) {
        // The cost assumes 4 bytes a pixel: 64 by 64 costs 16 KB. The clamp keeps it at least 1,
        // and caps it at the whole cache, so even a huge picture can still be inserted by evicting
        // everything else.
        const qsizetype costKb = qsizetype(picture.width()) * picture.height() * 4 / 1024;
        decoded.insert(cacheKey, new QPixmap(picture), int(std::clamp<qsizetype>(costKb, 1, kPictureCacheKb)));
    }
    return picture;
}

// Warms the caches before the first paint. The icons are decoded at 64 by 64, the size the product
// buttons get, so showIconFromFileOrPlaceholder later finds the same cache keys.
void VQHomePageViewController::prepareFirstAppearance()
{
    // The product buttons' icons (types 1 to 7 and the mall's 10), else their package pictures.
    const QSize iconSize(kProductIconSize, kProductIconSize);
    for (const IconType &t : kIconTypes) {
        if (((t.type >= 1 && t.type <= 7) || t.type == 10) && cachedPicture(key(t.file), iconSize).isNull())
            platform::imageNamed(key(t.placeholder), iconSize);
    }
    // The fonts of the first frame and the glyphs of its fixed texts: drawn once off screen,
    // so that loading and rasterising them is not part of the page's first paint.
    QImage scratch(kWidth, 40, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    QPainter painter(&scratch);
    const auto draw = [&painter](int pixelSize, bool bold, const QString &text) {
        QFont font = QApplication::font();
        font.setPixelSize(pixelSize);
        font.setBold(bold);
        painter.setFont(font);
        if (text.isEmpty())
            QFontMetrics(font).lineSpacing(); // the font alone: the bar's title is measured first
        else
            painter.drawText(QRect(0, 0, kWidth, 40), Qt::AlignCenter, text);
    };
    QString captions;
    for (const char *caption : kCaptions)
        captions += QString::fromUtf8(caption);
    // The eight captions are joined and drawn as one string, so that every glyph they need is
    // rasterised in a single pass.
    draw(kCaptionPixelSize, false, captions);
    draw(kNoDataPixelSize, false, QString::fromUtf8(kNoDataText));
    draw(kInfoPixelSize, false, QString::fromUtf8(kInfoText));
    draw(kBarTitlePixelSize, true, QString());
}

VQHomePageViewController::VQHomePageViewController()
{
    setObjectName(QStringLiteral("VQHomePageViewController"));
}

VQHomePageViewController::~VQHomePageViewController() = default;

void VQHomePageViewController::buildViewAhead()
{
    // buildViewAhead may be called ahead of loading; the flag makes viewDidLoad's call a no-op the
    // second time.
    if (m_viewBuilt)
        return;
    m_viewBuilt = true;
    // The size it has under the bar, as loading would give it.
    if (!testAttribute(Qt::WA_Resized))
        resize(platform::Window::kWidth, platform::Window::kHeight - platform::NavigationBar::kHeight);
    initTopBar();
    buildLayout();
    leftButton->setIcon(platform::imageNamed(QStringLiteral("personals.png")));
    rightButton->setIcon(platform::imageNamed(QStringLiteral("founds")));
    rightButton->setIconSize(QSize(44, 44));
    // The member flag starts hidden; showRedFlagIfNeeded shows it again when the personal
    // information asks for it.
    showMemberFlag(false);
    rightButton->setAccessibleName(QStringLiteral("发现"));
    ensurePolished();
}

void VQHomePageViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    buildViewAhead();
    showRedFlagIfNeeded();
    // The no-data text stands in for the ticker until legs arrive. The reply to the text request
    // goes to homeNodataLabelTextDelegate.
    setNoDataState();

    VQHomeRequest::start(this, [this](const QJsonObject &reply) {
        homeNodataLabelTextDelegate(reply);
    })->homeNodataLabelText();
}

void VQHomePageViewController::buildLayout()
{
    bannerView = new QWidget(this);
    bannerView->setObjectName(QStringLiteral("bannerView"));
    bannerView->setGeometry(0, 0, kWidth, kBannerHeight);
    bannerImageView = new QLabel(bannerView);
    bannerImageView->setObjectName(QStringLiteral("bannerImageView"));
    bannerImageView->setGeometry(0, 0, kWidth, kBannerHeight);
    bannerImageView->setScaledContents(true);
    // The package picture shows until initBannerLoopView decides between a single banner and a
    // carousel.
    bannerImageView->setPixmap(platform::imageNamed(QStringLiteral("baners.png"), bannerImageView->size()));
    bannerImageView->installEventFilter(this);
    // A tap on it opens the one activity it shows; with none it is the default picture.
    platform::setAccessibleRole(bannerImageView, QAccessible::Graphic);

    // The buttons form a four-column grid of two rows: columns 0 to 3, then rows 0 and 1.
    baojiButton = makeProductButton(QStringLiteral("baojiButton"), QString::fromUtf8(kCaptions[0]), 0, 0);
    tejiaButton = makeProductButton(QStringLiteral("tejiaButton"), QString::fromUtf8(kCaptions[1]), 1, 0);
    tuoguanButton = makeProductButton(QStringLiteral("tuoguanButton"), QString::fromUtf8(kCaptions[2]), 2, 0);
    xiaoshikaButton = makeProductButton(QStringLiteral("xiaoshikaButton"), QString::fromUtf8(kCaptions[3]), 3, 0);
    jiaoyiButton = makeProductButton(QStringLiteral("jiaoyiButton"), QString::fromUtf8(kCaptions[4]), 0, 1);
    fenshiButton = makeProductButton(QStringLiteral("fenshiButton"), QString::fromUtf8(kCaptions[5]), 1, 1);
    wanrenButton = makeProductButton(QStringLiteral("wanrenButton"), QString::fromUtf8(kCaptions[6]), 2, 1);
    shenghuoButton = makeProductButton(QStringLiteral("shenghuoButton"), QString::fromUtf8(kCaptions[7]), 3, 1);
    connect(baojiButton, &QPushButton::clicked, this, [this] { tapCharterPlaneButton(); });
    connect(tejiaButton, &QPushButton::clicked, this, [this] { tapPlaneHostingButton(); });
    connect(tuoguanButton, &QPushButton::clicked, this, [this] { tapOtherGongButton(); });
    connect(xiaoshikaButton, &QPushButton::clicked, this, [this] { tapAdjustablePlaneButton(); });
    connect(jiaoyiButton, &QPushButton::clicked, this, [this] { tapPlaneTradingButton(); });
    connect(fenshiButton, &QPushButton::clicked, this, [this] { tapHourCardButton(); });
    connect(wanrenButton, &QPushButton::clicked, this, [this] { experienceButton(); });
    connect(shenghuoButton, &QPushButton::clicked, this, [this] { tapMallButton(); });

    // The ticker: one row in view, the next waiting below it.
    const QRect tickerRect(10, 392, kWidth - 20, kTickerRowHeight);
    viewBackView = new QWidget(this);
    viewBackView->setObjectName(QStringLiteral("viewBackView"));
    viewBackView->setGeometry(tickerRect);
    viewBackView->setAutoFillBackground(true);
    QPalette pal = viewBackView->palette();
    pal.setColor(QPalette::Window, Qt::white);
    viewBackView->setPalette(pal);
    viewBackView->installEventFilter(this);
    platform::setAccessibleRole(viewBackView, QAccessible::Button); // opens the leg it shows
    const int rowWidth = tickerRect.width();
    withDataView = new QWidget(viewBackView);
    withDataView->setObjectName(QStringLiteral("withDataView"));
    // The row in view is at 0 and the next one is 60 lower, outside viewBackView's 60-pixel
    // height, so it is clipped until the slide moves it up.
    withDataView->setGeometry(0, 0, rowWidth, kTickerRowHeight);
    startCityLabel = makeLabel(withDataView, QStringLiteral("startCityLabel"), {12, 6, 110, 26}, 17);
    destinationCityLabel = makeLabel(withDataView, QStringLiteral("destinationCityLabel"), {130, 6, 110, 26}, 17);
    dateLabel = makeLabel(withDataView, QStringLiteral("dateLabel"), {240, 6, rowWidth - 252, 26}, 14,
                          Qt::AlignRight | Qt::AlignVCenter);
    startTimeLabel = makeLabel(withDataView, QStringLiteral("startTimeLabel"), {12, 34, 110, 20}, 13);
    arrivalTimeLabel = makeLabel(withDataView, QStringLiteral("arrivalTimeLabel"), {130, 34, 110, 20}, 13);
    sDataView = new QWidget(viewBackView);
    sDataView->setObjectName(QStringLiteral("sDataView"));
    sDataView->setGeometry(0, kTickerRowHeight, rowWidth, kTickerRowHeight);
    ssCityLabel = makeLabel(sDataView, QStringLiteral("ssCityLabel"), {12, 6, 110, 26}, 17);
    sdCityLabel = makeLabel(sDataView, QStringLiteral("sdCityLabel"), {130, 6, 110, 26}, 17);
    ssTimeLabel = makeLabel(sDataView, QStringLiteral("ssTimeLabel"), {12, 34, 110, 20}, 13);
    sdTimeLabel = makeLabel(sDataView, QStringLiteral("sdTimeLabel"), {130, 34, 110, 20}, 13);
    // Takes the ticker's own rectangle, so it shows in the ticker's place when there are no legs.
    noDataLabel = makeLabel(this, QStringLiteral("noDataLabel"), tickerRect, kNoDataPixelSize, Qt::AlignCenter);
    noDataLabel->setText(QString::fromUtf8(kNoDataText));
    noDataLabel->setWordWrap(true);

    // The two-page information area under the ticker.
    scrollView = new platform::PagingScrollView(this);
    scrollView->setObjectName(QStringLiteral("scrollView"));
    // The strip runs from 462 to 592. The page dots at 572 overlap its bottom 20 pixels.
    scrollView->setGeometry(0, 462, kWidth, 130);
    auto *first = makeLabel(nullptr, QStringLiteral("infoPage0"), {}, kInfoPixelSize, Qt::AlignCenter);
    first->setText(QString::fromUtf8(kInfoText));
    auto *second = makeLabel(nullptr, QStringLiteral("infoPage1"), {}, kInfoPixelSize, Qt::AlignCenter);
    second->setText(QStringLiteral("服务热线 %1").arg(AppSettings::current().serviceHotline));
    scrollView->setPages({first, second});
    pageControl = new platform::PageControl(this);
    pageControl->setObjectName(QStringLiteral("pageControl"));
    pageControl->setGeometry(0, 572, kWidth, 20);
    pageControl->setNumberOfPages(2);
    pageControl->setCurrentPageIndicatorTintColor(QColor(120, 47, 151));
    pageControl->setPageIndicatorTintColor(QColor(201, 202, 203));
    connect(scrollView, &platform::PagingScrollView::pageChanged, this,
            [this](int page) { pageControl->setCurrentPage(page == 0 ? 0 : 1); });
    connect(pageControl, &platform::PageControl::valueChanged, this, [this](int page) { pageValueChanged(page); });
}

QPushButton *VQHomePageViewController::makeProductButton(const QString &name, const QString &title, int column,
                                                         int row)
{
    // With a width of 320 each cell is 80 wide, so the 64-pixel button of column 1 starts at 80 +
    // 8 = 88, and its caption starts 68 below the button's top.
    const int cellWidth = kWidth / 4;
    const int x = column * cellWidth;
    const int y = kBannerHeight + 14 + row * 98;
    auto *button = new QPushButton(this);
    button->setObjectName(name);
    button->setGeometry(x + (cellWidth - kProductIconSize) / 2, y, kProductIconSize, kProductIconSize);
    button->setIconSize(QSize(kProductIconSize, kProductIconSize));
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    button->setAccessibleName(title);
    auto *caption = makeLabel(this, name + QStringLiteral("Title"), {x, y + 68, cellWidth, 20}, kCaptionPixelSize,
                              Qt::AlignCenter);
    caption->setText(title);
    return button;
}

void VQHomePageViewController::viewWillAppear(bool animated)
{
    VQBaseViewController::viewWillAppear(animated);
    uploadTejiaDelegate();
    showRedFlagIfNeeded();
    buttonTuBiao();
    foundListArray = QTMDataBase::sharedDataBase()->queryAllFoundListWithVersion(foundListString);
    initBannerLoopView();
}

void VQHomePageViewController::viewDidAppear(bool animated)
{
    // There is no back-swipe gesture to enable on this platform.
    VQBaseViewController::viewDidAppear(animated);
}

void VQHomePageViewController::showRedFlagIfNeeded()
{
    if (redFlagImageView && zrPersonalInfomation::sharedPersonalInfomation()->isShowRedFlag)
        showMemberFlag(true);
}

void VQHomePageViewController::showMemberFlag(bool shown)
{
    redFlagImageView->setVisible(shown);
    leftButton->setAccessibleName(shown ? QStringLiteral("个人中心，有新消息") : QStringLiteral("个人中心"));
}

bool VQHomePageViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != bannerImageView && watched != viewBackView)
        return VQBaseViewController::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress)
        return true; // so that the release comes here
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == bannerImageView)
            tapBanners();
        else
            tapTeJiaHangDuanView();
        return true;
    }
    // Other events on the two watched views are neither consumed nor passed to the base filter.
    return false;
}

void VQHomePageViewController::setNoDataState()
{
    noDataLabel->show();
    withDataView->hide();
    viewBackView->hide();
}

void VQHomePageViewController::setTickerState()
{
    noDataLabel->hide();
    withDataView->show();
    viewBackView->show();
}

// Product icons.

void VQHomePageViewController::buttonTuBiao()
{
    // Server entries take precedence. Without them, each of the eight button types is shown from
    // its saved file or its package picture.
    if (!shouyetubiaoArray.isEmpty()) {
        qCDebug(lcUi).noquote() << "home icons:" << platform::jsonLogPreview(shouyetubiaoArray);
        for (const QJsonValue &entry : std::as_const(shouyetubiaoArray)) {
            if (entry.isObject())
                showIconEntry(entry.toObject());
        }
        return;
    }
    for (int type : {1, 2, 3, 4, 5, 6, 7, 10})
        showIconFromFileOrPlaceholder(type);
}

void VQHomePageViewController::showIconFromFileOrPlaceholder(int type)
{
    const IconType *info = iconType(type);
    QPushButton *button = buttonOf(this, type);
    if (!info || !button)
        return;
    const QPixmap picture = cachedPicture(key(info->file), button->size());
    if (!picture.isNull()) {
        qCDebug(lcUi) << "--------isOK";
        setButtonImage(button, picture);
    } else {
        setButtonImage(button, platform::imageNamed(key(info->placeholder), button->size()));
    }
}

void VQHomePageViewController::showIconEntry(const QJsonObject &entry)
{
    // An entry without a usable type becomes -1, has no IconType, and is skipped.
    const int type = jsonInt32(entry.value(key("type")), -1);
    const IconType *info = iconType(type);
    if (!info)
        return;
    QPushButton *button = buttonOf(this, type);
    const QString file = key(info->file);
    // Without a button the picture is only looked at, not kept.
    const QPixmap picture = cachedPicture(file, button ? button->size() : QSize(), button != nullptr);
    if (!picture.isNull()) {
        qCDebug(lcUi) << "--------isOK";
        setButtonImage(button, picture);
        return;
    }
    if (button)
        setButtonImage(button, platform::imageNamed(key(info->placeholder), button->size()));
    const int generation = m_iconGeneration;
    // The key joins the file name and the generation, for example "biao1.png#3". So there is at
    // most one download per file in a generation, and an increase of m_iconGeneration lets a new
    // one start.
    const QString loading = QStringLiteral("%1#%2").arg(file).arg(generation);
    if (m_downloading.contains(loading))
        return; // the download under way shows and saves it
    m_downloading.insert(loading);
    platform::ImageLoader::instance().load(
        imageUrl(entry.value(key("imgURL"))), this, [this, type, file, generation, loading](const QImage &img, bool ok) {
            m_downloading.remove(loading);
            // A failed load leaves the placeholder; a picture of replaced icons is dropped.
            if (!ok || generation != m_iconGeneration)
                return;
            // The extension is cut off, so "biao1.png" is saved as "biao1" with the png format
            // passed separately. Only types 1 to 7 get the new picture on their button now.
            const QString name = file.left(file.lastIndexOf(QLatin1Char('.')));
            VQImageDownloadManager().saveImageToCacheDir(platform::Paths::documentsDir(), img, name,
                                                          QStringLiteral("png"));
            // The mall button keeps its placeholder until the icons are next shown.
            if (type >= 1 && type <= 7)
                setButtonImage(buttonOf(this, type), QPixmap::fromImage(img));
        });
}

// Banners.

void VQHomePageViewController::initBannerLoopView()
{
    // The earlier carousel parts are destroyed before a new one is built; deleting a null pointer
    // does nothing, so the first call is covered.
    delete bannerScrollView;
    delete bannerPageControl;
    delete bannerTimer;
    bannerImageView->setPixmap(platform::imageNamed(QStringLiteral("baners.png"), bannerImageView->size()));

    // Stored or appended lists are held to the page asked for, as replies are: one banner
    // and one picture request each.
    if (foundListArray.size() > kActivitiesShown)
        foundListArray = pageRecords(foundListArray, kActivitiesShown);
    // Two or more activities build a carousel; zero or one use the single banner label.
    const int n = int(foundListArray.size());
    if (n >= 2) {
        // The dots span the whole width, so they sit in the middle of the banner.
        const VQBannerLoop::Parts loop = VQBannerLoop::build(bannerView, this, n, kWidth, [this](int tag) { tapBanner(tag); });
        bannerScrollView = loop.scrollView;
        bannerPageControl = loop.pageControl;
        bannerTimer = loop.timer;
        connect(bannerTimer, &platform::Timer::timeout, this, [this] { scrollImageViewAni(); });
        for (int i = 0; i < n; ++i)
            showBannerImage(loop.pages[i], i, foundListArray.at(i).toObject());

        bannerView->show();
        bannerImageView->hide();
        return;
    }
    bannerImageView->show();
    // The single label is announced as a button only when a tap on it opens an activity.
    platform::setAccessibleRole(bannerImageView, n == 1 ? QAccessible::Button : QAccessible::Graphic);
    bannerImageView->setAccessibleName(QString());
    if (n == 1)
        showBannerImage(bannerImageView, 0, foundListArray.at(0).toObject());
}

void VQHomePageViewController::showBannerImage(QLabel *view, int index, const QJsonObject &activity)
{
    // The picture stands for the activity and takes its name.
    view->setAccessibleName(labelText(activity.value(key("activityName"))));
    // Files are named by position, not by activity. The download callback therefore checks that
    // the position still holds the same image address before saving over the file.
    const QString file = VQImageDownloadManager::bannerName(index) + QStringLiteral(".png");
    const QPixmap picture = cachedPicture(file);
    if (!picture.isNull()) {
        qCDebug(lcUi) << "--------isOK";
        view->setPixmap(picture);
        return;
    }
    view->setPixmap(platform::imageNamed(QStringLiteral("baners.png"), view->size()));
    const QJsonValue address = activity.value(key("homeImgURL"));
    const int generation = m_bannerGeneration;
    // The key also carries the address, so a new address at the same position starts its own
    // download within a generation.
    const QString loading = QStringLiteral("%1#%2#%3").arg(file).arg(generation).arg(jsonText(address));
    if (m_downloading.contains(loading))
        return; // the download under way shows and saves it
    m_downloading.insert(loading);
    platform::ImageLoader::instance().load(
        imageUrl(address), this, [this, index, address, generation, loading](const QImage &img, bool ok) {
            m_downloading.remove(loading);
            // Only a picture of the list still in use is shown and becomes that position's file.
            const int n = int(foundListArray.size());
            // An answer is dropped when it failed, belongs to an older generation, points past the
            // current list, or was fetched for an address no longer at that position.
            if (!ok || generation != m_bannerGeneration || index >= n
                || foundListArray.at(index).toObject().value(key("homeImgURL")) != address)
                return;
            VQImageDownloadManager().saveImageToCacheDir(platform::Paths::documentsDir(), img,
                                                          VQImageDownloadManager::bannerName(index),
                                                          QStringLiteral("png"));
            QLabel *shown = nullptr;
            // With a carousel the page at that index is updated; with a single activity the plain
            // banner label is.
            if (n >= 2 && bannerScrollView)
                shown = qobject_cast<QLabel *>(bannerScrollView->page(index));
            else if (n == 1)
                shown = bannerImageView;
            if (shown)
                shown->setPixmap(QPixmap::fromImage(img));
        });
}

void VQHomePageViewController::scrollImageViewAni()
{
    VQBannerLoop::turnPage(bannerScrollView, bannerPageControl);
}

void VQHomePageViewController::pageValueChanged(int page)
{
    scrollView->setCurrentPage(page != 0 ? 1 : 0, true);
}

// Ticker.

void VQHomePageViewController::initLoopView()
{
    // A loopIndex past the end or negative wraps to 0. With no legs, the labels keep whatever they
    // last showed.
    const int n = int(runloopDataArray.size());
    if (loopIndex >= n || loopIndex < 0)
        loopIndex = 0;
    if (n == 0)
        return;
    const QJsonObject first = runloopDataArray.at(loopIndex).toObject();
    // The waiting row shows the following leg, wrapping around: with 3 legs and loopIndex 2 it
    // shows leg 0.
    const QJsonObject second = runloopDataArray.at(loopIndex + 1 < n ? loopIndex + 1 : 0).toObject();
    startCityLabel->setText(labelText(first.value(key("takeOffCity"))));
    destinationCityLabel->setText(labelText(first.value(key("destCity"))));
    startTimeLabel->setText(labelText(first.value(key("stdTime"))));
    arrivalTimeLabel->setText(labelText(first.value(key("staTime"))));
    dateLabel->setText(labelText(first.value(key("std"))));
    // The row is announced as one text built from the visible row's five labels.
    viewBackView->setAccessibleName(platform::spokenText({startCityLabel->text(), destinationCityLabel->text(),
                                                          dateLabel->text(), startTimeLabel->text(),
                                                          arrivalTimeLabel->text()}));
    ssCityLabel->setText(labelText(second.value(key("takeOffCity"))));
    sdCityLabel->setText(labelText(second.value(key("destCity"))));
    ssTimeLabel->setText(labelText(second.value(key("stdTime"))));
    sdTimeLabel->setText(labelText(second.value(key("staTime"))));
}

void VQHomePageViewController::startRunloop()
{
    // Any slide still running is destroyed first. loopIndex moves on before the slide, so
    // endAnimation's initLoopView shows the incoming leg; with 3 legs, 2 becomes 3 and then wraps
    // to 0.
    delete m_slide;
    ++loopIndex;
    const int width = withDataView->width();
    m_slide = platform::animate(
        this, kSlideMs,
        [this, width](qreal progress) {
            // Progress from 0 to 1 gives an offset from 0 to 60, moving the visible row up out of
            // view while the waiting row rises into its place.
            const int offset = int(kTickerRowHeight * progress);
            withDataView->setGeometry(0, -offset, width, kTickerRowHeight);
            sDataView->setGeometry(0, kTickerRowHeight - offset, width, kTickerRowHeight);
        },
        [this] { endAnimation(); });
}

void VQHomePageViewController::endAnimation()
{
    // The labels are reloaded for the new index before the rows return to their rest positions, so
    // the row in view already holds the leg that just slid in.
    initLoopView();
    withDataView->setGeometry(0, 0, withDataView->width(), kTickerRowHeight);
    sDataView->setGeometry(0, kTickerRowHeight, withDataView->width(), kTickerRowHeight);
}

void VQHomePageViewController::restartTicker()
{
    // Each restart replaces the earlier timer, so only one ticker timer exists at a time.
    delete timer;
    timer = new platform::Timer(this);
    timer->setInterval(kTickerMs);
    connect(timer, &platform::Timer::timeout, this, [this] { startRunloop(); });
    timer->start();
}

// Navigation.

void VQHomePageViewController::tapBackButton()
{
    platform::NavigationController *nav = navigationController();
    if (!nav)
        return;
    // A logged-in user goes to the personal centre. Otherwise login opens with this screen as
    // delegate, and didLoginedWithAccessToken pushes the centre after success.
    if (zrPersonalInfomation::sharedPersonalInfomation()->isLoggedIn()) {
        auto *centre = new VQPersonalViewController;
        centre->setTitle(QStringLiteral("我"));
        nav->pushViewController(centre, true);
    } else {
        auto *login = new VQLoginViewController;
        login->setTitle(QStringLiteral("登录"));
        login->isHomeToLogin = true;
        login->isShowRegister = true;
        login->setDelegate(this);
        nav->pushViewController(login, true);
    }
    // The member flag is cleared on either path.
    showMemberFlag(false);
}

void VQHomePageViewController::didLoginedWithAccessToken(const QString &accessToken)
{
    Q_UNUSED(accessToken)
    platform::NavigationController *nav = navigationController();
    if (!nav)
        return;
    auto *centre = new VQPersonalViewController;
    centre->setTitle(QStringLiteral("我"));
    nav->pushViewController(centre, true);
}

void VQHomePageViewController::tapRightButton()
{
    if (platform::NavigationController *nav = navigationController()) {
        auto *list = new VQFoundListViewController;
        list->setTitle(QStringLiteral("发现"));
        nav->pushViewController(list, true);
    }
}

void VQHomePageViewController::productAction(const char *event, const char *screen)
{
    // The analytics event is sent before the screen is looked up by name. When no screen is
    // created, nothing is pushed.
    platform::Analytics::instance().event(key(event));
    if (platform::ViewController *next = VQScreenRoutes::create(QLatin1String(screen)))
        navigationController()->pushViewController(next, true);
}

void VQHomePageViewController::tapCharterPlaneButton() { productAction("baojianniu", "VQCharterPlaneViewController"); }
void VQHomePageViewController::tapPlaneHostingButton() { productAction("diaojianniu", "VQAdjustablePlaneViewController"); }
void VQHomePageViewController::tapOtherGongButton() { productAction("tuoguananniu", "VQPlaneHostingViewController"); }
void VQHomePageViewController::tapAdjustablePlaneButton() { productAction("xiaoshikaanniu", "VQHourCardViewController"); }
void VQHomePageViewController::tapPlaneTradingButton() { productAction("feijijiaoyianniu", "VQPlaneModelController"); }
void VQHomePageViewController::tapHourCardButton() { productAction("timeShare", "VQTimeSharingViewController"); }
void VQHomePageViewController::experienceButton() { productAction("wanrenanniu", "VQExperienceViewController"); }
void VQHomePageViewController::tapMallButton() { productAction("shangchenganniu", "VQMallHomeViewController"); }

void VQHomePageViewController::tapBanner(int tag)
{
    // Carousel pages carry tags offset by kTagBase; subtracting it gives the activity's position
    // in foundListArray.
    const int index = tag - VQBannerLoop::kTagBase;
    // Only a carousel's taps come here; a single banner is handled by tapBanners.
    if (foundListArray.size() < 2 || index < 0 || index >= foundListArray.size())
        return;
    openActivity(foundListArray.at(index).toObject());
}

void VQHomePageViewController::tapBanners()
{
    // The single banner opens the one activity; with none, the tap does nothing.
    if (!foundListArray.isEmpty())
        openActivity(foundListArray.at(0).toObject());
}

void VQHomePageViewController::openActivity(const QJsonObject &activity)
{
    platform::NavigationController *nav = navigationController();
    if (!nav)
        return;
    auto *viewer = new VQRegisterDelegateViewController;
    viewer->setTitle(jsonText(activity.value(key("activityName"))));
    viewer->activityName = jsonText(activity.value(key("activityShortDesc")));
    viewer->type = 7;
    viewer->urlString = jsonText(activity.value(key("activityURL")));
    nav->pushViewController(viewer, true);
}

void VQHomePageViewController::tapTeJiaHangDuanView()
{
    if (runloopDataArray.isEmpty())
        return;
    // During a slide loopIndex already names the incoming leg; past the last it is the first.
    const int index = loopIndex >= 0 && loopIndex < runloopDataArray.size() ? loopIndex : 0;
    // The detail screen is created by name and given the whole leg record.
    platform::ViewController *detail = VQScreenRoutes::create(QStringLiteral("VQAdjustablePlaneDetailViewController"),
                                                              runloopDataArray.at(index).toObject());
    if (detail && navigationController())
        navigationController()->pushViewController(detail, true);
}
