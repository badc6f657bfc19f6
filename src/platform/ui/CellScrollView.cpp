/*
 * A scroll area that shows cells inside CellHolder widgets on a content widget and recycles them
 * by a reuse identifier stored on each cell. holdCell asks a source for a cell; a source that
 * calls dequeueReusableCell gets an earlier cell back, whose holder is tracked in m_lent so
 * holdCell can reuse it. giveBack puts a holder into the reuse pool or destroys its cell and keeps
 * the holder as a spare, within kMaxSpareHolders. Resizing, scrolling, layout and style changes
 * and changes to attached views all end in relayout.
 */
#include "CellScrollView.h"

#include "TouchScrolling.h"

#include <QScrollBar>

#include <algorithm>
#include <limits>

namespace platform {

namespace {
// Holders kept for reuse, and kept without a cell, at most.
constexpr int kMaxSpareHolders = 128;
// Dynamic property name under which each cell carries its own reuse identifier.
const char kReuseProperty[] = "vqReuseIdentifier";
} // namespace

void CellHolder::setCell(QWidget *cell)
{
    // A null cell only clears the pointer; the previous cell keeps its parent and is not deleted
    // here.
    m_cell = cell;
    if (cell) {
        cell->setParent(this);
        cell->setGeometry(rect());
    }
}

void CellHolder::resizeEvent(QResizeEvent *)
{
    if (m_cell)
        m_cell->setGeometry(rect());
}

CellScrollView::CellScrollView(AttachedHeight attachedHeight, QWidget *parent)
    : QScrollArea(parent)
    , m_content(new QWidget)
    , m_attachedResize(attachedHeight == AttachedHeight::Own ? QEvent::Resize : QEvent::LayoutRequest)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    applyTouchScrolling(this);
    setWidget(m_content);
}

CellScrollView::~CellScrollView() = default;

int CellScrollView::toInt(qint64 v)
{
    // Clamped to half the int range, so adding two results still fits in an int: 5000000000
    // becomes 1073741823.
    return int(std::clamp<qint64>(v, std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2));
}

void CellScrollView::setBackgroundColor(const QColor &color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    pal.setColor(QPalette::Base, color);
    // The viewport and the content take it from here: one palette change, not three.
    setPalette(pal);
    m_content->setAutoFillBackground(true);
}

QSize CellScrollView::viewSize() const
{
    // A hidden area's viewport has not been sized yet, so the size it would have is used instead.
    return isVisible() ? viewport()->size() : maximumViewportSize();
}

void CellScrollView::attachView(QPointer<QWidget> &slot, QWidget *view)
{
    // Removes the slot's previous view and any views already destroyed before the slot's view is
    // deleted and replaced.
    m_attached.removeIf([&slot](const QPointer<QWidget> &v) { return !v || v == slot; });
    delete slot;
    slot = view;
    if (view) {
        view->setParent(m_content);
        view->installEventFilter(this);
        view->show();
        m_attached.append(view);
    }
    relayout();
}

void CellScrollView::setContentHeight(qint64 height, int viewHeight)
{
    QScrollBar *bar = verticalScrollBar();
    // The scroll range is the content height less the view: 5000 content in an 800-high view
    // scrolls 0 to 4200, a page at a time.
    bar->setRange(0, toInt(std::max<qint64>(0, height - viewHeight)));
    bar->setPageStep(std::max(1, viewHeight));
    bar->setSingleStep(20);
}

void CellScrollView::setReuseIdentifier(QWidget *cell, const QString &identifier)
{
    if (cell)
        cell->setProperty(kReuseProperty, identifier);
}

QString CellScrollView::reuseIdentifier(const QWidget *cell)
{
    return cell ? cell->property(kReuseProperty).toString() : QString();
}

