/*
 * Shows one mall category as a product grid under a count line, or a no-goods picture, with the
 * cart button. viewDidLoad builds both full-size views hidden and asks once for page 1 of
 * kPageSize records of productAttProductType. selectedLifeStyleListDelegate fills dataArray and
 * reveals the grid, which reads it through numberOfItems, cellForItem and didSelectItem. On each
 * appearance the page records the login state and runs the login gate; when the gate passes, it
 * asks for the cart list so selectedShoppingCartListDelegate can update carNum.
 */
#include "VQListOfGoodsController.h"

#include "Images.h"
#include "JsonText.h"
#include "LoginGate.h"
#include "MallProductRecord.h"
#include "Palette.h"
#include "ReplyCheck.h"
#include "Tips.h"
#include "VQDownloadManager.h"
#include "VQLoginKit.h"
#include "VQMallKit.h"
#include "zrPersonalInfomation.h"
#include "Window.h"
#include "zrAllTools.h"

VQListOfGoodsController::VQListOfGoodsController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQListOfGoodsController"));
    // Owned by this page as its Qt child; viewWillAppear consults it before asking for the cart.
    m_gate = new LoginGate(this);
}

VQListOfGoodsController::~VQListOfGoodsController()
{
    // Releases the client obtained with VQLoginKit::client(this) in viewDidLoad and
    // viewWillAppear.
    VQLoginKit::releaseClient(this);
}

void VQListOfGoodsController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    const int w = platform::Window::kWidth;
    const int h = height();
    platform::fillBackground(this, backgroundColor());
    VQMallKit::dressCartButton(this);

    // Both views cover the whole page and start hidden; only the reply decides which one shows.
    // The list view is created later, so it lies above this one.
    noDataImageView = new QWidget(this);
    noDataImageView->setObjectName(QStringLiteral("noDataImageView"));
    noDataImageView->setGeometry(0, 0, w, h);
    auto *picture = new QLabel(noDataImageView);
    picture->setPixmap(platform::imageNamed(QStringLiteral("noGoods"), QSize(160, 160)));
    picture->setGeometry((w - 160) / 2, 120, 160, 160);
    auto *caption = new QLabel(QStringLiteral("暂无商品，敬请期待"), noDataImageView);
    caption->setAlignment(Qt::AlignCenter);
    caption->setGeometry(0, 290, w, 24);
    caption->setStyleSheet(QStringLiteral("color:rgb(150,150,150);font-size:14px;"));
    noDataImageView->hide();

    listOfGoodsView = new QWidget(this);
    listOfGoodsView->setObjectName(QStringLiteral("listOfGoodsView"));
    listOfGoodsView->setGeometry(0, 0, w, h);
    commodityQuantityLabel = new QLabel(listOfGoodsView);
    commodityQuantityLabel->setObjectName(QStringLiteral("commodityQuantityLabel"));
    commodityQuantityLabel->setGeometry(10, 0, w - 20, 36);
    commodityQuantityLabel->setStyleSheet(QStringLiteral("color:rgb(102,102,102);font-size:13px;"));
    commodityView = new platform::CollectionView(listOfGoodsView);
    commodityView->setObjectName(QStringLiteral("commodityView"));
    commodityView->setGeometry(0, 36, w, h - 36);
    VQMallKit::setUpGrid(commodityView);
    listOfGoodsView->hide();

    zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    // Asked once per page load, for the category already set in productAttProductType. The loading
    // overlay is ended only on a 200 reply.
    VQLoginKit::client(this)->selectedShenghuofangshiWithPage(1, kPageSize, 0, productAttProductType, 0);
}

void VQListOfGoodsController::viewWillAppear(bool animated)
{
    VQBaseViewController::viewWillAppear(animated);
    isLogin = zrPersonalInfomation::sharedPersonalInfomation()->isLoggedIn();
    if (!m_gate->checkLoginOnAppear())
        return;
    zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    // Asked again on every appearance, so the cart count follows changes made on other screens.
    VQLoginKit::client(this)->selectedShoppingCartListWithPageNo(1, 20);
}

void VQListOfGoodsController::tapRightButton()
{
    VQMallKit::pushShoppingCart(this);
}

void VQListOfGoodsController::selectedLifeStyleListDelegate(const QJsonObject &reply)
{
    // A non-200 reply shows the no-goods picture, keeps the grid hidden and hands the reply to
    // VQMallKit::checkReply.
    if (reply::code(reply) != 200) {
        noDataImageView->show();
        VQMallKit::checkReply(reply, this);
        return;
    }
    platform::Tips::endLoading();
    // The count is the reply's total record count, which can exceed the rows shown.
    commodityQuantityLabel->setText(QStringLiteral("为您提供%1个商品").arg(MallProductRecord::totalRecordOf(reply)));
    for (const QJsonValue &record : pageRecords(reply, kPageSize)) {
        // Caps dataArray at kPageSize across replies, since it is never cleared here: with 25
        // records in the reply, only the first 20 are kept.
        if (dataArray.size() == kPageSize)
            break;
        dataArray.append(record);
    }
    listOfGoodsView->show();
    // With no rows, the grid shows empty under the count line and no source is attached.
    if (!dataArray.isEmpty()) {
        noDataImageView->hide();
        commodityView->setSource(this);
    }
    commodityView->reloadData();
}

void VQListOfGoodsController::selectedShoppingCartListDelegate(const QJsonObject &reply)
{
    VQMallKit::takeCartCount(this, reply, carNum);
}

QWidget *VQListOfGoodsController::cellForItem(platform::CollectionView *grid, int item)
{
    return VQMallKit::commodityCell(grid, item, dataArray.at(item).toObject());
}

void VQListOfGoodsController::didSelectItem(platform::CollectionView *, int item)
{
    if (item < 0 || item >= dataArray.size())
        return;
    // The flag tells the details screen whether this category is
    // MallProductRecord::kTavonCategory.
    VQMallKit::pushProductDetails(this, dataArray.at(item).toObject(),
                                  productAttProductType == MallProductRecord::kTavonCategory);
}
