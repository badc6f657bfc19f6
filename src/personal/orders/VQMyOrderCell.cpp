/*
 * Builds one row of the order list and fills it from an order record. The constructor lays fixed
 * labels over a card picture; fill writes the per-kind texts, the order code, the state's text and
 * colour and the background named by the state. setBackgroundImage scales each picture once per
 * name and device size into an application-wide cache, so rows share the scaled copy. For orders
 * that may be evaluated the owner calls initStarView, which narrows the text lines to the left
 * half and adds an evaluate icon at a random spot; a tap on it passes the row's indexPath to the
 * delegate, if it still exists. setLineText keeps each line's whole text so lines can be cut short
 * again after narrowing.
 */
#include "VQMyOrderCell.h"

#include "Accessible.h"
#include "ApplicationCache.h"
#include "Images.h"
#include "JsonText.h"
#include "Palette.h"
#include "VQOrderKinds.h"
#include "VQMemberCardStyle.h"
#include "Window.h"

#include <QRandomGenerator>

namespace {
constexpr int kW = platform::Window::kWidth;

// Every row label shares the member card style: object name, no text yet, its box, pixel size and
// colour.
QLabel *rowLabel(QWidget *parent, const char *name, const QRect &r, int px, const QColor &c)
{
    return VQMemberCardStyle::label(parent, QLatin1String(name), QString(), r, px, c);
}

QString text(const QJsonObject &r, const char *key)
{
    return displayText(r.value(QLatin1String(key)));
}

// The card pictures as the rows' labels show them, by picture and size.
struct ScaledCards
{
    // Keyed by "name@WxH" in device pixels, so each screen density gets its own copy.
    QHash<QString, QPixmap> byName;
};
} // namespace

VQMyOrderCell::VQMyOrderCell(QWidget *parent)
    : VQMyOrderCell(true, parent)
{
}

VQMyOrderCell::VQMyOrderCell(bool withNumLabel, QWidget *parent)
    : QWidget(parent)
{
    // The object name tells the two row classes apart.
    setObjectName(withNumLabel ? QStringLiteral("VQMyOrderCell") : QStringLiteral("VQMyOtherOrderCell"));
    imBackgroundImageView = new QLabel(this);
    imBackgroundImageView->setObjectName(QStringLiteral("imBackgroundImageView"));
    imBackgroundImageView->setGeometry(8, 3, kW - 16, 64);
    imBackgroundImageView->setScaledContents(true);

    legLabel = rowLabel(this, "legLabel", QRect(22, 8, kW - 120, 22), 15, QColor(51, 51, 51));
    timeLabel = rowLabel(this, "timeLabel", QRect(22, 30, kW - 120, 18), 12, QColor(102, 102, 102));
    // numLabel shares timeLabel's box; charter rows fill only numLabel there, other kinds only
    // timeLabel.
    if (withNumLabel)
        numLabel = rowLabel(this, "numLabel", QRect(22, 30, kW - 120, 18), 12, QColor(102, 102, 102));
    orderNumLabel = rowLabel(this, "orderNumLabel", QRect(22, 48, kW - 120, 16), 11, QColor(153, 153, 153));
    stateLabel = rowLabel(this, "stateLabel", QRect(kW - 100, 8, 80, 22), 14, OrderState::grey());
    stateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    starView = new QWidget(this);
    starView->setObjectName(QStringLiteral("starView"));
    // Hidden until initStarView places it.
    starView->hide();
}

VQMyOtherOrderCell::VQMyOtherOrderCell(QWidget *parent)
    : VQMyOrderCell(false, parent)
{
}

