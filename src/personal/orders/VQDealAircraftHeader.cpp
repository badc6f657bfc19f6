/*
 * Builds an aircraft header: a picture area W − 20 wide and 31/40 of that high, six captioned
 * facts from the record below it in two columns of three rows, and a carousel cycling the record's
 * pictures in the picture area. heightFor returns the fixed total, picture plus 75 points for the
 * facts and margins, so a caller can size the slot before building the header.
 */
#include "VQDealAircraftHeader.h"

#include "EmptyLegRecord.h"
#include "JsonText.h"
#include "Window.h"

#include <QJsonArray>

namespace {
constexpr int kW = platform::Window::kWidth;
// The multiply comes before the divide; e.g. a width of 375 gives 355 × 31 / 40 = 11005 / 40,
// truncated to 275.
constexpr int kPicture = (kW - 20) * 31 / 40;

QString fact(const QJsonObject &r, const char *caption, const char *key)
{
    const QJsonValue v = r.value(QLatin1String(key));
    // An array or object value shows only its caption, as it has no single line of text.
    return QString::fromUtf8(caption) + (v.isArray() || v.isObject() ? QString() : displayText(v));
}
} // namespace

int VQDealAircraftHeader::heightFor()
{
    return kPicture + 75;
}

VQDealAircraftHeader::VQDealAircraftHeader(const QJsonObject &record, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQDealAircraftHeader"));
    resize(kW, heightFor());
    pictureView = new QLabel(this);
    pictureView->setObjectName(QStringLiteral("pictureView"));
    pictureView->setGeometry(10, 5, kW - 20, kPicture);
    pictureView->setAlignment(Qt::AlignCenter);
    pictureView->setStyleSheet(QStringLiteral("background:rgb(238,239,240);"));

    const QStringList facts = {
        fact(record, "机型: ", "planeMdl"),          fact(record, "出厂日期: ", "productionDate"),
        fact(record, "注册号: ", "regNum"),          fact(record, "序列号: ", "serialNum"),
        fact(record, "飞行时间: ", "flightHours"),   fact(record, "起降次数: ", "takeOffDestCount"),
    };
    const int colWidth = (kW - 20) / 2;
    for (int i = 0; i < facts.size(); ++i) {
        auto *l = new QLabel(facts.at(i), this);
        l->setObjectName(QStringLiteral("fact%1").arg(i));
        l->setTextFormat(Qt::PlainText);
        QFont f = l->font();
        f.setPixelSize(13);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color:rgb(51,51,51);"));
        // Fact i goes to column i % 2 and row i / 2, rows 21 points apart from 6 below the
        // picture; e.g. fact 3 (serial number) sits in the right column at y = picture height +
        // 32.
        l->setGeometry(10 + (i % 2) * colWidth, 5 + kPicture + 6 + (i / 2) * 21, colWidth - 4, 20);
        // A long value is shortened rather than run into its neighbour.
        l->setText(l->fontMetrics().elidedText(facts.at(i), Qt::ElideRight, l->width()));
    }
    // Anything but an array of addresses is no pictures; only http(s) addresses load.
    m_carousel = new VQPictureCarousel(pictureView, EmptyLeg::pictures(record), QStringLiteral("LOGO-new-43.png"),
                                       &EmptyLeg::pictureUrl);
}
