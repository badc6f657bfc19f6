#pragma once

#include "CellScrollView.h"

#include <QHash>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QSize>

namespace platform {

class CollectionView;
class CollectionItem;

// What a grid asks of its screen: the item count and the cells. Cells are asked for only
// while their item is on screen or near it.
class CollectionViewSource
{
public:
    virtual ~CollectionViewSource() = default;
    virtual int numberOfItems(CollectionView *) = 0;
    // A fresh widget, or one given back by CollectionView::dequeueReusableCell and filled anew.
    // The grid owns it from then on.
    virtual QWidget *cellForItem(CollectionView *, int item) = 0;
    virtual void didSelectItem(CollectionView *, int) {}
};

// A vertical grid of items of one size, laid out in rows like a flow layout: the section
// insets around them, at least the inter-item spacing between the columns (what is left of
// the width is shared out between them) and the line spacing between the rows. An optional
// header view scrolls above the items. Like TableView, only the items on screen and a margin
// of half a screen around them are widgets; an item that scrolls away gives its cell back for
// reuse (a cell without a reuse identifier is deleted), so a grid of any length costs what
// shows. Tests reach an item through cellForItem/itemWidget, which scroll it into view first.
class CollectionView final : public CellScrollView
{
    Q_OBJECT
public:
    explicit CollectionView(QWidget *parent = nullptr);
    ~CollectionView() override;

    void setSource(CollectionViewSource *source) { m_source = source; }
    void setItemSize(const QSize &size);
    QSize itemSize() const { return m_itemSize; }
    void setSectionInset(const QMargins &insets);
    void setMinimumLineSpacing(int spacing);
    void setMinimumInteritemSpacing(int spacing);
    // A view above the items that scrolls with them; its height is its own. The grid owns it.
    void setHeaderView(QWidget *view);
    QWidget *headerView() const { return m_header; }

    void reloadData();
    // Asks again for one item's cell and leaves the others as they are.
    void reloadItem(int item);

    int numberOfItems() const { return m_count; }
    int columns() const;
    // Where an item stands in the grid's content (the header above counts).
    QRect itemRect(int item) const;
    qint64 contentHeight() const;
    // The cell of an item and its holder (what a tap hits), scrolled into view and built first.
    QWidget *cellForItem(int item) const;
    QWidget *itemWidget(int item) const;
    QList<int> indexesForBuiltItems() const;
    void selectItem(int item); // a tap on the item
    void scrollToItem(int item);

private:
    void relayout() override;
    CellHolder *makeHolder() override;
    int headerHeight() const;
    int columnGap(int columns) const;
    void build(int item);
    void release(int item);

    CollectionViewSource *m_source = nullptr;
    QPointer<QWidget> m_header;
    QSize m_itemSize{100, 100};
    QMargins m_insets;
    int m_lineSpacing = 10;
    int m_interitemSpacing = 10;
    int m_count = 0;
    bool m_inLayout = false;
    QHash<int, CollectionItem *> m_built;
};

} // namespace platform
