#include "VQCommodityCell.h"

#include "Accessible.h"
#include "ApplicationCache.h"
#include "Images.h"
#include "JsonText.h"
#include "MallProductRecord.h"
#include "Palette.h"
#include "VQPictureCarousel.h"

#include <QHash>
#include <QPainter>
#include <QStyle>

#include <memory>

namespace {
const QString kPlaceholder = QStringLiteral("noImage.png");
const QString kPricePending = QStringLiteral("价格待定");
constexpr int kPictureHeight = 124;
const QPoint kFeatureAt(6, 6);
constexpr QSize kFeatureSize(36, 18);

// What every product cell draws alike, made once for the application and released with it: the
// placeholder at the picture area's size (a grid refills many cells a second), the fonts by size
// and weight (a new font looks its face up again), the tag of each text, and the styled label
// that draws the tags, never shown: its rounded corners are the style sheet's own, without a
// widget and a style sheet per cell.
struct CellKeep
{
    struct Font
    {
        QFont base;
        QFont made;
    };
    QSize placeholderSize;
    QPixmap placeholder;
    QHash<int, Font> fonts;
    QHash<QString, QPixmap> tags;
    std::unique_ptr<QLabel> tagDrawer;
};

CellKeep &kept()
{
    return platform::ApplicationCache<CellKeep>::get();
}

QPixmap placeholderFor(const QSize &size)
{
    CellKeep &k = kept();
    if (size != k.placeholderSize || k.placeholder.isNull()) {
        k.placeholder = platform::imageNamed(kPlaceholder, size).scaled(size, Qt::KeepAspectRatioByExpanding,
                                                                         Qt::SmoothTransformation);
        k.placeholderSize = size;
    }
    return k.placeholder;
}

QLabel *featureDrawer()
{
    std::unique_ptr<QLabel> &tag = kept().tagDrawer;
    if (!tag) {
        tag = std::make_unique<QLabel>();
        tag->setObjectName(QStringLiteral("productFeatureLabel"));
        tag->setAlignment(Qt::AlignCenter);
        tag->setStyleSheet(QStringLiteral("background:rgb(120,47,151);color:white;font-size:11px;border-radius:3px;"));
        tag->resize(kFeatureSize);
        tag->ensurePolished();
    }
    return tag.get();
}

// A plain label's text: its flags (left to right or right to left by the text) and colour.
void drawLabelText(QPainter &p, const QWidget *cell, const QRect &rect, int alignment, const QString &text, int px,
                   bool bold, const QColor &color)
{
    if (text.isEmpty())
        return;
    // Made once per cell font.
    CellKeep::Font &font = kept().fonts[px * 2 + (bold ? 1 : 0)];
    if (font.made.pixelSize() != px || !(font.base == cell->font()) || font.base.resolveMask() != cell->font().resolveMask()) {
        font.base = cell->font();
        font.made = font.base;
        font.made.setPixelSize(px);
        if (bold)
            font.made.setBold(true);
    }
    const QFont &f = font.made;
    QPalette palette = cell->palette();
    palette.setColor(QPalette::WindowText, color);
    p.setFont(f);
    const int direction = text.isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
    cell->style()->drawItemText(&p, rect, alignment | Qt::TextExpandTabs | direction, palette, cell->isEnabled(), text,
                                QPalette::WindowText);
}

// The tag over a record's pictures, which are widgets of their own.
class FeatureOverPictures final : public QWidget
{
public:
    FeatureOverPictures(const QString &text, QWidget *parent)
        : QWidget(parent)
        , m_text(text)
    {
        setObjectName(QStringLiteral("productFeatureLabel"));
        setGeometry(QRect(kFeatureAt, kFeatureSize));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.translate(-kFeatureAt);
        VQCommodityCell::drawFeature(p, m_text);
    }

private:
    QString m_text;
};
} // namespace

VQCommodityCell::VQCommodityCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQCommodityCell"));
    // The frame covers the whole cell: nothing under it needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    platform::setAccessibleRole(this, QAccessible::ListItem);
    resize(172, 200);
    initCell();
}

void VQCommodityCell::drawFeature(QPainter &p, const QString &text)
{
    if (text.isEmpty())
        return;
    // The styled label draws each tag text once, into a picture kept per text and pixel ratio:
    // a scrolling grid shows a tag on every fourth cell or so.
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    QPixmap &picture = kept().tags[text];
    if (picture.isNull() || picture.devicePixelRatio() != dpr) {
        picture = QPixmap((QSizeF(kFeatureSize) * dpr).toSize());
        picture.setDevicePixelRatio(dpr);
        picture.fill(Qt::transparent);
        QPainter into(&picture);
        QLabel *tag = featureDrawer();
        tag->setText(text);
        tag->render(&into, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    p.drawPixmap(kFeatureAt, picture);
}

void VQCommodityCell::resizeEvent(QResizeEvent *)
{
    layoutPictures();
    m_drawn = QPixmap();
}

void VQCommodityCell::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange
        || event->type() == QEvent::StyleChange || event->type() == QEvent::EnabledChange)
        m_drawn = QPixmap();
    QWidget::changeEvent(event);
}

