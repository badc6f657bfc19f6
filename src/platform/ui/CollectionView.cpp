/*
 * Keeps a grid's items as widgets only near the scroll position. The row and column geometry comes
 * from the item size, the section insets, the spacings and the view's width. relayout finds the
 * rows within reach of the scroll value and gives back every built holder outside them. It asks
 * the source for the missing cells through holdCell, then places each built holder at its content
 * position shifted up by the scroll value. m_built maps item indexes to their holders: reloadData
 * and reloadItem only empty it, and relayout builds again whatever is in reach. A CollectionItem
 * turns a tap into selectItem.
 */
#include "CollectionView.h"

#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace platform {

namespace {
// The least reach in pixels above and below the view, so a short view still builds some rows
// beyond its edges.
constexpr int kMinReach = 100;
} // namespace

// The holder of one item's cell: it turns a press and release without a drag into a tap.
class CollectionItem final : public CellHolder
{
public:
    CollectionItem(CollectionView *grid, QWidget *parent)
        : CellHolder(parent)
        , m_grid(grid)
    {
    }

    // Stays -1 until setItem is called, and selectItem ignores -1 as out of range.
    int item = -1;
    void setItem(int i)
    {
        item = i;
        // The name follows the index, so it changes whenever the holder is given to another item.
        setObjectName(QStringLiteral("gridItem_%1").arg(i));
    }
    // Without this, a press on the old item followed by a release after reuse would select the new
    // item.
    void cancelTouch() override { m_pressed = false; }

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        m_pressed = true;
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // A press that began here and a release inside the holder; a release dragged outside
        // selects nothing.
        const bool tapped = m_pressed && rect().contains(e->position().toPoint());
        m_pressed = false;
        if (tapped)
            m_grid->selectItem(item);
    }

private:
    CollectionView *m_grid;
    bool m_pressed = false;
};

CollectionView::CollectionView(QWidget *parent)
    : CellScrollView(AttachedHeight::Own, parent)
{
    setObjectName(QStringLiteral("collectionView"));
    setBackgroundColor(Qt::white);
}

CollectionView::~CollectionView() = default;

CellHolder *CollectionView::makeHolder()
{
    return new CollectionItem(this, content());
}

void CollectionView::setItemSize(const QSize &size)
{
    // Keeping the width and height at least 1 keeps the divisors in columns() and relayout (size
    // plus a non-negative spacing) above zero.
    m_itemSize = size.expandedTo(QSize(1, 1));
    relayout();
}

void CollectionView::setSectionInset(const QMargins &insets)
{
    m_insets = insets;
    relayout();
}

void CollectionView::setMinimumLineSpacing(int spacing)
{
    // A negative spacing counts as 0.
    m_lineSpacing = std::max(0, spacing);
    relayout();
}

void CollectionView::setMinimumInteritemSpacing(int spacing)
{
    m_interitemSpacing = std::max(0, spacing);
    relayout();
}

void CollectionView::setHeaderView(QWidget *view)
{
    attachView(m_header, view);
}

int CollectionView::headerHeight() const
{
    // A hidden header takes no room above the items.
    if (!m_header || m_header->isHidden())
        return 0;
    return std::max(0, m_header->height());
}

int CollectionView::columns() const
{
    const int usable = viewSize().width() - m_insets.left() - m_insets.right();
    // The spacing is added once because n items have only n-1 gaps; width 330 with no insets,
    // items 100 and spacing 10 gives (330+10)/110 = 3 columns; an item wider than the view still
    // gives 1.
    return std::max(1, (usable + m_interitemSpacing) / (m_itemSize.width() + m_interitemSpacing));
}

int CollectionView::columnGap(int cols) const
{
    if (cols < 2)
        return 0;
    const int usable = viewSize().width() - m_insets.left() - m_insets.right();
    // The width left over is shared between the gaps; in the 330 example, (330-300)/2 = 15, more
    // than 10, so the gap is 15; a division remainder stays at the right edge.
    return std::max(m_interitemSpacing, (usable - cols * m_itemSize.width()) / (cols - 1));
}

qint64 CollectionView::contentHeight() const
{
    const int cols = columns();
    // Rounds up: 7 items in 3 columns make 3 rows.
    const qint64 rows = (qint64(m_count) + cols - 1) / cols;
    // No line spacing follows the last row; with no items only the header and insets remain.
    const qint64 items = rows == 0 ? 0 : rows * m_itemSize.height() + (rows - 1) * m_lineSpacing;
    return headerHeight() + m_insets.top() + items + m_insets.bottom();
}

QRect CollectionView::itemRect(int item) const
{
    const int cols = columns();
    const int row = item / cols;
    const int col = item % cols;
    // Computed in 64 bits so a very long grid cannot overflow before toInt.
    const qint64 y = headerHeight() + m_insets.top() + qint64(row) * (m_itemSize.height() + m_lineSpacing);
    const int x = m_insets.left() + col * (m_itemSize.width() + columnGap(cols));
    return QRect(x, toInt(y), m_itemSize.width(), m_itemSize.height());
}

