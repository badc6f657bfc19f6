/*
 * Builds the cells of the aircraft comparison table: bordered text cells for titles and values, a
 * row widget holding one value cell per column, a column header with an aircraft's pictures,
 * registration and delete control, and the "+" header. Every ground comes from one shared pixmap
 * cache. Value cells in a row skip their own paint, and the row draws each cell's ground and text
 * picture with a single painter. Header taps go to weak delegates: delete with the column's entry,
 * add with nothing.
 */
#include "VQPlaneContrastCells.h"

#include "EmptyLegRecord.h"
#include "Accessible.h"
#include "Images.h"
#include "Palette.h"
#include "PickerView.h"
#include "PlaneContrastList.h"
#include "TableView.h"
#include "VQPictureCarousel.h"
#include "VQThreePaxPriceLabel.h"
#include "Window.h"

#include <QPaintEvent>
#include <QPainter>

namespace {
// The grey of every cell's border.
const QColor kBorder(201, 202, 203);

// A cell's ground and its 0.5-pt border, drawn once for each size, colour and pixel ratio
// and then only copied: a thin line costs far more to draw than to copy, and a table shows
// a hundred cells on every step of a scroll.
const QPixmap &ground(const QSize &size, const QColor &colour, qreal dpr)
{
    struct Ground
    {
        QSize size;
        QRgb colour;
        qreal dpr;
        QPixmap pixmap;
    };
    // Looked up linearly on exact size, colour (as rgba) and pixel ratio. The returned reference
    // points into this list, so it is used before the next call, which may append or clear.
    static QList<Ground> grounds;
    for (const Ground &g : std::as_const(grounds)) {
        if (g.size == size && g.colour == colour.rgba() && g.dpr == dpr)
            return g.pixmap;
    }
    // At 32 entries the cache is emptied whole, not trimmed; later paints rebuild what they need.
    if (grounds.size() >= 32)
        grounds.clear(); // a few sizes and two colours are the rule
    // Built in device pixels with the ratio set, so it draws at its logical size and stays sharp:
    // 145 x 44 at ratio 2 is 290 x 88 pixels.
    QPixmap pixmap(size * dpr);
    pixmap.setDevicePixelRatio(dpr);
    QPainter p(&pixmap);
    const QRect rect(QPoint(), size);
    p.fillRect(rect, colour);
    p.setPen(QPen(kBorder, 0.5));
    // Inset by half the pen's width so the 0.5-pt line lies wholly inside the pixmap instead of
    // being half cut off at the edges.
    p.drawRect(QRectF(rect).adjusted(0.25, 0.25, -0.25, -0.25));
    p.end();
    grounds.append({size, colour.rgba(), dpr, pixmap});
    return grounds.last().pixmap;
}

void paintGround(QWidget *w, const QColor &colour)
{
    QPainter(w).drawPixmap(0, 0, ground(w->size(), colour, w->devicePixelRatioF()));
}

// The row of value cells: it draws the grounds and borders of all its cells in one paint.
class ValueRow final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        const qreal dpr = devicePixelRatioF();
        for (QObject *child : children()) {
            auto *cell = qobject_cast<VQPlaneLabelCell *>(child);
            // Skips children that are not label cells, hidden cells and cells outside the area
            // being repainted.
            if (!cell || cell->isHidden() || !event->rect().intersects(cell->geometry()))
                continue;
            // Positions are in the row's coordinates, and the row's pixel ratio keys the cache.
            p.drawPixmap(cell->pos(), ground(cell->size(), cell->groundColor(), dpr));
            cell->paintText(p, cell->pos());
        }
    }
};

QPushButton *pictureButton(QWidget *parent, const QString &name, const QString &picture, const QRect &frame)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(name);
    b->setGeometry(frame);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    // The image is made at the frame's size and the icon size matches it, so the button shows it
    // unscaled.
    b->setIcon(platform::imageNamed(picture, frame.size()));
    b->setIconSize(frame.size());
    return b;
}
} // namespace

void VQContrastPictures::fill(QLabel *area, const QJsonArray &urls)
{
    // What the last fill made goes first: its timer stops with it.
    if (m_carousel) {
        // m_carousel is a QPointer, so if the carousel was destroyed elsewhere this block is
        // skipped; otherwise its scroll view and page control are deleted along with it.
        delete m_carousel->imageScrollView();
        delete m_carousel->imagePageControl();
        delete m_carousel;
    }
    // The area loses its old picture or text; the new carousel shows "noImage.png" when urls is
    // empty and turns each entry into an address through EmptyLeg::pictureUrl.
    area->clear();
    m_carousel = new VQPictureCarousel(area, urls, QStringLiteral("noImage.png"), &EmptyLeg::pictureUrl);
}

