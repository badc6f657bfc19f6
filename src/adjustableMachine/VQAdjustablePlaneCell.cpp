#include "VQAdjustablePlaneCell.h"

#include "EmptyLegRecord.h"
#include "ImageLoader.h"
#include "Images.h"
#include "JsonText.h"
#include "VQLegCardViews.h"
#include "Window.h"

namespace {
using namespace VQLegCardViews;

constexpr int kCardWidth = platform::Window::kWidth - 20;
constexpr int kInner = kCardWidth - 20;
// The price block sits right of the picture.
constexpr int kPictureTop = 126;
constexpr int kPriceX = 150;
constexpr int kPriceWidth = kCardWidth - kPriceX - 10;
const QRect kUpperLine(kPriceX, kPictureTop, kPriceWidth, 22);
const QRect kLowerLine(kPriceX, kPictureTop + 22, kPriceWidth, 20);
const QRect kDescription(kPriceX, kPictureTop + 44, kPriceWidth, 50);

QString key(const char *name) { return QString::fromLatin1(name); }

// The no-picture placeholder at the card's picture size, scaled once for every card.
QPixmap placeholder(const QSize &size)
{
    static QPixmap scaled;
    if (scaled.size() != size)
        scaled = platform::imageNamed(QStringLiteral("noImage.png"), size)
                     .scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return scaled;
}
} // namespace

QRect VQAdjustablePlaneCell::descriptionFrame() { return kDescription; }

VQAdjustablePlaneCell::VQAdjustablePlaneCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQAdjustablePlaneCell"));
    resize(platform::Window::kWidth, kRowHeight);

    superBackView = new QWidget(this);
    superBackView->setObjectName(QStringLiteral("superBackView"));
    superBackView->setGeometry(10, 6, kCardWidth, kRowHeight - 12);
    frame(superBackView);

    QWidget *card = superBackView;
    const QColor grey(136, 136, 136);
    timeLabel = label(card, "timeLabel", QRect(10, 8, 160, 20), 13, grey);
    planeTypeLabel = label(card, "planeTypeLabel", QRect(kCardWidth - 190, 8, 180, 20), 13, grey, false,
                           Qt::AlignRight | Qt::AlignVCenter);
    const Route r = route(card, 10, 32, kInner,
                          {QStringLiteral("starTimeLabel"), QStringLiteral("desTimeLabel"), QStringLiteral("starCityLabel"),
                           QStringLiteral("desCityLabel"), QStringLiteral("StarAirportLabel"),
                           QStringLiteral("desAirportLabel"), QStringLiteral("starContryLabel"),
                           QStringLiteral("desContryLabel"), QStringLiteral("durationLabel")});
    starTimeLabel = r.startTime;
    desTimeLabel = r.desTime;
    starCityLabel = r.startCity;
    desCityLabel = r.desCity;
    StarAirportLabel = r.startAirport;
    desAirportLabel = r.desAirport;
    starContryLabel = r.startCountry;
    desContryLabel = r.desCountry;
    durationLabel = r.duration;

    planeTypeImageView = new QLabel(card);
    planeTypeImageView->setObjectName(QStringLiteral("planeTypeImageView"));
    planeTypeImageView->setGeometry(10, kPictureTop, 130, 94);
    planeTypeImageView->setAlignment(Qt::AlignCenter);

    CharterPriceLabel = label(card, "CharterPriceLabel", kUpperLine, 17, accent(), true);
    priceLabel = label(card, "priceLabel", kLowerLine, 14, accent());
    threePaxPriceLabel = new VQThreePaxPriceLabel(card, 0);
    threePaxPriceLabel->setObjectName(QStringLiteral("threePaxPriceLabel"));
    threePaxPriceLabel->setGeometry(kDescription);
    threePaxPriceLabel->setWordWrap(true);
    QFont f = threePaxPriceLabel->font();
    f.setPixelSize(12);
    threePaxPriceLabel->setFont(f);
    QPalette pal = threePaxPriceLabel->palette();
    pal.setColor(QPalette::WindowText, grey);
    threePaxPriceLabel->setPalette(pal);

    auto *separator = new QWidget(card);
    separator->setObjectName(QStringLiteral("cardSeparator"));
    separator->setGeometry(10, kPictureTop + 102, kInner, 1);
    fill(separator, QColor(238, 239, 240));

    planeSeatLabel = label(card, "planeSeatLabel", QRect(10, kPictureTop + 110, 170, 34), 12, QColor(51, 51, 51));
    planeSeatLabel->setTextFormat(Qt::RichText);
    planeSeatLabel->setWordWrap(true);

    buyButton = new QPushButton(QStringLiteral("购买座位"), card);
    buyButton->setObjectName(QStringLiteral("buyButton"));
    buyButton->setGeometry(kCardWidth - 10 - 160 - 8, kPictureTop + 110, 80, 32);
    buyAllButton = new QPushButton(QStringLiteral("购买整机"), card);
    buyAllButton->setObjectName(QStringLiteral("buyAllButton"));
    buyAllButton->setGeometry(kCardWidth - 10 - 80, kPictureTop + 110, 80, 32);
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
    starCityLabel->setText(text("takeOffCity"));
    desCityLabel->setText(text("destCity"));
    starTimeLabel->setText(text("stdTime"));
    desTimeLabel->setText(text("staTime"));
    timeLabel->setText(text("std"));
    StarAirportLabel->setText(text("takeOffApt"));
    desAirportLabel->setText(text("destApt"));
    starContryLabel->setText(text("takeOffCountry"));
    desContryLabel->setText(text("destCountry"));
    durationLabel->setText(text("flightDuration"));
    const QJsonValue model = mdic.value(key("planeMdl"));
    planeTypeLabel->setText(EmptyLeg::isNull(model) ? QString() : QStringLiteral("机型：") + displayText(model));

    threePaxPriceLabel->setVerticalAlignment(0);
    threePaxPriceLabel->setText(text("threeClusterDesc"));

    const EmptyLeg::PriceLines lines = EmptyLeg::priceLines(mdic);
    CharterPriceLabel->setText(lines.upper);
    priceLabel->setText(lines.lower);
    const QRect upper = CharterPriceLabel->geometry();
    QRect desc = kDescription;
    switch (EmptyLeg::priceCase(mdic)) {
    case EmptyLeg::PriceCase::Both:
        break;
    case EmptyLeg::PriceCase::CharterOnly:
    case EmptyLeg::PriceCase::BasicOnly:
        desc = QRect(desc.x(), upper.y() + upper.height(), desc.width(), upper.height() + 20);
        break;
    case EmptyLeg::PriceCase::None:
        desc = QRect(desc.x(), upper.y(), desc.width(), upper.height() + 40);
        break;
    }
    threePaxPriceLabel->setGeometry(desc);

    planeSeatLabel->setText(EmptyLeg::seatText(mdic, true));
    const EmptyLeg::CardButtons buttons = EmptyLeg::cardButtons(mdic);
    styleButton(buyButton, !buttons.buyEnabled);
    styleButton(buyAllButton, !buttons.buyAllEnabled);

    const QJsonArray pictures = EmptyLeg::pictures(mdic);
    if (pictures.isEmpty())
        planeTypeImageView->setPixmap(placeholder(planeTypeImageView->size()));
    else
        platform::ImageLoader::instance().setImage(planeTypeImageView, EmptyLeg::pictureUrl(pictures.at(0)),
                                                   QStringLiteral("noImage.png"));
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
