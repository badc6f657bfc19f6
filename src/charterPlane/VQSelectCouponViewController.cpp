/*
 * Lets the member tick at most one of the coupon records the opener put in yuanDataArray, and
 * reports that record, or none, on confirm. viewDidLoad builds the table and the confirm button,
 * copies the records into dataArray and finds the ticked row from selectDicId. Each cell tap then
 * moves index and reloads the table, so every cell is built again with its tick. tapEnterButton
 * reads index, tells the delegate and pops the screen.
 */
#include "VQSelectCouponViewController.h"

#include "JsonText.h"
#include "NavigationController.h"
#include "VQFramedStyle.h"

#include <limits>

namespace {
constexpr int kButtonHeight = 44;
constexpr int kButtonMargin = 15;
} // namespace

VQSelectCouponViewController::VQSelectCouponViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQSelectCouponViewController"));
}

// The chooser never becomes the client's delegate, so it has nothing to let go of.
VQSelectCouponViewController::~VQSelectCouponViewController() = default;

void VQSelectCouponViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();

    tableView = new platform::TableView(platform::TableView::Plain, this);
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->setBackgroundColor(backgroundColor());
    tableView->setSeparatorsVisible(false);
    tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // a phone list scrolls by dragging
    tableView->setSource(this);

    enterButton = new QPushButton(QStringLiteral("确定"), this);
    enterButton->setObjectName(QStringLiteral("enterButton"));
    VQFramedStyle::applyButton(enterButton);
    connect(enterButton, &QPushButton::clicked, this, [this] { tapEnterButton(); });
    layoutViews();

    // The opener's fields have to be set before viewDidLoad, since this is the only place either
    // of them is read.
    dataArray = yuanDataArray;
    index = -1;
    // Ids compare as numbers: the server may send one as 7 and the other as 7.0 or "7".
    constexpr qint64 none = std::numeric_limits<qint64>::min();
    // The sentinel stands for no usable id. The loop does not stop at a match, so when ids repeat,
    // the last matching row is the one ticked.
    if (const qint64 chosen = jsonInt(selectDicId, none); chosen != none) {
        for (int i = 0; i < dataArray.size(); ++i) {
            if (jsonInt(dataArray.at(i).toObject().value(QStringLiteral("id")), none) == chosen)
                index = i;
        }
    }
    tableView->reloadData();
}

void VQSelectCouponViewController::resizeEvent(QResizeEvent *event)
{
    VQBaseViewController::resizeEvent(event);
    layoutViews();
}

void VQSelectCouponViewController::layoutViews()
{
    if (!tableView)
        return;
    // A 44-point button with 15 above and below makes the table end 74 above the bottom and the
    // button start 59 above it.
    const int bottom = kButtonHeight + 2 * kButtonMargin;
    tableView->setGeometry(0, 0, width(), height() - bottom);
    enterButton->setGeometry(25, height() - bottom + kButtonMargin, width() - 50, kButtonHeight);
}

QWidget *VQSelectCouponViewController::cellForRow(platform::TableView *, const platform::IndexPath &ip)
{
    // Each row gets a fresh cell, with its tick and index path set every time, so a reload shows
    // where the tick has moved.
    auto *cell = new VQSelectCouponCell;
    cell->setHighlighted(ip.row == index);
    cell->initViewWith(dataArray.at(ip.row).toObject());
    cell->setDelegate(this);
    cell->indexPath = ip;
    return cell;
}

void VQSelectCouponViewController::didTapCellWith(const platform::IndexPath &indexPath)
{
    // Tapping the ticked row clears it. With index 2, tapping row 2 gives -1 and tapping row 0
    // gives 0.
    index = indexPath.row == index ? -1 : indexPath.row;
    tableView->reloadData();
}

void VQSelectCouponViewController::tapEnterButton()
{
    if (auto *d = m_delegate.get()) {
        if (index >= 0 && index < dataArray.size())
            d->didSelectedCouponWithCouponId(dataArray.at(index).toObject());
        else
            d->didSelectedCouponWithCouponId(std::nullopt);
    }
    if (auto *nav = navigationController())
        nav->popViewController(true);
}