void VQCommodityCell::layoutPictures()
{
    if (commodityImageView)
        commodityImageView->setGeometry(1, 1, width() - 2, kPictureHeight);
    if (m_pictures)
        m_pictures->setGeometry(0, 0, width() - 2, kPictureHeight);
}

void VQCommodityCell::initCell()
{
    // What the cell shows before a record says otherwise.
    m_name.clear();
    m_price.clear();
    m_feature.clear();
    m_pricePending = !MallProductRecord::isPresent(mdic, "basicPriceUnitSign");
    if (!m_pricePending)
        m_price = MallProductRecord::priceText(mdic).value_or(QString());
    if (MallProductRecord::isPresent(mdic, "name"))
        m_name = labelText(mdic.value(QStringLiteral("name")));
    if (MallProductRecord::isPresent(mdic, "isHot"))
        m_feature = QStringLiteral("热销");
    else if (MallProductRecord::isPresent(mdic, "isNew"))
        m_feature = QStringLiteral("新品");
    setAccessibleName(platform::spokenText({m_name, m_pricePending ? kPricePending : m_price, m_feature}));
    m_drawn = QPixmap();
    m_paints = 0;
    update();

    // A record's pictures load into widgets of their own; without any the cell draws the
    // placeholder.
    delete m_featureOverPictures;
    delete commodityImageView; // its pictures, carousel and downloads go with it
    commodityImageView = nullptr;
    const QJsonArray list = mdic.value(QStringLiteral("imgList")).toArray();
    if (list.isEmpty())
        return;
    commodityImageView = new QLabel(this);
    commodityImageView->setObjectName(QStringLiteral("commodityImageView"));
    commodityImageView->setAlignment(Qt::AlignCenter);
    m_pictures = new QLabel(commodityImageView);
    m_pictures->setObjectName(QStringLiteral("pictures"));
    m_pictures->setAlignment(Qt::AlignCenter);
    layoutPictures();
    m_carousel = new VQPictureCarousel(m_pictures, list, kPlaceholder, &MallProductRecord::pictureUrl, m_name);
    commodityImageView->show();
    if (!m_feature.isEmpty()) {
        m_featureOverPictures = new FeatureOverPictures(m_feature, this);
        m_featureOverPictures->show();
    }
}

// Drawn once into a picture of the cell, which is shown until the record or the size changes:
// a grid paints its cells again whenever it scrolls.
void VQCommodityCell::paintEvent(QPaintEvent *)
{
    // A cell painted once or twice only (a grid scrolled by screens) is drawn straight onto the
    // screen; the picture is made at its third paint.
    if (m_drawn.isNull() && m_paints < 2) {
        ++m_paints;
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        drawCell(p);
        return;
    }
    platform::paintFromCache(this, m_drawn, [this](QPainter &p) { drawCell(p); });
}

void VQCommodityCell::drawCell(QPainter &p) const
{
    // White with a one-pixel grey frame (the painter starts on white): four one-pixel strips,
    // the pixels a one-pixel pen draws around the cell, without the pen's stroking.
    const QColor frame(201, 202, 203);
    const int fw = width(), fh = height();
    p.fillRect(0, 0, fw, 1, frame);
    p.fillRect(0, fh - 1, fw, 1, frame);
    p.fillRect(0, 0, 1, fh, frame);
    p.fillRect(fw - 1, 0, 1, fh, frame);

    const int w = width();
    if (!commodityImageView) {
        // As a centred picture label over the picture area draws it.
        const QRect area(1, 1, w - 2, kPictureHeight);
        style()->drawItemPixmap(&p, area, Qt::AlignCenter, placeholderFor(area.size()));
    }
    drawLabelText(p, this, QRect(8, kPictureHeight + 6, w - 16, 38), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                  m_name, 13, false, QColor(51, 51, 51));
    const QRect priceLine(8, height() - 30, w - 16, 22);
    if (m_pricePending)
        drawLabelText(p, this, priceLine, Qt::AlignLeft | Qt::AlignVCenter, kPricePending, 12, false, QColor(150, 150, 150));
    else
        drawLabelText(p, this, priceLine, Qt::AlignLeft | Qt::AlignVCenter, m_price, 14, true, QColor(120, 47, 151));
    if (!commodityImageView)
        drawFeature(p, m_feature);
}
