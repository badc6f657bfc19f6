#include "VQPlaneContrastCells.h"

#include "EmptyLegRecord.h"
#include "Images.h"
#include "PickerView.h"
#include "PlaneContrastList.h"
#include "TableView.h"
#include "VQPictureCarousel.h"
#include "VQThreePaxPriceLabel.h"
#include "Window.h"

#include <QPainter>

namespace {
const QColor kBorder(201, 202, 203);

void drawBorder(QWidget *w)
{
    QPainter p(w);
    p.setPen(QPen(kBorder, 0.5));
    p.drawRect(QRectF(w->rect()).adjusted(0.25, 0.25, -0.25, -0.25));
}

QPushButton *pictureButton(QWidget *parent, const QString &name, const QString &picture, const QRect &frame)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(name);
    b->setGeometry(frame);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setIcon(platform::imageNamed(picture, frame.size()));
    b->setIconSize(frame.size());
    b->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    return b;
}
} // namespace

void VQContrastPictures::fill(QLabel *area, const QJsonArray &urls)
{
    // What the last fill made goes first: its timer stops with it.
    if (m_carousel) {
        delete m_carousel->imageScrollView();
        delete m_carousel->imagePageControl();
        delete m_carousel;
    }
    area->clear();
    m_carousel = new VQPictureCarousel(area, urls, QStringLiteral("noImage.png"), &EmptyLeg::pictureUrl);
}

VQPlaneLabelCell::VQPlaneLabelCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("planeLabelCell"));
    resize(kWidth, kHeight);
    baseView = new QWidget(this);
    baseView->setObjectName(QStringLiteral("baseView"));
    baseView->setAttribute(Qt::WA_TransparentForMouseEvents);
    threePaxPriceLabe = new VQThreePaxPriceLabel(this);
    threePaxPriceLabe->setObjectName(QStringLiteral("threePaxPriceLabe"));
    threePaxPriceLabe->setTextFormat(Qt::PlainText);
    threePaxPriceLabe->setAlignment(Qt::AlignCenter);
    threePaxPriceLabe->setWordWrap(true);
    threePaxPriceLabe->setStyleSheet(QStringLiteral("color:rgb(51,51,51);"));
    QFont f = threePaxPriceLabe->font();
    f.setPixelSize(12);
    threePaxPriceLabe->setFont(f);
    // The cell is white under the label; rows repaint on every step of a scroll.
    threePaxPriceLabe->setCachedBackground(Qt::white);
    setAttribute(Qt::WA_StyledBackground, false);
}

void VQPlaneLabelCell::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Qt::white);
    drawBorder(this);
}

void VQPlaneLabelCell::resizeEvent(QResizeEvent *)
{
    baseView->setGeometry(rect());
    threePaxPriceLabe->setGeometry(rect().adjusted(4, 1, -4, -1));
}

VQRightCell::VQRightCell(int numberOfLabels, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rightCell"));
    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("rightCellContainer"));
    platform::setTag(box, kContainerTag);
    box->setGeometry(0, 0, numberOfLabels * VQPlaneLabelCell::kWidth, VQPlaneLabelCell::kHeight);
    for (int i = 0; i < numberOfLabels; ++i) {
        auto *label = new VQPlaneLabelCell(box);
        label->setObjectName(QStringLiteral("valueCell%1").arg(i));
        platform::setTag(label, i);
        label->setGeometry(i * VQPlaneLabelCell::kWidth, 0, VQPlaneLabelCell::kWidth, VQPlaneLabelCell::kHeight);
    }
}

VQRightCell *VQRightCell::cellWithTableView(platform::TableView *table, int numberOfLabels)
{
    return table->dequeueReusableCell<VQRightCell>(QStringLiteral("cell"), numberOfLabels);
}

QWidget *VQRightCell::container() const
{
    return platform::viewWithTag(const_cast<VQRightCell *>(this), kContainerTag);
}

QList<VQPlaneLabelCell *> VQRightCell::labelCells() const
{
    QWidget *box = container();
    return box ? box->findChildren<VQPlaneLabelCell *>(Qt::FindDirectChildrenOnly) : QList<VQPlaneLabelCell *>();
}

VQPlaneContrastTwoCell::VQPlaneContrastTwoCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("planeContrastTwoCell"));
    resize(kWidth, kHeight);
    modelImage = new QLabel(this);
    modelImage->setObjectName(QStringLiteral("modelImage"));
    modelImage->setGeometry(6, 6, kWidth - 12, 100);
    modelImage->setStyleSheet(QStringLiteral("background:rgb(238,239,240);"));
    modelLabel = new QLabel(this);
    modelLabel->setObjectName(QStringLiteral("modelLabel"));
    modelLabel->setTextFormat(Qt::PlainText);
    modelLabel->setGeometry(8, 110, kWidth - 44, 32);
    modelLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont f = modelLabel->font();
    f.setPixelSize(14);
    f.setBold(true);
    modelLabel->setFont(f);
    modelLabel->setStyleSheet(QStringLiteral("color:rgb(51,51,51);"));
    deleteButton = pictureButton(this, QStringLiteral("deleteCell"), QStringLiteral("contrastDelete"),
                                 QRect(kWidth - 34, 112, 28, 28));
    connect(deleteButton, &QPushButton::clicked, this, [this] { deleteCell(); });
}

void VQPlaneContrastTwoCell::initCell()
{
    imgArray = PlaneContrast::pictures(array);
    modelLabel->setText(PlaneContrast::slotText(array, PlaneContrast::kRegistrationSlot));
    m_pictures.fill(modelImage, imgArray);
}

void VQPlaneContrastTwoCell::deleteCell()
{
    if (auto *d = delegate.get())
        d->deleteCellWith(array);
}

platform::PagingScrollView *VQPlaneContrastTwoCell::imageScrollView() const
{
    return m_pictures.carousel() ? m_pictures.carousel()->imageScrollView() : nullptr;
}

platform::PageControl *VQPlaneContrastTwoCell::imagePageControl() const
{
    return m_pictures.carousel() ? m_pictures.carousel()->imagePageControl() : nullptr;
}

void VQPlaneContrastTwoCell::scrollImageViewAni()
{
    if (m_pictures.carousel())
        m_pictures.carousel()->scrollImageViewAni();
}

void VQPlaneContrastTwoCell::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Qt::white);
    drawBorder(this);
}

VQAddPlaneContrastCell::VQAddPlaneContrastCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("addPlaneContrastCell"));
    resize(VQPlaneContrastTwoCell::kWidth, VQPlaneContrastTwoCell::kHeight);
    addButton = pictureButton(this, QStringLiteral("addPlaneContrast"), QStringLiteral("contrastAdd"),
                              QRect((VQPlaneContrastTwoCell::kWidth - 64) / 2, (VQPlaneContrastTwoCell::kHeight - 64) / 2,
                                    64, 64));
    connect(addButton, &QPushButton::clicked, this, [this] { addPlaneContrast(); });
}

void VQAddPlaneContrastCell::addPlaneContrast()
{
    if (auto *d = delegate.get())
        d->addPlaneContrast();
}

void VQAddPlaneContrastCell::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Qt::white);
    drawBorder(this);
}
