/*
 * Lays out two confirmation rows at fixed pixel positions on a 335-pixel grid. The leg row places
 * number, time, cities, airports and passenger count around a central arrow, and fills them from a
 * leg object and its index. The quote row shows an aircraft type and its price above a one-pixel
 * rule. Both of its entry points go through one fill step that sets the texts, the flag icon, the
 * price colour and the spoken name. Labels are created once in the constructors, and filling only
 * changes their content.
 */
#include "VQCharterPlaneLegView.h"

#include "Accessible.h"
#include "CharterQuote.h"
#include "Images.h"
#include "JsonText.h"
#include "VQMemberCardStyle.h"

namespace {
const QColor kPurple(120, 47, 151);
const QColor kText(51, 51, 51);
const QColor kGrey(137, 137, 137);
constexpr int kWidth = 335;

// Converts the C-string object name and passes an empty text to the shared card style, so every
// label starts blank until filled.
QLabel *label(QWidget *parent, const char *name, const QRect &geometry, int size, const QColor &color,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, bool bold = false)
{
    return VQMemberCardStyle::label(parent, QLatin1String(name), QString(), geometry, size, color, align, bold);
}
} // namespace

VQCharterPlaneLegView::VQCharterPlaneLegView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQCharterPlaneLegView"));
    legNumberLabel = label(this, "legNumberLabel", QRect(0, 4, 80, 22), 14, kPurple, Qt::AlignLeft | Qt::AlignVCenter, true);
    timeLabel = label(this, "timeLabel", QRect(90, 4, kWidth - 90, 22), 13, kGrey, Qt::AlignRight | Qt::AlignVCenter);
    staCityLabel = label(this, "staCityLabel", QRect(0, 30, 130, 28), 19, kText, Qt::AlignLeft | Qt::AlignVCenter, true);
    desCityLabel = label(this, "desCityLabel", QRect(kWidth - 130, 30, 130, 28), 19, kText,
                         Qt::AlignRight | Qt::AlignVCenter, true);
    auto *arrow = new QLabel(this);
    arrow->setPixmap(platform::imageNamed(QStringLiteral("legArrow"), QSize(44, 24)));
    // (335 - 44) / 2 = 145 centres the 44-pixel arrow between the two 130-pixel city labels, each
    // anchored to its own edge.
    arrow->setGeometry((kWidth - 44) / 2, 32, 44, 24);
    staAirportLabel = label(this, "staAirportLabel", QRect(0, 60, 140, 18), 11, kGrey);
    desAirportLabel = label(this, "desAirportLabel", QRect(kWidth - 140, 60, 140, 18), 11, kGrey,
                            Qt::AlignRight | Qt::AlignVCenter);
    // (335 - 60) / 2 = 137 centres the 60-pixel passenger count horizontally on the airports'
    // line, under the arrow.
    peopleNumLabel = label(this, "peopleNumLabel", QRect((kWidth - 60) / 2, 60, 60, 18), 12, kPurple, Qt::AlignCenter);
    pointImageView = new QLabel(this);
    pointImageView->setObjectName(QStringLiteral("pointImageView"));
    pointImageView->setPixmap(platform::imageNamed(QStringLiteral("legPoint"), QSize(12, 30)));
    // Placed at y 76 with height 24, the connector ends at y 100, the row's kHeight, so it reaches
    // the bottom edge towards the next leg.
    pointImageView->setGeometry(4, 76, 12, 24);
}

void VQCharterPlaneLegView::initViewWithDic(const QJsonObject &leg, int index)
{
    // The index is zero-based, so leg 0 is labelled 航段1.
    legNumberLabel->setText(QStringLiteral("航段%1").arg(index + 1));
    staCityLabel->setText(labelText(leg.value(QStringLiteral("staCity"))));
    desCityLabel->setText(labelText(leg.value(QStringLiteral("desCity"))));
    staAirportLabel->setText(labelText(leg.value(QStringLiteral("staAir"))));
    desAirportLabel->setText(labelText(leg.value(QStringLiteral("desAir"))));
    peopleNumLabel->setText(labelText(leg.value(QStringLiteral("peopleNum"))));
    timeLabel->setText(labelText(leg.value(QStringLiteral("staTime"))));
}

VQCharterPlaneTypePriceView::VQCharterPlaneTypePriceView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQCharterPlaneTypePriceView"));
    flagImageView = new QLabel(this);
    flagImageView->setObjectName(QStringLiteral("flagImageView"));
    flagImageView->setGeometry(0, 8, 18, 18);
    planeTypeLabel = label(this, "planeTypeLabel", QRect(26, 0, 170, kHeight), 14, kText);
    priceLabel = label(this, "priceLabel", QRect(196, 0, kWidth - 196, kHeight), 15, kPurple,
                       Qt::AlignRight | Qt::AlignVCenter, true);
    legPriceView = new QWidget(this);
    legPriceView->setObjectName(QStringLiteral("legPriceView"));
    // kHeight - 1 puts the grey rule on the last pixel line of the 35-pixel row, drawing a divider
    // under each quote.
    legPriceView->setGeometry(0, kHeight - 1, kWidth, 1);
    legPriceView->setAutoFillBackground(true);
    QPalette pal = legPriceView->palette();
    pal.setColor(QPalette::Window, QColor(232, 233, 235));
    legPriceView->setPalette(pal);
    // A quote is heard before 提交订单 commits to it.
    platform::readAtTab(this);
}

void VQCharterPlaneTypePriceView::fill(const QJsonObject &record, bool flag)
{
    // dic keeps the last record filled, whether it was a quote or an aircraft type.
    dic = record;
    flagImageView->setPixmap(platform::imageNamed(flag ? QStringLiteral("quoteFlagOn") : QStringLiteral("quoteFlag"),
                                                  QSize(18, 18)));
    planeTypeLabel->setText(labelText(record.value(QStringLiteral("salesPlaneMdlName"))));
    priceLabel->setText(CharterQuote::priceText(record));
    // The spoken name is built from the label texts after they are set, so it always matches what
    // is displayed.
    setAccessibleName(platform::spokenText({planeTypeLabel->text(), priceLabel->text()}));
    const bool quoted = CharterQuote::hasQuote(record);
    QPalette pal = priceLabel->palette();
    // A record without a quote keeps its price text but turns it grey instead of purple.
    pal.setColor(QPalette::WindowText, quoted ? kPurple : kGrey);
    priceLabel->setPalette(pal);
}

void VQCharterPlaneTypePriceView::initViewWithDataDic(const QJsonObject &quote, bool flag)
{
    fill(quote, flag);
}

// Both entry points share fill; only CharterQuote's reading of the record tells a quote from a
// bare type.
void VQCharterPlaneTypePriceView::initViewWithDic(const QJsonObject &planeType, bool flag)
{
    fill(planeType, flag);
}
