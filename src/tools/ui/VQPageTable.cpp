/*
 * Keeps a viewport-high table over the visible part of a tall container inside a scrolling page,
 * and ties the two scroll positions together. place sets the table's top and its own scroll offset
 * from the page's scroll; tableScrolled moves the page when the rows are dragged; the event filter
 * re-places the table after resizes and moves.
 */
#include "VQPageTable.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

VQPageTable::VQPageTable(QScrollArea *page, QWidget *container, platform::TableViewSource *source)
    : QObject(container)
    , m_page(page)
    , m_container(container)
{
    m_table = new platform::TableView(platform::TableView::Plain, container);
    m_table->setObjectName(QStringLiteral("rowsTable"));
    m_table->setSeparatorsVisible(false);
    m_table->setSource(source);
    m_table->setGeometry(0, 0, container->width(), 0);
    connect(page->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { place(); });
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) { tableScrolled(v); });
    container->installEventFilter(this);
    page->viewport()->installEventFilter(this);
}

void VQPageTable::reloadData()
{
    m_table->reloadData();
    place();
}

int VQPageTable::containerTop() const
{
    QWidget *content = m_page ? m_page->widget() : nullptr;
    // A container that does not lie on the page's widget counts as starting at the top.
    if (!content || !m_container || !content->isAncestorOf(m_container))
        return 0;
    return m_container->mapTo(content, QPoint(0, 0)).y();
}

void VQPageTable::place()
{
    if (!m_page || !m_container)
        return;
    const int rows = m_container->height();
    const int height = qMin(rows, qMax(m_page->viewport()->height(), 1));
    // For a container 2000 high starting 300 down, a 600 viewport and a page scrolled to 800, the
    // table sits at 500, 600 high, and scrolls its rows to 500.
    const int offset = qBound(0, m_page->verticalScrollBar()->value() - containerTop(), rows - height);
    // The flag marks the table's own scroll change below as placing rather than a drag, so
    // tableScrolled does not move the page in return.
    m_placing = true;
    m_table->setGeometry(0, offset, m_container->width(), height);
    m_table->verticalScrollBar()->setValue(offset);
    m_placing = false;
}

void VQPageTable::tableScrolled(int offset)
{
    if (m_placing || !m_page)
        return;
    m_page->verticalScrollBar()->setValue(containerTop() + offset);
    place();
}

bool VQPageTable::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
        place();
    return QObject::eventFilter(watched, event);
}