VQPlaneLabelCell::VQPlaneLabelCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("planeLabelCell"));
    // 145 x 44 until the table sizes it; resizeEvent then lays out the base view and label.
    resize(kWidth, kHeight);
    baseView = new QWidget(this);
    baseView->setObjectName(QStringLiteral("baseView"));
    baseView->setAttribute(Qt::WA_TransparentForMouseEvents);
    threePaxPriceLabe = new VQThreePaxPriceLabel(this);
    threePaxPriceLabe->setObjectName(QStringLiteral("threePaxPriceLabe"));
    threePaxPriceLabe->setTextFormat(Qt::PlainText);
    threePaxPriceLabe->setAlignment(Qt::AlignCenter);
    threePaxPriceLabe->setWordWrap(true);
    // A palette, not a style sheet: the table makes a hundred of these at once.
    platform::setPaletteColor(threePaxPriceLabe, QPalette::WindowText, QColor(51, 51, 51));
    QFont f = threePaxPriceLabe->font();
    f.setPixelSize(12);
    threePaxPriceLabe->setFont(f);
    // The cell is white under the label; rows repaint on every step of a scroll.
    threePaxPriceLabe->setCachedBackground(Qt::white);
    // Its cell (or the row of cells) draws it with the ground: one painter, not one each.
    threePaxPriceLabe->setDrawnByParent(true);
    // No styled background: the ground is only what paintEvent (or the row) copies from the cache.
    setAttribute(Qt::WA_StyledBackground, false);
    baseView->hide();
    threePaxPriceLabe->hide();
    platform::setAccessibleRole(this, QAccessible::StaticText);
}

void VQPlaneLabelCell::showText(const QString &text)
{
    threePaxPriceLabe->setText(text);
    // The label is hidden, so its new text only appears when the cell is repainted; the change is
    // also announced for accessibility.
    update();
    platform::announceTextChanged(this);
}

QString VQPlaneLabelCell::accessibleText() const
{
    // threePaxPriceLabe is a QPointer, so once the label is gone the cell reads as empty.
    return threePaxPriceLabe ? threePaxPriceLabe->text() : QString();
}

QColor VQPlaneLabelCell::selectedColor()
{
    return QColor(241, 235, 244);
}

void VQPlaneLabelCell::setSelected(bool selected)
{
    // Setting the same state does nothing. Otherwise the label's cached background follows the
    // ground colour, so its text picture matches the tint under it.
    if (m_selected == selected)
        return;
    m_selected = selected;
    threePaxPriceLabe->setCachedBackground(selected ? selectedColor() : QColor(Qt::white));
    update();
}

QColor VQPlaneLabelCell::groundColor() const
{
    return m_selected ? selectedColor() : QColor(Qt::white);
}

void VQPlaneLabelCell::paintText(QPainter &p, const QPoint &at)
{
    // The label is taken from its QPointer once; a destroyed label draws nothing. Its picture
    // lands at its own offset inside the cell.
    if (VQThreePaxPriceLabel *label = threePaxPriceLabe)
        p.drawPixmap(at + label->pos(), label->cachedPicture());
}

void VQPlaneLabelCell::paintEvent(QPaintEvent *)
{
    // A cell of a value row draws nothing itself: the ValueRow paints its ground and text.
    if (m_groundFromRow)
        return;
    QPainter p(this);
    p.drawPixmap(0, 0, ground(size(), groundColor(), devicePixelRatioF()));
    paintText(p, QPoint());
}

void VQPlaneLabelCell::resizeEvent(QResizeEvent *)
{
    baseView->setGeometry(rect());
    // The label sits 4 pt in from the sides and 1 pt from top and bottom: a 145 x 44 cell gives a
    // 137 x 42 label at (4, 1).
    threePaxPriceLabe->setGeometry(rect().adjusted(4, 1, -4, -1));
}

VQRightCell::VQRightCell(int numberOfLabels, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rightCell"));
    auto *box = new ValueRow(this);
    box->setObjectName(QStringLiteral("rightCellContainer"));
    // Tag 100 is how container() finds the box again.
    platform::setTag(box, kContainerTag);
    box->setGeometry(0, 0, numberOfLabels * VQPlaneLabelCell::kWidth, VQPlaneLabelCell::kHeight);
    for (int i = 0; i < numberOfLabels; ++i) {
        auto *label = new VQPlaneLabelCell(box);
        // Set directly through the friend declaration, so this cell never paints its own ground.
        label->m_groundFromRow = true;
        label->setObjectName(QStringLiteral("valueCell%1").arg(i));
        // Each label's tag is its column index, which setColumnWidth uses to place it.
        platform::setTag(label, i);
        label->setGeometry(i * VQPlaneLabelCell::kWidth, 0, VQPlaneLabelCell::kWidth, VQPlaneLabelCell::kHeight);
    }
}

void VQRightCell::setColumnWidth(int width)
{
    QWidget *box = container();
    if (!box)
        return;
    const QList<VQPlaneLabelCell *> labels = labelCells();
    // Example: 3 labels at width 160 make a 480-wide box with labels at x 0, 160 and 320.
    box->resize(int(labels.size()) * width, VQPlaneLabelCell::kHeight);
    for (VQPlaneLabelCell *label : labels)
        label->setGeometry(platform::tagOf(label) * width, 0, width, VQPlaneLabelCell::kHeight);
}

