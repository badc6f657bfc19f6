#pragma once

#include "TableView.h"

#include <QObject>
#include <QPointer>

class QScrollArea;

// Rows of any number inside a scrolling page (an order's items, a product's variants): their
// container on the page is as high as all the rows, but the table inside it is never higher
// than the page's viewport and moves with the page's scrolling, so only the rows that show are
// built. A drag on the rows (or a row brought into view) scrolls the whole page with them.
// The rows' heights must add up to the container's height.
class VQPageTable final : public QObject
{
    Q_OBJECT
public:
    // The table becomes a child of container, which lies (at any depth) on page's widget.
    VQPageTable(QScrollArea *page, QWidget *container, platform::TableViewSource *source);

    platform::TableView *table() const { return m_table; }
    // After the rows changed: reloads the table and places it for the page's scroll position.
    void reloadData();
    // Places the table over the part of the container that shows (also after a resize).
    void place();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int containerTop() const;
    void tableScrolled(int offset);

    QPointer<QScrollArea> m_page;
    QPointer<QWidget> m_container;
    platform::TableView *m_table = nullptr;
    bool m_placing = false;
};
