/*
 * Draws one special-price leg as a list card, painting its texts, frame and separator itself; only
 * the picture and the two buy buttons are child widgets. initCell reads mdic into the per-text
 * strings and frames, restyles the buttons and starts the picture load, then marks the laid-out
 * texts stale. The next paint, or textLines, calls prepareTexts, which fetches each shown text's
 * layout from a VQLegCardTexts cache that the list's cards can share, calling layText only on a
 * miss. The placeholder picture and the background pixmap are kept once per application in
 * ApplicationCache, so all cards reuse them.
 */
#include "VQAdjustablePlaneCell.h"

#include "Accessible.h"
#include "ApplicationCache.h"
#include "EmptyLegRecord.h"
#include "ImageLoader.h"
#include "Images.h"
#include "JsonText.h"
#include "VQLegCardViews.h"
#include "Window.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <array>

namespace {
using namespace VQLegCardViews;

// The card is 20 narrower than the window, leaving 10 on each side; this matches the x of 10 in
// kCardOrigin.
constexpr int kCardWidth = platform::Window::kWidth - 20;
constexpr int kInner = kCardWidth - 20;
const QPoint kCardOrigin(10, 6);
// The price block sits right of the picture.
constexpr int kPictureTop = 126;
constexpr int kPriceX = 150;
// The price block runs from kPriceX to 10 short of the card's right edge, so it is kCardWidth -
// 160 wide.
constexpr int kPriceWidth = kCardWidth - kPriceX - 10;
const QRect kUpperLine(kPriceX, kPictureTop, kPriceWidth, 22);
// The lower price line starts where the upper one ends: 126 + 22 = 148, and it is 20 high.
const QRect kLowerLine(kPriceX, kPictureTop + 22, kPriceWidth, 20);
// The description runs down to 4 points above the separator of the seat row (at
// kPictureTop + 102): three lines of its 12-point text, 18 points each.
const QRect kDescription(kPriceX, kPictureTop + 44, kPriceWidth, 54);
// The seat row starts 8 below the separator (126 + 110 = 236 against 228) and shares its y with
// the buy buttons.
const QRect kSeats(10, kPictureTop + 110, 170, 34);
const QColor kGrey(136, 136, 136);
const QColor kSeatColour(51, 51, 51);

QString key(const char *name) { return QString::fromLatin1(name); }

// How each text of the card looks and where it goes when both prices show.
const std::array<TextStyle, VQAdjustablePlaneCell::TextCount> &styles()
{
    // The table is built once, on the first call. Its frames are relative to the card's origin.
    // initCell may move the Description frame, but only in the card's own m_frames, never here.
    static const std::array<TextStyle, VQAdjustablePlaneCell::TextCount> table = [] {
        std::array<TextStyle, VQAdjustablePlaneCell::TextCount> t{};
        using C = VQAdjustablePlaneCell;
        t[C::Date] = {QRect(10, 8, 160, 20), 13, kGrey};
        t[C::PlaneType] = {QRect(kCardWidth - 190, 8, 180, 20), 13, kGrey, false, Qt::AlignRight | Qt::AlignVCenter};
        const RouteFrames route = routeFrames(10, 32, kInner);
        // The route gives nine texts in the enum's order from StartTime through Duration, so that
        // order must match routeFrames.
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

// The description as a label on the phone shows a text too long for its place: wrapped at the
// place's width, as many whole lines as its height holds, the last of them cut with "…" when
// more follows. A line never shows cut across at the foot of the place.
void layDescription(const QString &text, const QRect &frame, const QColor &colour, VQLegCardTexts::Laid &laid)
{
    QString shown = text;
    // Newlines become line separators, which QTextLayout breaks on as forced line ends.
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextOption option;
    // Breaking anywhere as a fallback lets a word wider than the frame still wrap instead of
    // running past it.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    struct Line
    {
        int start;
        int length;
        qreal height;
    };
    QList<Line> lines;
    bool more = false;
    {
        QTextLayout layout(shown, laid.font);
        layout.setTextOption(option);
        qreal y = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(frame.width());
            // A line that would pass the frame's foot stops the pass. For example, the 54-high
            // frame holds three 18-point lines (54), and a fourth would reach 72, so more is set.
            if (y + line.height() > frame.height()) {
                more = true;
                break;
            }
            lines.append({line.textStart(), line.textLength(), line.height()});
            y += line.height();
        }
        layout.endLayout();
    }
    if (more && lines.isEmpty())
        return; // not even one line has room
    // Each line is drawn by itself, the last one cut where the rest would have followed.
    qreal y = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The last kept line takes the whole remaining text when more follows, so elidedText can
        // end it with "…" at the frame's width.
        QString piece = shown.mid(lines[i].start, more && i == lines.size() - 1 ? -1 : lines[i].length);
        // The piece is laid out as a single line, so a forced break inside the taken rest is
        // turned into a space rather than kept as a break.
        piece.replace(QChar::LineSeparator, QLatin1Char(' '));
        if (more && i == lines.size() - 1)
            piece = QFontMetricsF(laid.font).elidedText(piece, Qt::ElideRight, frame.width());
        // Each piece gets its own one-line layout placed at the running y, so its glyph runs
        // already sit at the line's height within the frame.
        QTextLayout one(piece, laid.font);
        one.setTextOption(option);
        one.beginLayout();
        QTextLine line = one.createLine();
        line.setLeadingIncluded(true);
        line.setLineWidth(frame.width());
        line.setPosition(QPointF(0, y));
        one.endLayout();
        for (const QGlyphRun &glyphs : one.glyphRuns())
            laid.runs.append({glyphs, colour});
        // Rects are relative to the frame's origin and use the heights from the first pass;
        // layText later moves them by laid.at.
        laid.lines.append(QRectF(line.x(), y, line.naturalTextWidth(), lines[i].height));
        y += lines[i].height;
    }
}

const QRect &routeLine()
{
    static const QRect line = routeFrames(10, 32, kInner).line;
    return line;
}

// What every card draws alike, made once for the application and released with it: the
// no-picture placeholder at the card's picture size, and the frame, route line and separator.
struct CardKeep
{
    QSize placeholderSize;
    QPixmap placeholder;
    QPixmap background;
};

// One slot only: the pixmap is rescaled just when the requested size differs from the last one.
QPixmap placeholder(const QSize &size)
{
    CardKeep &k = platform::ApplicationCache<CardKeep>::get();
    if (k.placeholderSize != size) {
        k.placeholder = platform::imageNamed(QStringLiteral("noImage.png"), size)
                            .scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        k.placeholderSize = size;
    }
    return k.placeholder;
}

// Rebuilt only when missing or when the device pixel ratio changes. The pixmap is kRowHeight - 12
// = 278 logical points high, allocated at device pixels (size × dpr).
const QPixmap &cardBackground(qreal dpr)
{
    QPixmap &background = platform::ApplicationCache<CardKeep>::get().background;
    if (background.isNull() || background.devicePixelRatio() != dpr) {
        background = QPixmap(QSize(kCardWidth, VQAdjustablePlaneCell::kRowHeight - 12) * dpr);
        background.setDevicePixelRatio(dpr);
        background.fill(Qt::transparent);
        QPainter p(&background);
        paintFrame(p, QRectF(0, 0, kCardWidth, VQAdjustablePlaneCell::kRowHeight - 12));
        paintRouteLine(p, routeLine());
        // The separator sits at kPictureTop + 102 = 228, the line that the description frame stops
        // 4 above.
        p.fillRect(QRect(10, kPictureTop + 102, kInner, 1), QColor(238, 239, 240));
    }
    return background;
}

} // namespace

