#pragma once

#include "CollectionView.h"
#include "Clock.h"
#include "PickerView.h"
#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"

#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

class LoginGate;

// The mall's entry: an activity banner, the four categories and the featured products, with
// the cart button and its count. Banner and products are read once; the login check and the
// cart count run each time the screen comes on screen.
class VQMallHomeViewController final : public VQBaseViewController,
                                       public platform::CollectionViewSource,
                                       public VQDownloadManagerDelegate
{
    Q_OBJECT
public:
    // The one page of activities and of featured products asked for; a longer list is cut to it.
    static constexpr int kPageSize = 20;

    explicit VQMallHomeViewController(QWidget *parent = nullptr);
    ~VQMallHomeViewController() override;

    QJsonArray dataArray;
    QJsonArray activityXinxiArray;
    QJsonArray activityArray;
    qint64 carNum = 0;
    bool isLogin = false;

    QWidget *bannerView = nullptr;
    QLabel *bannerImageView = nullptr;
    QPointer<platform::PagingScrollView> bannerScrollView;
    QPointer<platform::PageControl> bannerPageControl;
    QPointer<platform::Timer> bannerTimer;
    platform::CollectionView *commodityView = nullptr;
    QToolButton *transferButton = nullptr;
    QToolButton *sailingButton = nullptr;
    QToolButton *machineModelButton = nullptr;
    QToolButton *helicopterButton = nullptr;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void tapRightButton() override;

    void transferClick();
    void sailingClick();
    void machineModelClick();
    void helicopterClick();
    void tapBanner(int tag);
    void scrollImageViewAni();

    void selectedFoundListDelegate(const QJsonObject &reply) override;
    void selectedLifeStyleListDelegate(const QJsonObject &reply) override;
    void selectedShoppingCartListDelegate(const QJsonObject &reply) override;

    int numberOfItems(platform::CollectionView *) override { return int(dataArray.size()); }
    QWidget *cellForItem(platform::CollectionView *grid, int item) override;
    void didSelectItem(platform::CollectionView *, int item) override;

private:
    QWidget *makeHeader();
    QToolButton *makeCategoryButton(QWidget *parent, const QString &name, const QString &title,
                                    const QString &picture, int column);
    void openCategory(const QString &title, int category);
    void initBannerLoopView();
    void showBannerImage(QLabel *view, int index, bool saveDownload);

    LoginGate *m_gate = nullptr;
};
