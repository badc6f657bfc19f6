#pragma once

#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"
#include "VQLoginViewController.h"
#include "VQScreenRoutes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>

namespace platform {
class PageControl;
class PagingScrollView;
class Timer;
} // namespace platform

// The home page, root of the navigation stack: member and activity-list buttons in the bar,
// a banner carousel of the current activities, eight product buttons and a ticker of
// special-price legs. Each time it comes on screen it asks the server for the versions of
// its data sets and fetches only what changed; the rest comes from the local cache table
// and the image files in Documents. Every request goes through a private client of its own,
// so no other screen can take its replies.
class VQHomePageViewController final : public VQBaseViewController,
                                       public VQDownloadManagerDelegate,
                                       public VQLoginViewDelegate,
                                       public VQHomeEntries
{
    Q_OBJECT
public:
    VQHomePageViewController();
    ~VQHomePageViewController() override;

    // Views.
    QWidget *bannerView = nullptr;
    QLabel *bannerImageView = nullptr;
    platform::PagingScrollView *scrollView = nullptr; // the two-page information area
    platform::PageControl *pageControl = nullptr;
    QPushButton *baojiButton = nullptr;
    QPushButton *tejiaButton = nullptr;
    QPushButton *tuoguanButton = nullptr;
    QPushButton *xiaoshikaButton = nullptr;
    QPushButton *jiaoyiButton = nullptr;
    QPushButton *fenshiButton = nullptr;
    QPushButton *wanrenButton = nullptr;
    QPushButton *shenghuoButton = nullptr;
    QWidget *viewBackView = nullptr;
    QWidget *withDataView = nullptr;
    QLabel *startCityLabel = nullptr;
    QLabel *destinationCityLabel = nullptr;
    QLabel *startTimeLabel = nullptr;
    QLabel *arrivalTimeLabel = nullptr;
    QLabel *dateLabel = nullptr;
    QWidget *sDataView = nullptr;
    QLabel *ssCityLabel = nullptr;
    QLabel *sdCityLabel = nullptr;
    QLabel *ssTimeLabel = nullptr;
    QLabel *sdTimeLabel = nullptr;
    QLabel *noDataLabel = nullptr;
    QPointer<platform::PagingScrollView> bannerScrollView;
    QPointer<platform::PageControl> bannerPageControl;
    QPointer<platform::Timer> bannerTimer;
    QPointer<platform::Timer> timer;

    // Data of the synchronisation; a null version text means none is known yet.
    // The banners: the first page of activities, of this size; more in a reply are not shown.
    static constexpr int kActivitiesShown = 6;
    static constexpr int kLegsAsked = 200; // the special-price legs' first page
    QJsonArray foundListArray;
    QString foundListString;
    QJsonArray dataArray;
    QJsonArray runloopDataArray;
    QString tejiaString;
    QJsonArray shouyetubiaoArray;
    QString shouyetubiaoString;
    int loopIndex = 0;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    // Shows the red dot of the member button when the session asks for it.
    void showRedFlagIfNeeded();

    // Display.
    void buttonTuBiao();
    void initBannerLoopView();
    void scrollImageViewAni();
    void initLoopView();
    void startRunloop();
    void endAnimation();
    void pageValueChanged(int page);
    void tejiaLeg();

    // Navigation.
    void tapBackButton() override;
    void tapRightButton() override;
    void didLoginedWithAccessToken(const QString &accessToken) override;
    // The product actions; order screens also call them on the root home page.
    void tapCharterPlaneButton() override;
    void tapPlaneHostingButton() override;
    void tapOtherGongButton() override;
    void tapAdjustablePlaneButton() override;
    void tapPlaneTradingButton() override;
    void tapHourCardButton() override;
    void experienceButton() override;
    void tapMallButton() override;
    void tapBanner(int tag);
    void tapBanners();
    void tapTeJiaHangDuanView();

    // Synchronisation.
    void uploadTejiaDelegate() override;
    void hideView() override {}
    void chartChange();
    void queryHomepageDataVersionDelegate(const QJsonObject &reply) override;
    void selectedFoundListDelegate(const QJsonObject &reply) override;
    void selectedDiaojiProductListDelegate(const QJsonObject &reply) override;
    void selectedHomePageIconDelegate(const QJsonObject &reply) override;
    void homeNodataLabelTextDelegate(const QJsonObject &reply) override;

    // Whether the installed version is older than the server's, compared component by
    // component as numbers, a missing component counting as 0.
    static bool isAppVersionOlder(const QString &appVersion, const QString &serverVersion);
    // The installed version: the application's version, else the project's.
    static QString appVersion();

    // The picture of a file of the home image cache in Documents, scaled smoothly to size when
    // one is given; a null pixmap when the file is missing or not readable as an image. A kept
    // picture is decoded once per content of its file: a file that is replaced is read afresh.
    static QPixmap cachedPicture(const QString &fileName, const QSize &size = QSize(), bool keep = true);
    // Work of the page's first appearance that has no effect but speed, done ahead while the
    // launch screen is up: decodes the product icons' saved files (or their package pictures)
    // and loads the fonts and glyphs of the first frame's fixed texts.
    static void prepareFirstAppearance();
    // Builds the page's views (bar items, layout, package pictures) and polishes them ahead of
    // its loading, while the launch screen is up; loading then only sets the page's state and
    // sends its request. Once is enough; loading without it builds them there.
    void buildViewAhead();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    QPushButton *makeProductButton(const QString &name, const QString &title, int x, int y);
    void setNoDataState();
    void setTickerState();
    // The member button's red dot: shown while there is a new message, and said in the
    // button's name.
    void showMemberFlag(bool shown);
    void restartTicker();
    void showUpgradeAlert();
    void requestActivities();
    void requestLegs();
    void requestIcons();
    void deleteBannerFiles(int count);
    void deleteDocumentsFile(const QString &fileName);
    void storeIcons();
    void showBannerImage(QLabel *view, int index, const QJsonObject &activity);
    void showIconEntry(const QJsonObject &entry);
    void showIconFromFileOrPlaceholder(int type);
    void openActivity(const QJsonObject &activity);
    void productAction(const char *event, const char *screen);

    bool m_viewBuilt = false;
    // Announced versions of the launch logo and picture, recorded with the icons.
    QString m_logoVersion;
    QString m_launchPictureVersion;
    // Bumped whenever cached files of a kind are deleted, so a download that began before
    // the deletion does not write an outdated picture under the new version.
    int m_bannerGeneration = 0;
    int m_iconGeneration = 0;
    // Each synchronisation decides afresh where each data set comes from; a reply to a request
    // of an earlier decision is out of date and dropped, in whatever order replies arrive.
    int m_sync = 0;
    int m_activitiesTicket = 0;
    int m_legsTicket = 0;
    int m_iconsTicket = 0;
    QPointer<platform::Timer> m_slide;
    // Cache files being downloaded (name and generation), so each is fetched and written once.
    QSet<QString> m_downloading;
};
