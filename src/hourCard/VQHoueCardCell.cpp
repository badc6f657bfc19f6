/*
 * Builds one hour-card widget. The constructor lays out a card's fixed rows inside a frame set 10
 * in from the screen edges, and initCell fills them from dataDic and stretches the card to the
 * description's height. The buy button reports its indexPath to the weak delegate.
 */
#include "VQHoueCardCell.h"

#include "ProductRecord.h"
#include "VQLegCardViews.h"
#include "Window.h"

#include <QFontMetrics>

namespace {
using namespace VQLegCardViews;
constexpr int kCardWidth = platform::Window::kWidth - 20;
} // namespace

VQHoueCardCell::VQHoueCardCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQHoueCardCell"));
    // 86 is the row height of a card without a description.
    resize(platform::Window::kWidth, 86);

    superBackgroundView = new QWidget(this);
    superBackgroundView->setObjectName(QStringLiteral("superBackgroundView"));
    superBackgroundView->setGeometry(10, 5, kCardWidth, 71);
    frame(superBackgroundView);
    QWidget *card = superBackgroundView;

    // The title stops 112 before the card's right edge, leaving room for the 82-wide buy button,
    // which ends 10 in from that edge.
    sTitleLabel = label(card, "sTitleLabel", QRect(10, 8, kCardWidth - 112, 24), 16, QColor(34, 34, 34), true);
    buyButton = new QPushButton(QStringLiteral("购买咨询"), card);
    buyButton->setObjectName(QStringLiteral("buyButton"));
    buyButton->setGeometry(kCardWidth - 92, 8, 82, 28);
    styleButton(buyButton, false);
    connect(buyButton, &QPushButton::clicked, this, [this] { tapBuyButton(); });

    const QColor grey(136, 136, 136);
    auto *hoursCaption = label(card, "hoursCaption", QRect(10, 38, 0, 20), 13, grey);
    hoursCaption->setText(QStringLiteral("飞行小时："));
    // As wide as the caption's text in its font (a fixed width cut it to "飞行小…"); the count
    // follows it and ends where it always did, before the price.
    hoursCaption->resize(QFontMetrics(hoursCaption->font()).horizontalAdvance(hoursCaption->text()), 20);
    const int countLeft = hoursCaption->geometry().right() + 1;
    // The count ends at x 144, 6 before the price caption at 150.
    timeDurationLabel = label(card, "timeDurationLabel", QRect(countLeft, 38, 144 - countLeft, 20), 13, QColor(51, 51, 51));
    auto *priceCaption = label(card, "priceCaption", QRect(150, 38, 40, 20), 13, grey);
    priceCaption->setText(QStringLiteral("价格："));
    // The price runs from 190 to 10 before the card's right edge.
    priceLabel = label(card, "priceLabel", QRect(190, 36, kCardWidth - 200, 24), 16, accent(), true);

    auto *separator = new QWidget(card);
    separator->setObjectName(QStringLiteral("cardSeparator"));
    separator->setGeometry(10, kDescriptionTop - 4, kCardWidth - 20, 1);
    separator->setStyleSheet(QStringLiteral("background:rgb(238,239,240);"));

    indicateLabel = new VQProductDescriptionView(card);
    indicateLabel->setObjectName(QStringLiteral("indicateLabel"));
    indicateLabel->setGeometry(10, kDescriptionTop, ProductRecord::descriptionWidth(), 0);
}

void VQHoueCardCell::initCell()
{
    sTitleLabel->setText(ProductRecord::text(dataDic, "name"));
    timeDurationLabel->setText(ProductRecord::text(dataDic, "hourCount"));
    priceLabel->setText(ProductRecord::text(dataDic, "basicPriceUnitCode") + ProductRecord::text(dataDic, "basicPrice"));

    const int h = ProductRecord::longDescHeight(dataDic);
    indicateLabel->setServerHtml(ProductRecord::hasLongDesc(dataDic) ? ProductRecord::longDesc(dataDic) : QString(),
                                 ProductRecord::descriptionWidth());
    indicateLabel->setGeometry(indicateLabel->x(), indicateLabel->y(), ProductRecord::descriptionWidth(), h);
    // The card's height is 66 + h + 5, so with no description it is 71, the constructor's height;
    // placed at y 5, the card ends at h + 76, 10 above the row height h + 86.
    superBackgroundView->resize(kCardWidth, indicateLabel->y() + h + 5);
}

void VQHoueCardCell::tapBuyButton()
{
    // A delegate that is gone reads as null, and then the tap does nothing.
    if (VQHourCardDelegate *d = delegate())
        d->didTapBuyButtonWithIndexPath(indexPath);
}
