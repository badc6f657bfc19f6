#pragma once

#include <QColor>
#include <QJsonObject>
#include <QString>

class QLabel;
class QWidget;

namespace platform {
class CollectionView;
class ViewController;
}
class VQBaseViewController;

// What the mall's screens share: the cart button with its count badge, the two-column product
// grid and the screens they open.
namespace VQMallKit {

// The cart picture on the right button and the badge's round frame.
void dressCartButton(VQBaseViewController *screen);
// The badge shows the count when it is 1 or more, else it hides; the cart button reads with it.
void showCartCount(VQBaseViewController *screen, qint64 count);
// What the cart button reads as with that count: "购物车，3件", or "购物车".
QString cartButtonName(qint64 count);
// Tells a reader the quantity after ＋ or － and the total it makes ("数量 2，合计: ¥2,560").
void tellQuantity(qint64 quantity, const QString &total);
// The standard check of a reply on a mall screen, whose requests go out side by side: the
// loading display comes down, but a tip another reply showed keeps its time.
bool checkReply(const QJsonObject &reply, VQBaseViewController *screen);
// The cart list's answer: when it passes the standard check, its total of rows becomes count
// and shows on the badge.
void takeCartCount(VQBaseViewController *screen, const QJsonObject &reply, qint64 &count);

// A plain-text label of px pixels in color, as the mall's forms and rows write their lines.
QLabel *label(QWidget *parent, const char *objectName, const QString &text, int px, const QColor &color);

// Two columns of ((W - 30) / 2) x 200 items, 10 points around and between them.
void setUpGrid(platform::CollectionView *grid);
// The grid's cell for the product record of an item; a tap on its pictures selects the item
// as a tap on the rest of the cell does.
QWidget *commodityCell(platform::CollectionView *grid, int item, const QJsonObject &record);

void pushProductDetails(platform::ViewController *screen, const QJsonObject &record, bool isTavon);
void pushShoppingCart(platform::ViewController *screen);

} // namespace VQMallKit
