#include "VQCommodityCell.h"

#include "Images.h"
#include "JsonText.h"
#include "MallProductRecord.h"
#include "VQPictureCarousel.h"

namespace {
const QString kPlaceholder = QStringLiteral("noImage.png");
constexpr int kPictureHeight = 124;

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
} // namespace

VQCommodityCell::VQCommodityCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQCommodityCell"));
    setAttribute(Qt::WA_StyledBackground, true);
    superBackView = new QWidget(this);
    superBackView->setObjectName(QStringLiteral("superBackView"));
    superBackView->setAttribute(Qt::WA_StyledBackground, true);
    superBackView->setStyleSheet(
        QStringLiteral("#superBackView{background:white;border:0.5px solid rgb(201,202,203);border-radius:0px;}"));
    commodityImageView = new QLabel(superBackView);
    commodityImageView->setObjectName(QStringLiteral("commodityImageView"));
    commodityImageView->setAlignment(Qt::AlignCenter);
    nameLabel = new QLabel(superBackView);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    nameLabel->setWordWrap(true);
    nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    nameLabel->setStyleSheet(QStringLiteral("color:rgb(51,51,51);font-size:13px;"));
    basicPriceLabel = new QLabel(superBackView);
    basicPriceLabel->setObjectName(QStringLiteral("basicPriceLabel"));
    basicPriceLabel->setStyleSheet(QStringLiteral("color:rgb(120,47,151);font-size:14px;font-weight:bold;"));
    originalPriceLabel = new QLabel(superBackView);
    originalPriceLabel->setObjectName(QStringLiteral("originalPriceLabel"));
    originalPriceLabel->setStyleSheet(QStringLiteral("color:rgb(150,150,150);font-size:12px;"));
    productFeatureLabel = new QLabel(superBackView);
    productFeatureLabel->setObjectName(QStringLiteral("productFeatureLabel"));
    productFeatureLabel->setAlignment(Qt::AlignCenter);
    productFeatureLabel->setStyleSheet(
        QStringLiteral("background:rgb(120,47,151);color:white;font-size:11px;border-radius:3px;"));
    resize(172, 200);
    layoutViews();
    initCell();
}

void VQCommodityCell::resizeEvent(QResizeEvent *)
{
    layoutViews();
}

void VQCommodityCell::layoutViews()
{
    const int w = width();
    superBackView->setGeometry(0, 0, w, height());
    commodityImageView->setGeometry(1, 1, w - 2, kPictureHeight);
    if (m_pictures)
        m_pictures->setGeometry(0, 0, commodityImageView->width(), commodityImageView->height());
    nameLabel->setGeometry(8, kPictureHeight + 6, w - 16, 38);
    basicPriceLabel->setGeometry(8, height() - 30, w - 16, 22);
    originalPriceLabel->setGeometry(8, height() - 30, w - 16, 22);
    productFeatureLabel->setGeometry(6, 6, 36, 18);
}

void VQCommodityCell::initCell()
{
    // What the cell shows before a record says otherwise.
    nameLabel->clear();
    basicPriceLabel->clear();
    originalPriceLabel->setText(QStringLiteral("价格待定"));
    originalPriceLabel->show();
    productFeatureLabel->hide();

    if (MallProductRecord::isPresent(mdic, "basicPriceUnitSign")) {
        originalPriceLabel->hide();
        if (const std::optional<QString> price = MallProductRecord::priceText(mdic))
            basicPriceLabel->setText(*price);
    }
    if (MallProductRecord::isPresent(mdic, "name"))
        nameLabel->setText(labelText(mdic.value(QStringLiteral("name"))));
    if (MallProductRecord::isPresent(mdic, "isHot")) {
        productFeatureLabel->setText(QStringLiteral("热销"));
        productFeatureLabel->show();
    } else if (MallProductRecord::isPresent(mdic, "isNew")) {
        productFeatureLabel->setText(QStringLiteral("新品"));
        productFeatureLabel->show();
    }
    productFeatureLabel->raise();

    delete m_pictures;
    m_pictures = new QLabel(commodityImageView);
    m_pictures->setObjectName(QStringLiteral("pictures"));
    m_pictures->setGeometry(0, 0, commodityImageView->width(), commodityImageView->height());
    m_pictures->show();
    m_pictures->setAlignment(Qt::AlignCenter);
    const QJsonArray list = mdic.value(QStringLiteral("imgList")).toArray();
    if (!list.isEmpty())
        m_carousel = new VQPictureCarousel(m_pictures, list, kPlaceholder, &MallProductRecord::pictureUrl);
    else
        m_pictures->setPixmap(placeholderFor(m_pictures->size()));
}
