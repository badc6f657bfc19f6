#pragma once

#include "CollectionView.h"
#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"

#include <QJsonArray>
#include <QLabel>

class LoginGate;

// One category of the mall as a two-column grid, with a count line above it and the cart
// button with its count. The products are read once (page 1 of 20); the login check and the
// cart count run each time the screen comes on screen.
class VQListOfGoodsController final : public VQBaseViewController,
                                      public platform::CollectionViewSource,
                                      public VQDownloadManagerDelegate
{
    Q_OBJECT
public:
    // The one page of products asked for; a longer list is cut to it.
    static constexpr int kPageSize = 20;

    explicit VQListOfGoodsController(QWidget *parent = nullptr);
    ~VQListOfGoodsController() override;

    int productAttProductType = 0;
    QJsonArray dataArray;
    qint64 carNum = 0;
    bool isLogin = false;

    platform::CollectionView *commodityView = nullptr;
    QLabel *commodityQuantityLabel = nullptr;
    QWidget *listOfGoodsView = nullptr;
    QWidget *noDataImageView = nullptr;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void tapRightButton() override;

    void selectedLifeStyleListDelegate(const QJsonObject &reply) override;
    void selectedShoppingCartListDelegate(const QJsonObject &reply) override;

    int numberOfItems(platform::CollectionView *) override { return int(dataArray.size()); }
    QWidget *cellForItem(platform::CollectionView *grid, int item) override;
    void didSelectItem(platform::CollectionView *, int item) override;

private:
    LoginGate *m_gate = nullptr;
};