// With QCache's default cost of 1 per entry, up to kCapacity laid texts are kept.
VQLegCardTexts::VQLegCardTexts()
    : m_laid(kCapacity)
{
}

// Laid texts carry the font's metrics, so a font change drops every entry; the same font keeps
// them all.
void VQLegCardTexts::useFont(const QFont &font)
{
    if (font == m_font)
        return;
    m_laid.clear();
    m_font = font;
}

// A hit returns a copy. On a miss, the copy is taken before insert because, after insert, the
// cache owns the object and may evict it.
VQLegCardTexts::Laid VQLegCardTexts::get(const QString &key, const std::function<Laid()> &lay)
{
    if (const Laid *laid = m_laid.object(key))
        return *laid;
    auto *laid = new Laid(lay());
    const Laid copy = *laid;
    m_laid.insert(key, laid);
    return copy;
}

// Always the both-prices frame from the table, not the one initCell may have set for this card.
QRect VQAdjustablePlaneCell::descriptionFrame() { return kDescription; }

QPoint VQAdjustablePlaneCell::cardOrigin() { return kCardOrigin; }

// The widget is one row, window-wide and kRowHeight high. Each text starts in its frame from the
// styles table.
VQAdjustablePlaneCell::VQAdjustablePlaneCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQAdjustablePlaneCell"));
    platform::setAccessibleRole(this, QAccessible::ListItem);
    resize(platform::Window::kWidth, kRowHeight);
    for (int i = 0; i < TextCount; ++i)
        m_frames[i] = styles()[i].frame;

    planeTypeImageView = new QLabel(this);
    planeTypeImageView->setObjectName(QStringLiteral("planeTypeImageView"));
    // The picture sits at (10, 126) in the card, 130 wide, ending 10 before the price block at
    // kPriceX.
    planeTypeImageView->setGeometry(QRect(kCardOrigin + QPoint(10, kPictureTop), QSize(130, 94)));
    planeTypeImageView->setAlignment(Qt::AlignCenter);

    buyButton = new QPushButton(QStringLiteral("购买座位"), this);
    buyButton->setObjectName(QStringLiteral("buyButton"));
    // Two 80-wide buttons on the seat row: buyAll ends 10 before the card's right edge, and buy
    // ends 8 before buyAll.
    buyButton->setGeometry(QRect(kCardOrigin + QPoint(kCardWidth - 10 - 160 - 8, kPictureTop + 110), QSize(80, 32)));
    buyAllButton = new QPushButton(QStringLiteral("购买整机"), this);
    buyAllButton->setObjectName(QStringLiteral("buyAllButton"));
    buyAllButton->setGeometry(QRect(kCardOrigin + QPoint(kCardWidth - 10 - 80, kPictureTop + 110), QSize(80, 32)));
    for (QPushButton *b : {buyButton, buyAllButton})
        b->setCursor(Qt::PointingHandCursor);
    // The initial appearance: both buttons enabled in the accent frame.
    styleButton(buyButton, false);
    styleButton(buyAllButton, false);
    // Clicks go through the tap methods, which forward the row's indexPath to the delegate.
    connect(buyButton, &QPushButton::clicked, this, [this] { tapBuyButton(); });
    connect(buyAllButton, &QPushButton::clicked, this, [this] { tapBuyAllButton(); });
}