void VQMyOrderCell::setBackgroundImage(const QString &name)
{
    imBackgroundImageView->setProperty("imageName", name);
    // The label fills its box with the picture: scaled here once per picture and screen, as
    // the label would scale it (smoothly, to its size in device pixels), it paints it as it
    // is, instead of each new row scaling it again on its first paint.
    const qreal ratio = imBackgroundImageView->devicePixelRatio();
    // Size in device pixels, e.g. a 100×64 box at ratio 2 gives 200×128.
    const QSize size = imBackgroundImageView->contentsRect().size() * ratio;
    // A reference into the cache: an entry made here starts as a null pixmap and is filled just
    // below.
    QPixmap &card = platform::ApplicationCache<ScaledCards>::get().byName[QStringLiteral("%1@%2x%3").arg(name).arg(size.width()).arg(size.height())];
    if (card.isNull()) {
        // Loaded at its logical size, then stretched to the box ignoring aspect ratio, as a label
        // with scaled contents would.
        card = QPixmap::fromImage(platform::imageNamed(name, QSize(kW - 16, 64)).toImage().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        // With the ratio set, the pixmap paints at the box's logical size.
        card.setDevicePixelRatio(ratio);
    }
    imBackgroundImageView->setPixmap(card);
}

void VQMyOrderCell::fill(int kind, const QJsonObject &r)
{
    const QJsonValue code = r.value(QStringLiteral("channelOrderCode"));
    // A code that is no string leaves the number label as it was.
    if (code.isString()) {
        // Experience and store rows show the code bare; other kinds prefix it with "#".
        const bool bare = kind == OrderKind::Experience || kind == OrderKind::Store;
        orderNumLabel->setText(bare ? code.toString() : QStringLiteral("#") + code.toString());
    }
    switch (kind) {
    case OrderKind::Charter:
        setLineText(legLabel, text(r, "legs"));
        if (numLabel)
            setLineText(numLabel, text(r, "startDate"));
        break;
    case OrderKind::Ferry:
        setLineText(legLabel, QStringLiteral("%1-%2   %3").arg(text(r, "takeOffCity"), text(r, "destCity"), text(r, "fltNum")));
        setLineText(timeLabel, QStringLiteral("%1   %2-%3").arg(text(r, "std"), text(r, "stdTime"), text(r, "staTime")));
        break;
    case OrderKind::HourCard:
    case OrderKind::TimeShare:
        setLineText(legLabel, text(r, "name"));
        // Hour card and time share rows have a single line, so the second is hidden.
        timeLabel->hide();
        break;
    case OrderKind::AircraftDeal:
        // Only an explicit null skips the line; a missing key is undefined rather than null and
        // still sets the text.
        if (!r.value(QStringLiteral("planeMdl")).isNull())
            setLineText(legLabel, text(r, "planeMdl"));
        if (!r.value(QStringLiteral("regNum")).isNull())
            setLineText(timeLabel, text(r, "regNum"));
        break;
    case OrderKind::Manage:
        setLineText(legLabel, text(r, "planeMdlName"));
        setLineText(timeLabel, text(r, "managedDate"));
        break;
    case OrderKind::Experience:
    case OrderKind::Store:
        setLineText(legLabel, text(r, "name"));
        setLineText(timeLabel, QStringLiteral("购买数量 : %1").arg(text(r, "qty")));
        break;
    default:
        break;
    }
    // Maps kind and state to the shown text, its colour, the row background and whether it may be
    // deleted.
    const OrderState::Case state = OrderState::of(kind, jsonInt32(r.value(QStringLiteral("state"))));
    // An empty state text leaves the label's current text and colour.
    if (!state.text.isEmpty()) {
        stateLabel->setText(state.text);
        platform::setPaletteColor(stateLabel, QPalette::WindowText, state.color);
    }
    // The background is set even when no state text came.
    setBackgroundImage(state.rowBackground);
}

void VQMyOrderCell::setLineText(QLabel *label, const QString &text)
{
    // The whole text is kept so initStarView can cut it again after narrowing the line.
    label->setProperty("fullText", text);
    platform::setCutShortText(label, text);
}

void VQMyOrderCell::initStarView()
{
    const int half = kW / 2;
    // Inside the card (which starts 3 below the row's top), and the texts on its left end
    // before it, so a long title is cut short with "…" rather than drawn under the icon.
    const QRect card = imBackgroundImageView->geometry();
    // The star view starts at mid-screen, 2 below the card's top, 30 high and 70 narrower than
    // half the screen.
    starView->setGeometry(half, card.top() + 2, half - 70, 30);
    starView->show();
    for (QLabel *line : {legLabel, timeLabel, numLabel}) {
        if (!line)
            continue;
        // Each line ends 6 before the star view, e.g. half 187 and x 22 give a width of 159.
        line->resize(half - 6 - line->x(), line->height());
        // Re-cut from the full text at the new width, not from the already shortened one.
        setLineText(line, line->property("fullText").toString());
    }
    evaluateButton = new QPushButton(starView);
    evaluateButton->setObjectName(QStringLiteral("evaluateButton"));
    evaluateButton->setFlat(true);
    evaluateButton->setIcon(platform::imageNamed(QStringLiteral("evaluateStarList"), QSize(31, 22)));
    evaluateButton->setIconSize(QSize(31, 22));
    // One on many rows: it says which order it evaluates.
    evaluateButton->setAccessibleName(QStringLiteral("评价 ")
                                      + platform::spokenText({legLabel->accessibleName(), orderNumLabel->text()}));
    evaluateButton->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    placeEvaluateButton();
    evaluateButton->show();
    connect(evaluateButton, &QPushButton::clicked, this, [this] { tapEvaluateButton(); });
}

void VQMyOrderCell::placeEvaluateButton()
{
    if (!evaluateButton)
        return;
    // A different spot on each row and each reload.
    // Kept inside the star view, which is 70 narrower than half the screen.
    const int half = kW / 2;
    // bounded(n) gives 0 to n − 1; half − 101 is always the smaller, so x runs 0 to half − 101 and
    // the 31-wide icon ends at most at half − 70, the star view's width (half 187: x 0 to 86,
    // right edge ≤ 117). qMax keeps the bound at least 1 on narrow screens.
    const int x = int(QRandomGenerator::global()->bounded(qMax(1, qMin(half - 92, half - 70 - 31) + 1)));
    // y runs 0 to 8, so the 22-high icon ends at most at 30, the star view's height.
    const int y = int(QRandomGenerator::global()->bounded(9));
    evaluateButton->setGeometry(x, y, 31, 22);
}

void VQMyOrderCell::tapEvaluateButton()
{
    // The delegate is held weakly; once it is gone a tap does nothing.
    if (m_delegate)
        m_delegate->didTapEvaluateButtonWithIndexPath(indexPath);
}
