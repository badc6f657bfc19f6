/*
 * Builds one leg row of a charter order: a 60-point top line with departure city, destination city
 * and date, and an 80-point detail panel below it with airports, countries, departure and
 * passenger count. initCellWith fills every label from the leg object, shows either the detail
 * panel or the bottom separator, and picks the button's icon and spoken name for that state. The
 * cell never changes its own height; a tap on the detail button hands a signed height change and
 * the stored indexPath to the delegate, leaving the relayout to it.
 */
#include "VQBaojiOrderLegViewCell.h"

#include "Images.h"
#include "JsonText.h"
#include "Palette.h"
#include "VQMemberCardStyle.h"
#include "Window.h"

namespace {
constexpr int kW = platform::Window::kWidth;

QLabel *legLabel(QWidget *parent, const char *name, const QRect &r, int px, const QColor &c,
                 Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter)
{
    return VQMemberCardStyle::label(parent, QLatin1String(name), QString(), r, px, c, a);
}

// Every leg field goes through this helper, so all labels share the same displayText conversion of
// the looked-up value.
QString text(const QJsonObject &r, const char *key)
{
    return displayText(r.value(QLatin1String(key)));
}
} // namespace

VQBaojiOrderLegViewCell::VQBaojiOrderLegViewCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQBaojiOrderLegViewCell"));
    platform::fillBackground(this, Qt::white);
    const QColor dark(51, 51, 51);
    const QColor mid(102, 102, 102);
    // The row is laid 5 points left of the leg box; the content starts inside it.
    staCityLabel = legLabel(this, "staCityLabel", QRect(25, 8, 110, 24), 17, dark);
    auto *plane = legLabel(this, "routeMark", QRect(135, 8, 60, 24), 16, QColor(120, 47, 151), Qt::AlignCenter);
    plane->setText(QStringLiteral("✈"));
    desCityLabel = legLabel(this, "desCityLabel", QRect(195, 8, 110, 24), 17, dark);
    staTimeLabel = legLabel(this, "staTimeLabel", QRect(25, 34, 200, 18), 12, mid);

    detailButton = new QPushButton(this);
    detailButton->setObjectName(QStringLiteral("detailButton"));
    detailButton->setGeometry(kW - 60, 10, 40, 40);
    detailButton->setFlat(true);
    detailButton->setIconSize(QSize(20, 20));
    detailButton->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    connect(detailButton, &QPushButton::clicked, this, [this] { tapDetailButton(); });

    detailView = new QWidget(this);
    detailView->setObjectName(QStringLiteral("detailView"));
    // The panel lies from y 60 to y 140, inset 5 on each side, so the row needs kCollapsedHeight +
    // kDetailHeight = 140 points to show it in full.
    detailView->setGeometry(5, kCollapsedHeight, kW - 10, kDetailHeight);
    platform::fillBackground(detailView, QColor(248, 246, 250));
    staAirportLabel = legLabel(detailView, "staAirportLabel", QRect(20, 0, kW - 50, 20), 12, mid);
    desAirportLabel = legLabel(detailView, "desAirportLabel", QRect(20, 20, kW - 50, 20), 12, mid);
    stdaTimeLabel = legLabel(detailView, "stdaTimeLabel", QRect(20, 40, kW - 50, 20), 12, mid);
    staNumLabel = legLabel(detailView, "staNumLabel", QRect(20, 60, kW - 50, 20), 12, mid);

    lineView = new QWidget(this);
    lineView->setObjectName(QStringLiteral("lineView"));
    // The separator sits on the last pixel row of the collapsed part (y 59); it is hidden while
    // expanded, so the grey line never crosses the detail panel.
    lineView->setGeometry(15, kCollapsedHeight - 1, kW - 30, 1);
    platform::fillBackground(lineView, QColor(221, 222, 224));
}

void VQBaojiOrderLegViewCell::initCellWith(const QJsonObject &leg, bool expanded)
{
    staCityLabel->setText(text(leg, "takeOffCity"));
    desCityLabel->setText(text(leg, "destCity"));
    staTimeLabel->setText(text(leg, "takeOffDate"));
    staAirportLabel->setText(
        QStringLiteral("始发城市：%1 %2 %3").arg(text(leg, "takeOffCity"), text(leg, "takeOffApt"), text(leg, "takeOffCountry")));
    desAirportLabel->setText(
        QStringLiteral("到达城市：%1 %2 %3").arg(text(leg, "destCity"), text(leg, "destApt"), text(leg, "destCountry")));
    stdaTimeLabel->setText(QStringLiteral("出发时间：%1").arg(text(leg, "takeOffDate")));
    staNumLabel->setText(QStringLiteral("乘坐人数：%1人").arg(text(leg, "passengerCount")));
    // Visibility is set on every fill, so a reused cell can go from either state to the other.
    detailView->setVisible(expanded);
    lineView->setVisible(!expanded);
    detailButton->setIcon(platform::imageNamed(expanded ? QStringLiteral("legDetailClose") : QStringLiteral("legDetailOpen"),
                                               QSize(20, 20)));
    detailButton->setAccessibleName(expanded ? QStringLiteral("收起航段详情") : QStringLiteral("展开航段详情"));
}

void VQBaojiOrderLegViewCell::tapDetailButton()
{
    // Sends +80 when isAddHeight is true and -80 otherwise; the cell keeps no expanded state of
    // its own, so the owner must keep isAddHeight in step with what it passed to initCellWith.
    // With no delegate set the tap does nothing.
    if (m_delegate)
        m_delegate->didChangeTheCellHeight(isAddHeight ? double(kDetailHeight) : -double(kDetailHeight), indexPath);
}
