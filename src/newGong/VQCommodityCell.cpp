#include "VQCommodityCell.h"

#include "Accessible.h"
#include "Images.h"
#include "JsonText.h"
#include "MallProductRecord.h"
#include "Palette.h"
#include "VQPictureCarousel.h"

#include <QPainter>
#include <QStyle>

namespace {
const QString kPlaceholder = QStringLiteral("noImage.png");
const QString kPricePending = QStringLiteral("价格待定");
constexpr int kPictureHeight = 124;
const QPoint kFeatureAt(6, 6);
constexpr QSize kFeatureSize(36, 18);

// The placeholder at the picture area's size, scaled once: a grid refills many cells a second.
QPixmap placeholderFor(const QSize &size)
{
    static QSize cachedSize;
    static QPixmap cached;
    if (size != cachedSize || cached.isNull()) {
        cached = platform::imageNamed(kPlaceholder, size).scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        cachedSize = size;
    }
    return cached;
}

// The tag is drawn by one styled label, made once and never shown: its rounded corners are
// the style sheet's own, without a widget and a style sheet per cell.
QLabel *featureDrawer()
{
    static QLabel *w = [] {
        auto *tag = new QLabel;
        tag->setObjectName(QStringLiteral("productFeatureLabel"));
        tag->setAlignment(Qt::AlignCenter);
        tag->setStyleSheet(QStringLiteral("background:rgb(120,47,151);color:white;font-size:11px;border-radius:3px;"));
        tag->resize(kFeatureSize);
        tag->ensurePolished();
        return tag;
    }();
    return w;
}

// A plain label's text: its flags (left to right or right to left by the text) and colour.
void drawLabelText(QPainter &p, const QWidget *cell, const QRect &rect, int alignment, const QString &text, int px,
                   bool bold, const QColor &color)
{
    if (text.isEmpty())
        return;
    QFont f = cell->font();
    f.setPixelSize(px);
    if (bold)
        f.setBold(true);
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
    QLabel *tag = featureDrawer();
    tag->setText(text);
    tag->render(&p, kFeatureAt, QRegion(), QWidget::DrawChildren);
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
    m_carousel = new VQPictureCarousel(m_pictures, list, kPlaceholder, &MallProductRecord::pictureUrl);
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
    platform::paintFromCache(this, m_drawn, [this](QPainter &p) { drawCell(p); });
}

void VQCommodityCell::drawCell(QPainter &p) const
{
    // White with a one-pixel grey frame (the painter starts on white).
    p.setPen(QColor(201, 202, 203));
    p.drawRect(rect().adjusted(0, 0, -1, -1));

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
