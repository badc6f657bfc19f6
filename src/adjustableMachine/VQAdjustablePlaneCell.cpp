#include "VQAdjustablePlaneCell.h"

#include "EmptyLegRecord.h"
#include "ImageLoader.h"
#include "Images.h"
#include "JsonText.h"
#include "VQLegCardViews.h"
#include "Window.h"

#include <QPainter>

#include <array>

namespace {
using namespace VQLegCardViews;

constexpr int kCardWidth = platform::Window::kWidth - 20;
constexpr int kInner = kCardWidth - 20;
const QPoint kCardOrigin(10, 6);
// The price block sits right of the picture.
constexpr int kPictureTop = 126;
constexpr int kPriceX = 150;
constexpr int kPriceWidth = kCardWidth - kPriceX - 10;
const QRect kUpperLine(kPriceX, kPictureTop, kPriceWidth, 22);
const QRect kLowerLine(kPriceX, kPictureTop + 22, kPriceWidth, 20);
const QRect kDescription(kPriceX, kPictureTop + 44, kPriceWidth, 50);
const QRect kSeats(10, kPictureTop + 110, 170, 34);
const QColor kGrey(136, 136, 136);
const QColor kSeatColour(51, 51, 51);

QString key(const char *name) { return QString::fromLatin1(name); }

// How each text of the card looks and where it goes when both prices show.
const std::array<TextStyle, VQAdjustablePlaneCell::TextCount> &styles()
{
    static const std::array<TextStyle, VQAdjustablePlaneCell::TextCount> table = [] {
        std::array<TextStyle, VQAdjustablePlaneCell::TextCount> t{};
        using C = VQAdjustablePlaneCell;
        t[C::Date] = {QRect(10, 8, 160, 20), 13, kGrey};
        t[C::PlaneType] = {QRect(kCardWidth - 190, 8, 180, 20), 13, kGrey, false, Qt::AlignRight | Qt::AlignVCenter};
        const RouteFrames route = routeFrames(10, 32, kInner);
        for (int i = 0; i < 9; ++i)
            t[C::StartTime + i] = route.text[i];
        t[C::UpperPrice] = {kUpperLine, 17, accent(), true};
        t[C::LowerPrice] = {kLowerLine, 14, accent()};
        t[C::Description] = {kDescription, 12, kGrey, false, Qt::AlignLeft | Qt::AlignTop};
        t[C::Seats] = {kSeats, 12, kSeatColour};
        return t;
    }();
    return table;
}

const QRect &routeLine()
{
    static const QRect line = routeFrames(10, 32, kInner).line;
    return line;
}

// The no-picture placeholder at the card's picture size, scaled once for every card.
QPixmap placeholder(const QSize &size)
{
    static QSize scaledFor;
    static QPixmap scaled;
    if (scaledFor != size) {
        scaled = platform::imageNamed(QStringLiteral("noImage.png"), size)
                     .scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        scaledFor = size;
    }
    return scaled;
}

// What every card draws the same: the frame, the route line and the separator, drawn once.
const QPixmap &cardBackground(qreal dpr)
{
    static QPixmap background;
    if (background.isNull() || background.devicePixelRatio() != dpr) {
        background = QPixmap(QSize(kCardWidth, VQAdjustablePlaneCell::kRowHeight - 12) * dpr);
        background.setDevicePixelRatio(dpr);
        background.fill(Qt::transparent);
        QPainter p(&background);
        paintFrame(p, QRectF(0, 0, kCardWidth, VQAdjustablePlaneCell::kRowHeight - 12));
        paintRouteLine(p, routeLine());
        p.fillRect(QRect(10, kPictureTop + 102, kInner, 1), QColor(238, 239, 240));
    }
    return background;
}
} // namespace

QRect VQAdjustablePlaneCell::descriptionFrame() { return kDescription; }

QPoint VQAdjustablePlaneCell::cardOrigin() { return kCardOrigin; }

VQAdjustablePlaneCell::VQAdjustablePlaneCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQAdjustablePlaneCell"));
    resize(platform::Window::kWidth, kRowHeight);
    for (int i = 0; i < TextCount; ++i)
        m_frames[i] = styles()[i].frame;

    planeTypeImageView = new QLabel(this);
    planeTypeImageView->setObjectName(QStringLiteral("planeTypeImageView"));
    planeTypeImageView->setGeometry(QRect(kCardOrigin + QPoint(10, kPictureTop), QSize(130, 94)));
    planeTypeImageView->setAlignment(Qt::AlignCenter);

    buyButton = new QPushButton(QStringLiteral("购买座位"), this);
    buyButton->setObjectName(QStringLiteral("buyButton"));
    buyButton->setGeometry(QRect(kCardOrigin + QPoint(kCardWidth - 10 - 160 - 8, kPictureTop + 110), QSize(80, 32)));
    buyAllButton = new QPushButton(QStringLiteral("购买整机"), this);
    buyAllButton->setObjectName(QStringLiteral("buyAllButton"));
    buyAllButton->setGeometry(QRect(kCardOrigin + QPoint(kCardWidth - 10 - 80, kPictureTop + 110), QSize(80, 32)));
    for (QPushButton *b : {buyButton, buyAllButton})
        b->setCursor(Qt::PointingHandCursor);
    // The initial appearance: both buttons enabled in the accent frame.
    styleButton(buyButton, false);
    styleButton(buyAllButton, false);
    connect(buyButton, &QPushButton::clicked, this, [this] { tapBuyButton(); });
    connect(buyAllButton, &QPushButton::clicked, this, [this] { tapBuyAllButton(); });
}

