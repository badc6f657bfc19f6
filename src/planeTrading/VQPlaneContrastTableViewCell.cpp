/*
 * Builds one row of the comparison list and the tick control on its left. The tick turns a press
 * followed by a release inside it into tapped; the cell flips the tick on tapped and reports the
 * entry and its new state to its delegate, while the delete button reports only the entry. The
 * pictures are filled by initCell from imgArray, and the carousel accessors only forward to what
 * that fill created.
 */
#include "VQPlaneContrastTableViewCell.h"

#include "Accessible.h"
#include "Images.h"
#include "VQPictureCarousel.h"

#include <QMouseEvent>
#include <QPainter>

VQContrastTick::VQContrastTick(QWidget *parent)
    : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignCenter);
    // Sets the unticked picture and accessible state from the start, not only after the first
    // change.
    setHighlighted(false);
}

void VQContrastTick::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    platform::setAccessibleChecked(this, highlighted);
    setPixmap(platform::imageNamed(highlighted ? QStringLiteral("couponSelected") : QStringLiteral("couponUnselected"),
                                   QSize(24, 24))
                  .scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void VQContrastTick::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press keeps the matching release coming to this widget.
    event->accept();
}

void VQContrastTick::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the tick, after dragging off it, emits nothing.
    if (rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

VQPlaneContrastTableViewCell::VQPlaneContrastTableViewCell(int width, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("planeContrastTableViewCell"));
    resize(width, kHeight);
    xuanzeImageView = new VQContrastTick(this);
    xuanzeImageView->setObjectName(QStringLiteral("xuanzeImageView"));
    xuanzeImageView->setGeometry(0, 0, 46, kHeight);
    connect(xuanzeImageView, &VQContrastTick::tapped, this, [this] { tapImageView(); });

    modelDeleteButton = new QPushButton(this);
    modelDeleteButton->setObjectName(QStringLiteral("modelDeleteButton"));
    // Same place as the tick; the list controller shows one of the two, and the button starts
    // hidden.
    modelDeleteButton->setGeometry(0, 0, 46, kHeight);
    modelDeleteButton->setFlat(true);
    modelDeleteButton->setCursor(Qt::PointingHandCursor);
    modelDeleteButton->setIcon(platform::imageNamed(QStringLiteral("contrastDelete"), QSize(24, 24)));
    modelDeleteButton->setIconSize(QSize(24, 24));
    modelDeleteButton->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    modelDeleteButton->hide();
    connect(modelDeleteButton, &QPushButton::clicked, this, [this] { modelDeleteClick(); });

    tImageView = new QLabel(this);
    tImageView->setObjectName(QStringLiteral("tImageView"));
    tImageView->setGeometry(46, 15, 146, 110);
    tImageView->setStyleSheet(QStringLiteral("background:rgb(238,239,240);"));

    const int textX = 204;
    // Text fills the width right of the picture less a 12 px margin, at least 40 px; a 375 px wide
    // cell gives 375 − 204 − 12 = 159.
    const int textW = std::max(40, width - textX - 12);
    auto label = [this, textX, textW](const QString &name, int y, int px, bool bold, const QColor &color) {
        auto *l = new QLabel(this);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        l->setGeometry(textX, y, textW, 24);
        QFont f = l->font();
        f.setPixelSize(px);
        f.setBold(bold);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color:rgb(%1,%2,%3);").arg(color.red()).arg(color.green()).arg(color.blue()));
        return l;
    };
    regNumLabel = label(QStringLiteral("regNumLabel"), 26, 17, true, QColor(51, 51, 51));
    planeMdlLabel = label(QStringLiteral("planeMdlLabel"), 58, 14, false, QColor(102, 102, 102));
    priceRangeLabel = label(QStringLiteral("priceRangeLabel"), 90, 15, true, QColor(120, 47, 151));
}

void VQPlaneContrastTableViewCell::initCell()
{
    m_pictures.fill(tImageView, imgArray);
}

void VQPlaneContrastTableViewCell::tapImageView()
{
    // The tick's own state is the toggle source; the delegate is told the state after the flip.
    const bool on = !xuanzeImageView->isHighlighted();
    xuanzeImageView->setHighlighted(on);
    if (auto *d = delegate.get())
        d->didTapcellWith(array, on);
}

void VQPlaneContrastTableViewCell::modelDeleteClick()
{
    if (auto *d = delegate.get())
        d->deletePlaneContrastCellWith(array);
}

void VQPlaneContrastTableViewCell::scrollImageViewAni()
{
    // Before any carousel exists these calls do nothing or return null.
    if (m_pictures.carousel())
        m_pictures.carousel()->scrollImageViewAni();
}

platform::PagingScrollView *VQPlaneContrastTableViewCell::imageScrollView() const
{
    return m_pictures.carousel() ? m_pictures.carousel()->imageScrollView() : nullptr;
}

platform::PageControl *VQPlaneContrastTableViewCell::imagePageControl() const
{
    return m_pictures.carousel() ? m_pictures.carousel()->imagePageControl() : nullptr;
}

void VQPlaneContrastTableViewCell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(238, 239, 240));
    // A white card with a hairline below, as the rows of the other lists.
    p.fillRect(rect().adjusted(0, 0, 0, -6), Qt::white);
}
