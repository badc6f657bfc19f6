/*
 * Places widgets in lines in reading order. The static placements function holds the whole
 * line-breaking rule. The live layout and heightFor/heightForWidth both call it, so a height
 * worked out from sizes alone matches what setGeometry will place. The layout owns its items, and
 * an item that reports itself empty takes no place in either path.
 */
#include "FlowLayout.h"

#include <QWidget>

#include <algorithm>

namespace platform {

FlowLayout::FlowLayout(QWidget *parent, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent)
    , m_hSpacing(horizontalSpacing)
    , m_vSpacing(verticalSpacing)
{
}

FlowLayout::~FlowLayout()
{
    // takeAt returns nullptr once the list is empty, which ends the loop.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

QList<QRect> FlowLayout::placements(const QList<QSize> &sizes, int width, const QMargins &margins, int horizontalSpacing,
                                    int verticalSpacing)
{
    QList<QRect> out;
    out.reserve(sizes.size());
    const int left = margins.left();
    const int right = width - margins.right();
    int x = left;
    int y = margins.top();
    int lineHeight = 0;
    for (const QSize &s : sizes) {
        // A new line when this one has something on it and the item would pass the edge.
        if (x > left && x + s.width() > right) {
            // With width 250, no margins and spacing 10, items of width 100 start at x 0 and 110;
            // the third would end at 320, past 250, so it starts the next line. An item at the
            // line's start stays there however wide it is.
            x = left;
            y += lineHeight + verticalSpacing;
            lineHeight = 0;
        }
        out.append(QRect(QPoint(x, y), s));
        x += s.width() + horizontalSpacing;
        lineHeight = std::max(lineHeight, s.height());
    }
    return out;
}

int FlowLayout::heightFor(const QList<QSize> &sizes, int width, const QMargins &margins, int horizontalSpacing,
                          int verticalSpacing)
{
    int bottom = margins.top();
    for (const QRect &r : placements(sizes, width, margins, horizontalSpacing, verticalSpacing))
        bottom = std::max(bottom, r.bottom() + 1);
    return bottom + margins.bottom();
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

QList<QSize> FlowLayout::itemSizes() const
{
    QList<QSize> sizes;
    for (QLayoutItem *item : m_items) {
        // A hidden widget takes no place.
        if (!item->isEmpty())
            sizes.append(item->sizeHint());
    }
    return sizes;
}

int FlowLayout::heightForWidth(int width) const
{
    return heightFor(itemSizes(), width, contentsMargins(), m_hSpacing, m_vSpacing);
}

QSize FlowLayout::sizeHint() const
{
    // The widest item plus the margins: the narrowest width at which every item still fits, one
    // per line.
    return minimumSize();
}

QSize FlowLayout::minimumSize() const
{
    QSize widest;
    for (const QSize &s : itemSizes())
        widest = widest.expandedTo(s);
    const QMargins m = contentsMargins();
    return widest + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QList<QRect> places = placements(itemSizes(), rect.width(), contentsMargins(), m_hSpacing, m_vSpacing);
    // Walks the places in step with the non-empty items, since itemSizes skipped exactly those.
    qsizetype i = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        item->setGeometry(places.at(i++).translated(rect.topLeft()));
    }
}

} // namespace platform