QWidget *CellScrollView::dequeueReusableCell(const QString &identifier)
{
    auto it = m_reusable.find(identifier);
    // Holders whose cell was deleted meanwhile are moved to the spares and the search goes on to
    // the next one.
    while (it != m_reusable.end() && !it->isEmpty()) {
        CellHolder *holder = it->takeLast();
        --m_reusableCount;
        if (!holder->cell()) { // the source deleted it meanwhile
            m_spare.append(holder);
            continue;
        }
        // Recorded as lent so holdCell can match the returned cell to this holder.
        m_lent.append(holder);
        return holder->cell();
    }
    return nullptr;
}

void CellScrollView::keepForReuse(CellHolder *holder)
{
    m_reusable[reuseIdentifier(holder->cell())].append(holder);
    ++m_reusableCount;
}

CellHolder *CellScrollView::holdCell(const std::function<QWidget *()> &askSource)
{
    // Only holders dequeued during this one askSource call are matched.
    m_lent.clear();
    QWidget *cell = askSource();
    CellHolder *holder = nullptr;
    if (cell) {
        // The returned cell is matched to a lent holder through its parent, since holders are the
        // cells' parents.
        const qsizetype i = m_lent.indexOf(cell->parentWidget());
        if (i >= 0)
            holder = m_lent.takeAt(i);
    }
    // Holders dequeued but not returned go back to the pool, or to the spares if their cell is
    // gone.
    for (CellHolder *h : std::as_const(m_lent)) {
        if (h->cell())
            keepForReuse(h);
        else
            m_spare.append(h);
    }
    m_lent.clear();
    if (!holder) {
        // A new or spare holder takes the cell; a holder still showing that cell gives it up
        // first, so two holders never both claim it.
        holder = m_spare.isEmpty() ? makeHolder() : m_spare.takeLast();
        if (cell) {
            // A cell shown by another holder leaves it.
            if (auto *old = dynamic_cast<CellHolder *>(cell->parentWidget()); old && old->cell() == cell)
                old->setCell(nullptr);
        }
        holder->setCell(cell);
    }
    holder->inUse = true;
    if (cell)
        cell->show();
    holder->show();
    return holder;
}

void CellScrollView::giveBack(CellHolder *holder)
{
    holder->inUse = false;
    holder->cancelTouch();
    QWidget *cell = holder->cell();
    // Kept for reuse only when the cell has an identifier and the pool holds fewer than 128;
    // otherwise the cell is destroyed and the holder kept as a spare or deleted.
    if (!reuseIdentifier(cell).isEmpty() && m_reusableCount < kMaxSpareHolders) {
        keepForReuse(holder);
        return;
    }
    if (cell) {
        // Deleted later: the holder may be given back from inside one of its cell's own events.
        cell->hide();
        cell->deleteLater();
        holder->setCell(nullptr);
    }
    if (m_spare.size() < kMaxSpareHolders)
        m_spare.append(holder);
    else
        holder->deleteLater();
}

bool CellScrollView::event(QEvent *event)
{
    // The scroll area would size the content widget to the cells; here it spans the viewport.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::StyleChange) {
        // QScrollArea::event is bypassed for these events, so the content widget is not resized to
        // its size hint.
        const bool done = QAbstractScrollArea::event(event);
        relayout();
        return done;
    }
    return QScrollArea::event(event);
}

bool CellScrollView::eventFilter(QObject *watched, QEvent *event)
{
    // The content widget's events skip QScrollArea's own filter for its widget.
    if (watched == m_content)
        return QAbstractScrollArea::eventFilter(watched, event);
    if (watched && m_attached.contains(watched)) {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show || type == QEvent::Hide || type == m_attachedResize)
            relayout();
    }
    return QScrollArea::eventFilter(watched, event);
}

void CellScrollView::resizeEvent(QResizeEvent *)
{
    relayout();
}

void CellScrollView::scrollContentsBy(int, int)
{
    // The base is not called, so the content widget is not shifted; relayout runs for the new
    // scroll value instead.
    relayout();
}

} // namespace platform
