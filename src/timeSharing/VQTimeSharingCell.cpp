/*
 * Builds a product card as a framed panel inset from a window-wide row, holding name, yearly fee,
 * a separator, an HTML description view and a buy button. The constructor fixes every position.
 * initCell, run after setDataDic, fills the texts, sizes the description to the record, then moves
 * the button and resizes the panel to fit. A tap on the button goes to the delegate with the
 * cell's indexPath.
 */
#include "VQTimeSharingCell.h"

#include "ProductRecord.h"
#include "VQLegCardViews.h"
#include "Window.h"

namespace {
using namespace VQLegCardViews;
// The panel is inset 10 px on each side: 375 - 20 = 355 px wide.
constexpr int kCardWidth = platform::Window::kWidth - 20;
} // namespace

VQTimeSharingCell::VQTimeSharingCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQTimeSharingCell"));
    resize(platform::Window::kWidth, 120);

    superBackgroundView = new QWidget(this);
    superBackgroundView->setObjectName(QStringLiteral("superBackgroundView"));
    superBackgroundView->setGeometry(10, 5, kCardWidth, 110);
    frame(superBackgroundView);
    QWidget *card = superBackgroundView;

    tNameLabel = label(card, "tNameLabel", QRect(10, 6, kCardWidth - 20, 24), 16, QColor(34, 34, 34), true);
    auto *feeCaption = label(card, "feeCaption", QRect(10, 30, 40, 20), 13, QColor(136, 136, 136));
    feeCaption->setText(QStringLiteral("年费："));
    priceLabel = label(card, "priceLabel", QRect(50, 29, kCardWidth - 60, 22), 15, accent(), true);

    auto *separator = new QWidget(card);
    separator->setObjectName(QStringLiteral("cardSeparator"));
    // The separator sits 3 px above the description, at y = 52.
    separator->setGeometry(10, kDescriptionTop - 3, kCardWidth - 20, 1);
    separator->setStyleSheet(QStringLiteral("background:rgb(238,239,240);"));

    longDescLabel = new VQProductDescriptionView(card);
    longDescLabel->setObjectName(QStringLiteral("longDescLabel"));
    // Height 0 until initCell knows how tall the record's description is.
    longDescLabel->setGeometry(10, kDescriptionTop, ProductRecord::descriptionWidth(), 0);

    buyButton = new QPushButton(QStringLiteral("购买咨询"), card);
    buyButton->setObjectName(QStringLiteral("buyButton"));
    buyButton->setGeometry(10, kDescriptionTop + 5, kCardWidth - 20, 44);
    styleButton(buyButton, false);
    connect(buyButton, &QPushButton::clicked, this, [this] { tapBuyButton(); });
}

void VQTimeSharingCell::initCell()
{
    tNameLabel->setText(ProductRecord::text(dataDic, "name"));
    priceLabel->setText(ProductRecord::text(dataDic, "yearFee"));

    const int h = ProductRecord::longDescHeight(dataDic);
    longDescLabel->setServerHtml(ProductRecord::hasLongDesc(dataDic) ? ProductRecord::longDesc(dataDic) : QString(),
                                 ProductRecord::descriptionWidth());
    longDescLabel->setGeometry(longDescLabel->x(), longDescLabel->y(), ProductRecord::descriptionWidth(), h);
    // The button follows the description, 5 px below it.
    buyButton->move(10, kDescriptionTop + h + 5);
    // The panel is 55 px of name and fee rows plus the description height h plus a 6 px margin,
    // and 5 + 44 px more with the button; for h = 100 that gives 161 hidden and 210 shown.
    superBackgroundView->resize(kCardWidth, buyButton->isHidden() ? h + 55 + 6 : h + 55 + 5 + 44 + 6);
}

void VQTimeSharingCell::tapBuyButton()
{
    // When delegate() returns null the tap is dropped.
    if (VQTimeSharingCellDelegate *d = delegate())
        d->TimeSharingDidTapBuyButtonWithIndexPath(indexPath);
}