void CollectionView::reloadData()
{
    // keys() is a copy, so release may erase from m_built during the loop.
    for (int item : m_built.keys())
        release(item);
    // With no source, or a negative count from the source, the grid is empty.
    m_count = m_source ? std::max(0, m_source->numberOfItems(this)) : 0;
    relayout();
}

void CollectionView::reloadItem(int item)
{
    if (item < 0 || item >= m_count)
        return;
    // Only dropped here; relayout builds it again, and asks the source again, if it is in reach.
    if (m_built.contains(item))
        release(item);
    relayout();
}

void CollectionView::relayout()
{
    // A relayout asked for while one runs returns at once, so m_built is not changed in the middle
    // of a pass.
    if (m_inLayout)
        return;
    m_inLayout = true;
    const QSize view = viewSize();
    // The range is set before the scroll value is read, so the value is already limited to the new
    // content height.
    setContentHeight(contentHeight(), view.height());
    const int top = verticalScrollBar()->value();
    // The content only spans the viewport; scrolling is done by shifting the holders.
    content()->setGeometry(0, 0, view.width(), view.height());

    const int margin = std::max(kMinReach, view.height() / 2);
    const qint64 from = qint64(top) - margin;
    const qint64 to = qint64(top) + view.height() + margin;
    const int cols = columns();
    const qint64 rowStep = m_itemSize.height() + m_lineSpacing;
    // With a view height of 600, rows of 100 and spacing 10 (rowStep 110), no header or insets,
    // and top 1000: from is 700 and to is 1900. firstRow is (700-100)/110 = 5 and lastRow is
    // 1900/110 = 17, so items from 5*cols to 18*cols (capped at the count) are kept.
    const qint64 base = headerHeight() + m_insets.top();
    // The items whose rows reach into [from, to).
    const qint64 firstRow = std::max<qint64>(0, (from - base - m_itemSize.height()) / rowStep);
    const qint64 lastRow = std::max<qint64>(-1, (to - base) / rowStep);
    const int first = toInt(std::min<qint64>(m_count, firstRow * cols));
    const int last = toInt(std::min<qint64>(m_count, (lastRow + 1) * cols)); // one past

    QList<int> gone;
    for (auto it = m_built.cbegin(); it != m_built.cend(); ++it) {
        // Collected first, because releasing while iterating would change the hash under the
        // iterator.
        if (it.key() < first || it.key() >= last || it.key() >= m_count)
            gone.append(it.key());
    }
    for (int item : std::as_const(gone))
        release(item);
    // Without a source nothing is built, and items already out of reach are still given back.
    if (m_source) {
        for (int item = first; item < last; ++item) {
            if (!m_built.contains(item))
                build(item);
        }
    }
    // Every built holder is placed again, not only the new ones, because the scroll value or the
    // geometry may have changed.
    for (auto it = m_built.cbegin(); it != m_built.cend(); ++it)
        it.value()->setGeometry(itemRect(it.key()).translated(0, -top));
    if (m_header)
        m_header->setGeometry(0, -top, view.width(), headerHeight());
    m_inLayout = false;
}

void CollectionView::build(int item)
{
    // The holders of this view come from makeHolder, which makes only CollectionItem.
    auto *holder = static_cast<CollectionItem *>(holdCell([this, item] { return m_source->cellForItem(this, item); }));
    holder->setItem(item);
    m_built.insert(item, holder);
}

void CollectionView::release(int item)
{
    CollectionItem *holder = m_built.take(item);
    if (!holder)
        return;
    // giveBack expects a holder its caller has already hidden.
    holder->hide();
    giveBack(holder);
}

void CollectionView::scrollToItem(int item)
{
    if (item < 0 || item >= m_count)
        return;
    const QRect r = itemRect(item);
    const int viewHeight = viewSize().height();
    // The range is set first so setValue below is not cut off by an outdated range.
    setContentHeight(contentHeight(), viewHeight);
    QScrollBar *bar = verticalScrollBar();
    int top = bar->value();
    // Scrolls as little as possible. With a view height of 600, top 0 and an item spanning 700 to
    // 799, top becomes 800-600 = 200. An item that already shows leaves the position as it is.
    if (r.top() < top)
        top = r.top();
    else if (r.bottom() + 1 > top + viewHeight)
        top = r.bottom() + 1 - viewHeight;
    bar->setValue(top);
    relayout();
}

QWidget *CollectionView::itemWidget(int item) const
{
    if (item < 0 || item >= m_count)
        return nullptr;
    // Looking up an item may scroll and build it, which changes the view behind a const method.
    auto *self = const_cast<CollectionView *>(this);
    if (!m_built.contains(item))
        self->scrollToItem(item);
    // Still nullptr when nothing could be built, for example with no source.
    return m_built.value(item);
}

QWidget *CollectionView::cellForItem(int item) const
{
    auto *holder = static_cast<CollectionItem *>(itemWidget(item));
    return holder ? holder->cell() : nullptr;
}

QList<int> CollectionView::indexesForBuiltItems() const
{
    // A QHash has no order, so the keys are sorted.
    QList<int> items = m_built.keys();
    std::sort(items.begin(), items.end());
    return items;
}

void CollectionView::selectItem(int item)
{
    if (m_source && item >= 0 && item < m_count)
        m_source->didSelectItem(this, item);
}

} // namespace platform
