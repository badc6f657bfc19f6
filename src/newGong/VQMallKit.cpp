#include "VQMallKit.h"

#include "Accessible.h"
#include "CollectionView.h"
#include "Images.h"
#include "MallProductRecord.h"
#include "NavigationController.h"
#include "ReplyCheck.h"
#include "Tips.h"
#include "VQCommodityCell.h"
#include "VQPictureCarousel.h"
#include "VQBaseViewController.h"
#include "VQProductDetailsController.h"
#include "VQShoppingCartController.h"
#include "Window.h"
#include <QLabel>

#include <QFontMetrics>

namespace VQMallKit {

void dressCartButton(VQBaseViewController *screen)
{
    // A cart of its own: the note picture of the explanation pages would not say "cart".
    screen->rightButton->setIcon(platform::imageNamed(QStringLiteral("mallCartButton"), QSize(24, 24)));
    screen->rightButton->setIconSize(QSize(24, 24));
    screen->rightButton->setAccessibleName(cartButtonName(0));
    QPushButton *badge = screen->rightRedFlagButton;
    badge->setObjectName(QStringLiteral("rightRedFlagButton"));
    badge->setStyleSheet(QStringLiteral("QPushButton{background:white;border:0.5px solid rgb(140,57,140);"
                                        "border-radius:8px;color:rgb(120,47,151);font-size:12px;padding:0;}"));
    badge->hide();
    // The count is part of the cart button, one stop for the keyboard and one reading: a tap on
    // it lands on the button under it, which does what the badge did.
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    platform::setAccessibleRole(badge, QAccessible::StaticText);
}

QString cartButtonName(qint64 count)
{
    return count < 1 ? QStringLiteral("购物车") : QStringLiteral("购物车，%1件").arg(count);
}

void tellQuantity(qint64 quantity, const QString &total)
{
    platform::tellChange(platform::spokenText({QStringLiteral("数量 %1").arg(quantity), total}));
}

void showCartCount(VQBaseViewController *screen, qint64 count)
{
    QPushButton *badge = screen->rightRedFlagButton;
    screen->rightButton->setAccessibleName(cartButtonName(count));
    if (count < 1) {
        badge->hide();
        return;
    }
    const QString text = QString::number(count);
    badge->setText(text);
    badge->setAccessibleName(cartButtonName(count));
    QFont f = badge->font();
    f.setPixelSize(12);
    // Three digits need more than the round 16 points; the badge grows to the left.
    const int w = std::max(16, QFontMetrics(f).horizontalAdvance(text) + 8);
    badge->setGeometry(7 + 16 - w, 8, w, 16);
    badge->show();
    badge->raise();
}

bool checkReply(const QJsonObject &reply, VQBaseViewController *screen)
{
    platform::Tips::endLoading();
    return reply::check(reply, screen, false);
}

void takeCartCount(VQBaseViewController *screen, const QJsonObject &reply, qint64 &count)
{
    if (!checkReply(reply, screen))
        return;
    count = MallProductRecord::totalRecordOf(reply);
    showCartCount(screen, count);
}

QLabel *label(QWidget *parent, const char *objectName, const QString &text, int px, const QColor &color)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(objectName));
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setPixelSize(px);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color:%1;").arg(color.name()));
    return l;
}

void setUpGrid(platform::CollectionView *grid)
{
    const int w = platform::Window::kWidth;
    grid->setItemSize(QSize((w - 30) / 2, 200));
    grid->setSectionInset(QMargins(10, 10, 10, 10));
    grid->setMinimumLineSpacing(10);
    grid->setMinimumInteritemSpacing(0);
    grid->setBackgroundColor(VQBaseViewController::backgroundColor());
}

QWidget *commodityCell(platform::CollectionView *grid, int item, const QJsonObject &record)
{
    auto *cell = grid->dequeueReusableCell<VQCommodityCell>(QStringLiteral("commodity"));
    cell->mdic = record;
    cell->initCell();
    // The carousel's paging view takes the touches on the pictures; each fill makes a new one,
    // so the connection goes with the record it was made for.
    if (VQPictureCarousel *carousel = cell->carousel(); carousel && carousel->imageScrollView())
        QObject::connect(carousel->imageScrollView(), &platform::PagingScrollView::pageTapped, grid,
                         [grid, item] { grid->selectItem(item); });
    return cell;
}

void pushProductDetails(platform::ViewController *screen, const QJsonObject &record, bool isTavon)
{
    platform::NavigationController *nav = screen->navigationController();
    if (!nav)
        return;
    auto *details = new VQProductDetailsController;
    details->setTitle(QStringLiteral("商品详情"));
    details->mdic = record;
    details->isTavon = isTavon;
    nav->pushViewController(details, true);
}

void pushShoppingCart(platform::ViewController *screen)
{
    platform::NavigationController *nav = screen->navigationController();
    if (!nav)
        return;
    auto *cart = new VQShoppingCartController;
    cart->setTitle(QStringLiteral("购物车"));
    nav->pushViewController(cart, true);
}

} // namespace VQMallKit
