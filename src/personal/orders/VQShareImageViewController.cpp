/*
 * Builds a share card for one special-price leg and sends it as a picture. A custom-painted
 * backdrop draws the brand band, banner and ticket. viewDidLoad lays seven plain-text labels over
 * it at fixed positions and fills them once from cardLines(dataDictionary). The right button grabs
 * the whole screen as an image and hands it to VQShareSending with shareType. For that reason,
 * dataDictionary and shareType must be set before viewDidLoad runs and before the button is
 * tapped.
 */
#include "VQShareImageViewController.h"

#include "Images.h"
#include "JsonText.h"
#include "VQShareSending.h"
#include "Window.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// The fixed window width drives the card, label and font geometry on this screen.
constexpr int kW = platform::Window::kWidth;

// Turns a Latin-1 literal into the QString key that QJsonObject lookups need.
QString key(const char *name) { return QString::fromLatin1(name); }

// The card's backdrop: a band in the brand colour with the application's mark, and a white
// ticket below it with a perforation between its halves.
class CardBackdrop final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), QColor(120, 47, 151));
        // The ticket is inset 16 on each side and starts at y 150, below the 118-high banner that
        // ends at y 134. The height minus 180 leaves a 30-point margin at the bottom.
        const QRectF ticket(16, 150, width() - 32, height() - 180);
        QPainterPath path;
        path.addRoundedRect(ticket, 10, 10);
        p.fillPath(path, Qt::white);
        p.setPen(QPen(QColor(201, 202, 203), 1, Qt::DashLine));
        // The perforation sits 64 below the ticket top (y 214) and is inset 14 from both edges, so
        // it stays clear of the notches drawn next.
        p.drawLine(QPointF(ticket.left() + 14, ticket.top() + 64), QPointF(ticket.right() - 14, ticket.top() + 64));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 47, 151));
        // Two brand-colour circles of radius 9 are centred on the ticket's edges at the
        // perforation height. They read as notches cut into the ticket.
        p.drawEllipse(QPointF(ticket.left(), ticket.top() + 64), 9, 9);
        p.drawEllipse(QPointF(ticket.right(), ticket.top() + 64), 9, 9);
        // The banner is asked for at the same size it is drawn at, so it is not stretched.
        const QPixmap banner = platform::imageNamed(QStringLiteral("shareCardBanner"), QSize(width() - 32, 118));
        p.drawPixmap(QRect(16, 16, width() - 32, 118), banner);
    }
};
} // namespace

VQShareImageViewController::VQShareImageViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQShareImageViewController"));
}

QStringList VQShareImageViewController::cardLines(const QJsonObject &leg)
{
    const auto v = [&leg](const char *k) { return leg.value(key(k)); };
    // Only null and absent count as missing; an empty string still produces its captioned line.
    const auto shown = [](const QJsonValue &value) { return !value.isNull() && !value.isUndefined(); };
    // A later value that is null shows as nothing, not as a null marker.
    const auto t = [&v](const char *k) { return labelText(v(k)); };
    QStringList lines;
    // Each line tests only its first key. A leg without that key yields an empty string rather
    // than no entry, so the list always has seven items in label order.
    lines << (shown(v("std")) ? QStringLiteral("时间 :%1 %2-%3").arg(t("std"), t("stdTime"), t("staTime")) : QString());
    lines << (shown(v("planeMdl")) ? QStringLiteral("机型 :%1").arg(t("planeMdl")) : QString());
    lines << (shown(v("takeOffCity")) ? QStringLiteral("航程 :%1-%2").arg(t("takeOffCity"), t("destCity")) : QString());
    lines << (shown(v("totalSeatCount")) ? QStringLiteral("可售座位数 :%1座").arg(t("totalSeatCount")) : QString());
    lines << (shown(v("charterPrice"))
                  ? QStringLiteral("包机优惠价 :%1%2/整机").arg(t("charterPrice"), t("basicPriceUnitCode"))
                  : QString());
    // The description is the bare value, with no caption.
    lines << (shown(v("threeClusterDesc")) ? t("threeClusterDesc") : QString());
    lines << (shown(v("basicPrice")) ? QStringLiteral("惊喜体验价 :%1%2/座位").arg(t("basicPrice"), t("basicPriceUnitCode"))
                                     : QString());
    return lines;
}

void VQShareImageViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    m_card = new CardBackdrop(this);
    m_card->setObjectName(QStringLiteral("shareCard"));
    m_card->setGeometry(0, 0, kW, height());

    // Labels are filled only here, so later changes to dataDictionary do not show.
    const QStringList lines = cardLines(dataDictionary);
    QFont font = this->font();
    // For example, a 375-wide window gives 12 × 375 / 320 = 14.06, rounded to 14 pixels.
    font.setPixelSize(qRound(fontSizeForWidth(kW)));
    const int left = 36;
    const int width = kW - 2 * left;
    // Time and aircraft type above the perforation; the offer below it.
    const int tops[] = {168, 192, 244, 272, 300, 328, 404};
    // Heights pair index by index with tops, labels and names. The description gets 70 so it can
    // wrap; 328 + 70 = 398, which stays above the last line at 404.
    const int heights[] = {22, 22, 22, 22, 22, 70, 22};
    // Pointers to the member fields let the loop store each new label in its field.
    QLabel **labels[] = {&timeLabel, &modelPlaneLabel, &voyageLabel, &totalSeatCountLabel, &charterPriceLabel,
                         &threeClusterDescLabel, &minPaxPriceLabel};
    const char *names[] = {"timeLabel", "modelPlaneLabel", "voyageLabel", "totalSeatCountLabel", "charterPriceLabel",
                           "threeClusterDescLabel", "minPaxPriceLabel"};
    // Seven matches the four arrays and the list from cardLines. lines.value(i) would give empty
    // text if the list were shorter.
    for (int i = 0; i < 7; ++i) {
        auto *l = new QLabel(m_card);
        l->setObjectName(QString::fromLatin1(names[i]));
        // Plain text keeps server values from being read as rich text.
        l->setTextFormat(Qt::PlainText);
        l->setFont(font);
        l->setGeometry(left, tops[i], width, heights[i]);
        l->setText(lines.value(i));
        l->setStyleSheet(QStringLiteral("color:rgb(51,51,51);"));
        *labels[i] = l;
    }
    // These settings come after the loop, so they replace the shared style it applied.
    threeClusterDescLabel->setWordWrap(true);
    threeClusterDescLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    threeClusterDescLabel->setStyleSheet(QStringLiteral("color:rgb(136,136,136);"));
    for (QLabel *price : {charterPriceLabel, minPaxPriceLabel})
        price->setStyleSheet(QStringLiteral("color:rgb(120,47,151);"));

    rightButton->setEnabled(true);
    rightButton->show();
    rightButton->setIcon(platform::imageNamed(QStringLiteral("shareEnter.png")));
    rightButton->setIconSize(QSize(44, 44));
    rightButton->setAccessibleName(QStringLiteral("分享"));
}

QImage VQShareImageViewController::renderedPicture()
{
    // grab renders the whole controller widget, so everything on screen, not just the card, goes
    // into the picture.
    return grab().toImage();
}

void VQShareImageViewController::tapRightButton()
{
    // The result of sendPicture is not used here.
    VQShareSending::sendPicture(renderedPicture(), shareType);
}