VQRightCell *VQRightCell::cellWithTableView(platform::TableView *table, int numberOfLabels)
{
    return table->dequeueReusableCell<VQRightCell>(QStringLiteral("cell"), numberOfLabels);
}

QWidget *VQRightCell::container() const
{
    // viewWithTag takes a non-const widget, hence the cast.
    return platform::viewWithTag(const_cast<VQRightCell *>(this), kContainerTag);
}

void VQRightCell::setSelected(bool selected)
{
    for (VQPlaneLabelCell *label : labelCells())
        label->setSelected(selected);
}

QList<VQPlaneLabelCell *> VQRightCell::labelCells() const
{
    QWidget *box = container();
    // Only direct children count; without a container the list is empty, so setSelected and
    // setColumnWidth then do nothing.
    return box ? box->findChildren<VQPlaneLabelCell *>(Qt::FindDirectChildrenOnly) : QList<VQPlaneLabelCell *>();
}

VQPlaneContrastTwoCell::VQPlaneContrastTwoCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("planeContrastTwoCell"));
    resize(kWidth, kHeight);
    modelImage = new QLabel(this);
    modelImage->setObjectName(QStringLiteral("modelImage"));
    // A 100-high picture area inset 6 pt, the registration below it at y 110, and a 28 x 28 delete
    // control at the right.
    modelImage->setGeometry(6, 6, kWidth - 12, 100);
    platform::fillBackground(modelImage, QColor(238, 239, 240));
    modelLabel = new QLabel(this);
    modelLabel->setObjectName(QStringLiteral("modelLabel"));
    modelLabel->setTextFormat(Qt::PlainText);
    modelLabel->setGeometry(8, 110, kWidth - 44, 32);
    modelLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont f = modelLabel->font();
    f.setPixelSize(14);
    f.setBold(true);
    modelLabel->setFont(f);
    platform::setPaletteColor(modelLabel, QPalette::WindowText, QColor(51, 51, 51));
    deleteButton = pictureButton(this, QStringLiteral("deleteCell"), QStringLiteral("contrastDelete"),
                                 QRect(kWidth - 34, 112, 28, 28));
    // A tap goes through deleteCell to the delegate, carrying this column's entry.
    connect(deleteButton, &QPushButton::clicked, this, [this] { deleteCell(); });
}

void VQPlaneContrastTwoCell::setColumnWidth(int width)
{
    // Repeats the constructor's layout at the given width.
    resize(width, kHeight);
    modelImage->setGeometry(6, 6, width - 12, 100);
    modelLabel->setGeometry(8, 110, width - 44, 32);
    deleteButton->move(width - 34, 112);
}

void VQPlaneContrastTwoCell::initCell()
{
    // array must be set first: the pictures come from its slot 19 and the title from its
    // registration slot.
    imgArray = PlaneContrast::pictures(array);
    modelLabel->setText(PlaneContrast::slotText(array, PlaneContrast::kRegistrationSlot));
    // The delete control is read as "删除" followed by the registration.
    deleteButton->setAccessibleName(QStringLiteral("删除") + modelLabel->text());
    m_pictures.fill(modelImage, imgArray);
}

void VQPlaneContrastTwoCell::deleteCell()
{
    // The delegate is weak: once it is gone, a tap does nothing.
    if (auto *d = delegate.get())
        d->deleteCellWith(array);
}

platform::PagingScrollView *VQPlaneContrastTwoCell::imageScrollView() const
{
    // Null before initCell has built a carousel, and after the carousel is destroyed.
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
    paintGround(this, Qt::white);
}

VQAddPlaneContrastCell::VQAddPlaneContrastCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("addPlaneContrastCell"));
    resize(VQPlaneContrastTwoCell::kWidth, VQPlaneContrastTwoCell::kHeight);
    addButton = pictureButton(this, QStringLiteral("addPlaneContrast"), QStringLiteral("contrastAdd"),
                              QRect((VQPlaneContrastTwoCell::kWidth - 64) / 2, (VQPlaneContrastTwoCell::kHeight - 64) / 2,
                                    64, 64));
    addButton->setAccessibleName(QStringLiteral("添加对比机型"));
    connect(addButton, &QPushButton::clicked, this, [this] { addPlaneContrast(); });
}

void VQAddPlaneContrastCell::addPlaneContrast()
{
    if (auto *d = delegate.get())
        d->addPlaneContrast();
}

void VQAddPlaneContrastCell::resizeEvent(QResizeEvent *)
{
    // Centred again because the form sets this cell to the column width and header height.
    addButton->move((width() - addButton->width()) / 2, (height() - addButton->height()) / 2);
}

void VQAddPlaneContrastCell::paintEvent(QPaintEvent *)
{
    paintGround(this, Qt::white);
}