// Needs mdic set first. The text lambda turns a record value into label text.
void VQAdjustablePlaneCell::initCell()
{
    const auto text = [this](const char *k) { return labelText(mdic.value(key(k))); };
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
    // The aircraft prefix is added only when the model is present; otherwise the text stays empty
    // and is neither drawn nor cached.
    m_texts[PlaneType] = EmptyLeg::isNull(model) ? QString() : QStringLiteral("机型：") + labelText(model);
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
        // With one price line, the description starts below the upper line at y 148 and is 42
        // high, which holds two 18-point lines.
        desc = QRect(desc.x(), kUpperLine.y() + kUpperLine.height(), desc.width(), kUpperLine.height() + 20);
        break;
    case EmptyLeg::PriceCase::None:
        // With no price, the description takes the whole price area: from y 126, 62 high, three
        // lines.
        desc = QRect(desc.x(), kUpperLine.y(), desc.width(), kUpperLine.height() + 40);
        break;
    }
    m_frames[Description] = desc;

    m_texts[Seats] = EmptyLeg::seatText(mdic, true);
    m_seatRuns = EmptyLeg::seatRuns(mdic, true);
    setAccessibleName(platform::spokenText({m_texts[Date], m_texts[StartTime], m_texts[StartCity], m_texts[StartAirport],
                                            m_texts[StartCountry], m_texts[Duration], m_texts[DesTime], m_texts[DesCity],
                                            m_texts[DesAirport], m_texts[DesCountry], m_texts[PlaneType],
                                            m_texts[UpperPrice], m_texts[LowerPrice], m_texts[Description],
                                            platform::plainText(m_texts[Seats])}));
    // The new texts and frames make the earlier layouts stale; the next paint or textLines relays
    // them.
    m_preparedValid = false;
    const EmptyLeg::CardButtons buttons = EmptyLeg::cardButtons(mdic);
    // styleButton is passed true when cardButtons reports that the button may not buy.
    styleButton(buyButton, !buttons.buyEnabled);
    styleButton(buyAllButton, !buttons.buyAllEnabled);

    // The placeholder until the picture comes; a reused card drops any answer still coming
    // for its earlier record.
    planeTypeImageView->setPixmap(placeholder(planeTypeImageView->size()));
    // Each fill bumps the load counter. The callback applies its image only when the load still
    // matches and succeeded, so a reused card ignores an answer for its earlier record.
    const int load = ++m_load;
    const QJsonArray pictures = EmptyLeg::pictures(mdic);
    if (!pictures.isEmpty()) {
        // Only the first picture is loaded.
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

// The same cache is a no-op; otherwise the card's layouts came from the other cache and are
// relaid.
void VQAdjustablePlaneCell::setTexts(std::shared_ptr<VQLegCardTexts> texts)
{
    if (texts == m_cache)
        return;
    m_cache = std::move(texts);
    m_preparedValid = false;
    update();
}

// Three paths: the seat runs as coloured glyphs, the description cut to its frame, and any other
// text as a QStaticText. All three are then aligned in the frame.
VQLegCardTexts::Laid VQAdjustablePlaneCell::layText(int which) const
{
    VQLegCardTexts::Laid laid;
    const TextStyle &style = styles()[which];
    const QRect frame = m_frames[which];
    laid.font = style.font(font());
    QSizeF size;
    if (which == Seats) {
        // The coloured runs laid out together as the rich text would be, wrapped at the frame's
        // width, and kept as glyphs of one colour each: no rich-text document to parse.
        QString text;
        QList<QTextLayout::FormatRange> ranges;
        for (const EmptyLeg::TextRun &run : m_seatRuns) {
            QTextLayout::FormatRange range;
            range.start = int(text.size());
            range.length = int(run.text.size());
            // A run without a valid colour takes the style's colour.
            range.format.setForeground(run.colour.isValid() ? run.colour : style.colour);
            ranges.append(range);
            text += run.text;
        }
        QTextLayout layout(text, laid.font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.setFormats(ranges); // each run shaped by itself, as the rich text's spans are
        qreal height = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(frame.width());
            // Seat lines stack with no height limit. A row taller than its frame is laid whole and
            // only marked clipped below.
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout.endLayout();
        for (const QTextLayout::FormatRange &range : std::as_const(ranges)) {
            for (const QGlyphRun &glyphs : layout.glyphRuns(range.start, range.length))
                laid.runs.append({glyphs, range.format.foreground().color()});
        }
        for (int i = 0; i < layout.lineCount(); ++i)
            laid.lines.append(layout.lineAt(i).naturalTextRect());
        size = QSizeF(frame.width(), height);
    } else if (which == Description) {
        layDescription(m_texts[which], frame, style.colour, laid);
        // The description's height is the bottom of its last kept line, or 0 when none fit.
        size = QSizeF(frame.width(), laid.lines.isEmpty() ? 0 : laid.lines.last().bottom());
    } else {
        laid.text = QStaticText(m_texts[which]);
        laid.text.setPerformanceHint(QStaticText::AggressiveCaching);
        laid.text.setTextFormat(Qt::PlainText);
        // Preparing with the font lets drawStaticText reuse the layout instead of shaping again
        // each paint.
        laid.text.prepare(QTransform(), laid.font);
        size = laid.text.size();
    }
    // Placed in its frame as a label would place it; what does not fit is cut at the frame.
    const Qt::Alignment align = style.alignment;
    qreal x = frame.x();
    if (align & Qt::AlignRight)
        x = frame.right() + 1 - size.width();
    else if (align & Qt::AlignHCenter)
        x = frame.x() + (frame.width() - size.width()) / 2;
    qreal y = frame.y();
    if (align & Qt::AlignVCenter)
        y = frame.y() + (frame.height() - size.height()) / 2;
    laid.at = QPointF(x, y);
    // Overflow on either axis makes paintEvent clip drawing to the frame.
    laid.clipped = size.width() > frame.width() || size.height() > frame.height();
    for (QRectF &line : laid.lines)
        line.translate(laid.at);
    return laid;
}

// Prepares on demand, like paintEvent. An empty text gives no lines because prepareTexts skips it,
// so its slot may still hold an earlier record's layout.
QList<QRectF> VQAdjustablePlaneCell::textLines(Text which)
{
    if (!m_preparedValid)
        prepareTexts();
    return m_texts[which].isEmpty() ? QList<QRectF>() : m_prepared[which].lines;
}

void VQAdjustablePlaneCell::prepareTexts()
{
    // A card with no list cache gets its own.
    if (!m_cache)
        m_cache = std::make_shared<VQLegCardTexts>();
    m_cache->useFont(font());
    for (int i = 0; i < TextCount; ++i) {
        if (m_texts[i].isEmpty())
            continue;
        // The text, which of the card's texts it is and its frame say all about its layout.
        const QRect &frame = m_frames[i];
        QString key = m_texts[i];
        // The key joins the text with its slot, frame y and frame height, so the description moved
        // by a price case gets its own entry. Frame x and width never vary per slot, so they are
        // left out.
        key.append(QChar(char16_t(i))).append(QChar(char16_t(frame.y()))).append(QChar(char16_t(frame.height())));
        // layText runs only when the key misses.
        m_prepared[i] = m_cache->get(key, [this, i] { return layText(i); });
    }
    m_preparedValid = true;
}

void VQAdjustablePlaneCell::paintEvent(QPaintEvent *)
{
    if (!m_preparedValid)
        prepareTexts();
    QPainter p(this);
    // The card's frames are relative to kCardOrigin, so the painter is moved there first and the
    // background is drawn at 0,0.
    p.translate(kCardOrigin);
    p.drawPixmap(0, 0, cardBackground(devicePixelRatioF()));
    for (int i = 0; i < TextCount; ++i) {
        const VQLegCardTexts::Laid &laid = m_prepared[i];
        // Empty texts are skipped, since their m_prepared slot was not refreshed.
        if (m_texts[i].isEmpty())
            continue;
        if (laid.clipped) {
            p.save();
            p.setClipRect(m_frames[i]);
        }
        // Glyph runs carry their own colour and are drawn at the text's placed origin.
        if (i == Seats || i == Description) {
            for (const auto &[glyphs, colour] : laid.runs) {
                p.setPen(colour);
                p.drawGlyphRun(laid.at, glyphs);
            }
        } else {
            p.setFont(laid.font);
            p.setPen(styles()[i].colour);
            p.drawStaticText(laid.at, laid.text);
        }
        if (laid.clipped)
            p.restore();
    }
}

void VQAdjustablePlaneCell::tapBuyButton()
{
    // With no delegate set, a tap does nothing.
    if (VQHourCardDelegate *d = delegate())
        d->didTapBuyButtonWithIndexPath(indexPath);
}

void VQAdjustablePlaneCell::tapBuyAllButton()
{
    if (VQHourCardDelegate *d = delegate())
        d->didTapBuyAllButtonWithIndexPath(indexPath);
}