void VQAdjustablePlaneCell::initCell()
{
    const auto text = [this](const char *k) { return displayText(mdic.value(key(k))); };
    m_texts[StartCity] = text("takeOffCity");
    m_texts[DesCity] = text("destCity");
    m_texts[StartTime] = text("stdTime");
    m_texts[DesTime] = text("staTime");
    m_texts[Date] = text("std");
    m_texts[StartAirport] = text("takeOffApt");
    m_texts[DesAirport] = text("destApt");
    m_texts[StartCountry] = text("takeOffCountry");
    m_texts[DesCountry] = text("destCountry");
    m_texts[Duration] = text("flightDuration");
    const QJsonValue model = mdic.value(key("planeMdl"));
    m_texts[PlaneType] = EmptyLeg::isNull(model) ? QString() : QStringLiteral("机型：") + displayText(model);
    m_texts[Description] = text("threeClusterDesc");

    const EmptyLeg::PriceLines lines = EmptyLeg::priceLines(mdic);
    m_texts[UpperPrice] = lines.upper;
    m_texts[LowerPrice] = lines.lower;
    // With one price line or none, the description moves up into the free room.
    QRect desc = kDescription;
    switch (EmptyLeg::priceCase(mdic)) {
    case EmptyLeg::PriceCase::Both:
        break;
    case EmptyLeg::PriceCase::CharterOnly:
    case EmptyLeg::PriceCase::BasicOnly:
        desc = QRect(desc.x(), kUpperLine.y() + kUpperLine.height(), desc.width(), kUpperLine.height() + 20);
        break;
    case EmptyLeg::PriceCase::None:
        desc = QRect(desc.x(), kUpperLine.y(), desc.width(), kUpperLine.height() + 40);
        break;
    }
    m_frames[Description] = desc;

    m_texts[Seats] = EmptyLeg::seatText(mdic, true);
    m_preparedValid = false;
    const EmptyLeg::CardButtons buttons = EmptyLeg::cardButtons(mdic);
    styleButton(buyButton, !buttons.buyEnabled);
    styleButton(buyAllButton, !buttons.buyAllEnabled);

    // The placeholder until the picture comes; a reused card drops any answer still coming
    // for its earlier record.
    planeTypeImageView->setPixmap(placeholder(planeTypeImageView->size()));
    const int load = ++m_load;
    const QJsonArray pictures = EmptyLeg::pictures(mdic);
    if (!pictures.isEmpty()) {
        platform::ImageLoader::instance().load(EmptyLeg::pictureUrl(pictures.at(0)), planeTypeImageView,
                                               [this, load](const QImage &image, bool ok) {
                                                   if (ok && load == m_load)
                                                       planeTypeImageView->setPixmap(QPixmap::fromImage(image).scaled(
                                                           planeTypeImageView->size(), Qt::KeepAspectRatioByExpanding,
                                                           Qt::SmoothTransformation));
                                               });
    }
    update();
}

void VQAdjustablePlaneCell::prepareTexts()
{
    // Laid out once per record; every later paint of the card only draws the glyphs.
    for (int i = 0; i < TextCount; ++i) {
        Prepared &prepared = m_prepared[i];
        const TextStyle &style = styles()[i];
        prepared.font = style.font(font());
        prepared.text = QStaticText(m_texts[i]);
        prepared.text.setPerformanceHint(QStaticText::AggressiveCaching);
        if (i == Description || i == Seats) {
            prepared.text.setTextFormat(i == Seats ? Qt::RichText : Qt::PlainText);
            prepared.text.setTextWidth(m_frames[i].width());
        } else {
            prepared.text.setTextFormat(Qt::PlainText);
        }
        prepared.text.prepare(QTransform(), prepared.font);
        // Placed in its frame as a label would place it; what does not fit is cut at the frame.
        const QSizeF size = prepared.text.size();
        const QRect frame = m_frames[i];
        const Qt::Alignment align = style.alignment;
        qreal x = frame.x();
        if (align & Qt::AlignRight)
            x = frame.right() + 1 - size.width();
        else if (align & Qt::AlignHCenter)
            x = frame.x() + (frame.width() - size.width()) / 2;
        qreal y = frame.y();
        if (align & Qt::AlignVCenter)
            y = frame.y() + (frame.height() - size.height()) / 2;
        prepared.at = QPointF(x, y);
        prepared.clipped = size.width() > frame.width() || size.height() > frame.height();
    }
    m_preparedValid = true;
}

void VQAdjustablePlaneCell::paintEvent(QPaintEvent *)
{
    if (!m_preparedValid)
        prepareTexts();
    QPainter p(this);
    p.translate(kCardOrigin);
    p.drawPixmap(0, 0, cardBackground(devicePixelRatioF()));
    for (int i = 0; i < TextCount; ++i) {
        const Prepared &prepared = m_prepared[i];
        if (m_texts[i].isEmpty())
            continue;
        p.setFont(prepared.font);
        p.setPen(styles()[i].colour);
        if (prepared.clipped) {
            p.save();
            p.setClipRect(m_frames[i]);
            p.drawStaticText(prepared.at, prepared.text);
            p.restore();
        } else {
            p.drawStaticText(prepared.at, prepared.text);
        }
    }
}

void VQAdjustablePlaneCell::tapBuyButton()
{
    if (VQHourCardDelegate *d = delegate())
        d->didTapBuyButtonWithIndexPath(indexPath);
}

void VQAdjustablePlaneCell::tapBuyAllButton()
{
    if (VQHourCardDelegate *d = delegate())
        d->didTapBuyAllButtonWithIndexPath(indexPath);
}
