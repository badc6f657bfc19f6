#include "TableView.h"

#include "Palette.h"
#include "TouchScrolling.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace platform {

int TableViewSource::heightForRow(TableView *tv, const IndexPath &) { return tv->rowHeight(); }
int TableViewSource::heightForHeader(TableView *tv, int) { return tv->sectionHeaderHeight(); }
int TableViewSource::heightForFooter(TableView *tv, int) { return tv->sectionFooterHeight(); }

TableViewCell::TableViewCell(Style style, QWidget *parent)
    : QWidget(parent)
    , m_image(new QLabel(this))
    , m_text(new QLabel(this))
    , m_detail(new QLabel(this))
    , m_disclosure(new QLabel(QStringLiteral("›"), this))
{
    platform::fillBackground(this, Qt::white);
    m_image->setObjectName(QStringLiteral("imageView"));
    m_text->setObjectName(QStringLiteral("textLabel"));
    m_detail->setObjectName(QStringLiteral("detailTextLabel"));
    m_disclosure->setObjectName(QStringLiteral("disclosure"));
    for (QLabel *l : {m_text, m_detail})
        l->setTextFormat(Qt::PlainText);
    QFont tf = m_text->font();
    tf.setPixelSize(16);
    m_text->setFont(tf);
    QFont df = m_detail->font();
    df.setPixelSize(style == Subtitle ? 12 : 15);
    m_detail->setFont(df);
    QPalette dp = m_detail->palette();
    dp.setColor(QPalette::WindowText, QColor(142, 142, 147));
    m_detail->setPalette(dp);
    m_disclosure->setPalette(dp);
    QFont gf = m_disclosure->font();
    gf.setPixelSize(22);
    m_disclosure->setFont(gf);
    m_disclosure->hide();
    m_image->hide();

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(15, 0, 10, 0);
    row->setSpacing(10);
    row->addWidget(m_image);
    if (style == Subtitle) {
        auto *col = new QVBoxLayout;
        col->setSpacing(2);
        col->addStretch();
        col->addWidget(m_text);
        col->addWidget(m_detail);
        col->addStretch();
        row->addLayout(col, 1);
    } else {
        row->addWidget(m_text, 1);
        row->addWidget(m_detail);
        if (style == Default)
            m_detail->hide();
    }
    row->addWidget(m_disclosure);
}

void TableViewCell::setShowsDisclosure(bool shows)
{
    m_disclosure->setVisible(shows);
}

void TableViewCell::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_separator)
        return;
    QPainter p(this);
    p.setPen(QColor(200, 199, 204));
    p.drawLine(15, height() - 1, width(), height() - 1);
}

// The container of one row: tap to select, drag left to reveal delete.
class TableRow final : public QWidget
{
public:
    TableRow(TableView *table, IndexPath ip, QWidget *parent)
        : QWidget(parent)
        , m_table(table)
        , m_ip(ip)
    {
        setObjectName(QStringLiteral("tableRow_%1_%2").arg(ip.section).arg(ip.row));
    }

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        m_pressX = e->position().x();
        m_dragged = false;
        e->accept();
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        if (m_pressX - e->position().x() > 30 && !m_dragged) {
            m_dragged = true;
            m_table->showDeleteButton(m_ip);
        }
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (!m_dragged && rect().contains(e->position().toPoint()))
            m_table->selectRow(m_ip);
    }

private:
    TableView *m_table;
    IndexPath m_ip;
    qreal m_pressX = 0;
    bool m_dragged = false;
};

TableView::TableView(Style style, QWidget *parent)
    : QScrollArea(parent)
    , m_style(style)
    , m_content(new QWidget)
    , m_layout(new QVBoxLayout(m_content))
{
    setObjectName(QStringLiteral("tableView"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    applyTouchScrolling(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addStretch();
    setWidget(m_content);
    setBackgroundColor(style == Grouped ? QColor(238, 239, 240) : QColor(Qt::white));
    if (style == Grouped) {
        m_headerHeight = 10;
        m_footerHeight = 10;
    }
}

TableView::~TableView() = default;

void TableView::setBackgroundColor(const QColor &color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    pal.setColor(QPalette::Base, color);
    setPalette(pal);
    m_content->setAutoFillBackground(true);
    m_content->setPalette(pal);
    viewport()->setPalette(pal);
}

void TableView::setTableHeaderView(QWidget *view)
{
    delete m_tableHeader;
    m_tableHeader = view;
    if (view) {
        view->setParent(m_content);
        m_layout->insertWidget(0, view);
        view->show();
    }
}

void TableView::setTableFooterView(QWidget *view)
{
    delete m_tableFooter;
    m_tableFooter = view;
    if (view) {
        view->setParent(m_content);
        m_layout->insertWidget(m_layout->count() - 1, view);
        view->show();
    }
}

void TableView::reloadData()
{
    hideDeleteButton();
    for (QWidget *w : std::as_const(m_built)) {
        m_layout->removeWidget(w);
        w->hide();
        w->deleteLater();
    }
    m_built.clear();
    m_rows.clear();
    m_cells.clear();
    m_headers.clear();
    m_footers.clear();
    m_rowCounts.clear();
    if (!m_source)
        return;

    int insertAt = m_tableHeader ? 1 : 0;
    auto add = [&](QWidget *w) {
        m_layout->insertWidget(insertAt++, w);
        m_built.append(w);
        w->show();
    };
    const int sections = std::max(0, m_source->numberOfSections(this));
    for (int s = 0; s < sections; ++s) {
        const int rows = std::max(0, m_source->numberOfRows(this, s));
        m_rowCounts.append(rows);
        QWidget *header = m_source->viewForHeader(this, s);
        const int hh = m_source->heightForHeader(this, s);
        if (header || hh > 0) {
            if (!header)
                header = new QWidget;
            header->setParent(m_content);
            header->setFixedHeight(hh > 0 ? hh : header->sizeHint().height());
            add(header);
        }
        m_headers.append(header);
        QList<QWidget *> rowList, cellList;
        for (int r = 0; r < rows; ++r) {
            const IndexPath ip{s, r};
            auto *row = new TableRow(this, ip, m_content);
            auto *rl = new QHBoxLayout(row);
            rl->setContentsMargins(0, 0, 0, 0);
            QWidget *cell = m_source->cellForRow(this, ip);
            if (cell) {
                cell->setParent(row);
                rl->addWidget(cell);
                if (auto *std = qobject_cast<TableViewCell *>(cell))
                    std->setSeparatorVisible(m_separators);
            }
            row->setFixedHeight(std::max(0, m_source->heightForRow(this, ip)));
            add(row);
            rowList.append(row);
            cellList.append(cell);
        }
        m_rows.append(rowList);
        m_cells.append(cellList);
        QWidget *footer = m_source->viewForFooter(this, s);
        const int fh = m_source->heightForFooter(this, s);
        if (footer || fh > 0) {
            if (!footer)
                footer = new QWidget;
            footer->setParent(m_content);
            footer->setFixedHeight(fh > 0 ? fh : footer->sizeHint().height());
            add(footer);
        }
        m_footers.append(footer);
    }
}

void TableView::reloadRow(const IndexPath &ip)
{
    QWidget *row = rowWidget(ip);
    if (!row || !m_source)
        return;
    hideDeleteButton();
    if (QWidget *old = m_cells[ip.section][ip.row]) {
        row->layout()->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    QWidget *cell = m_source->cellForRow(this, ip);
    if (cell) {
        cell->setParent(row);
        row->layout()->addWidget(cell);
        if (auto *std = qobject_cast<TableViewCell *>(cell))
            std->setSeparatorVisible(m_separators);
        cell->show();
    }
    m_cells[ip.section][ip.row] = cell;
    row->setFixedHeight(std::max(0, m_source->heightForRow(this, ip)));
}

int TableView::numberOfRows(int section) const
{
    return section >= 0 && section < m_rowCounts.size() ? m_rowCounts[section] : 0;
}

QWidget *TableView::cellForRow(const IndexPath &ip) const
{
    if (ip.section < 0 || ip.section >= m_cells.size() || ip.row < 0 || ip.row >= m_cells[ip.section].size())
        return nullptr;
    return m_cells[ip.section][ip.row];
}

QWidget *TableView::rowWidget(const IndexPath &ip) const
{
    if (ip.section < 0 || ip.section >= m_rows.size() || ip.row < 0 || ip.row >= m_rows[ip.section].size())
        return nullptr;
    return m_rows[ip.section][ip.row];
}

QWidget *TableView::headerView(int section) const
{
    return section >= 0 && section < m_headers.size() ? m_headers[section] : nullptr;
}

QWidget *TableView::footerView(int section) const
{
    return section >= 0 && section < m_footers.size() ? m_footers[section] : nullptr;
}

void TableView::selectRow(const IndexPath &ip)
{
    if (m_deleteButton) {
        hideDeleteButton();
        return;
    }
    if (m_source && rowWidget(ip))
        m_source->didSelectRow(this, ip);
}

void TableView::showDeleteButton(const IndexPath &ip)
{
    hideDeleteButton();
    QWidget *row = rowWidget(ip);
    if (!row || !m_source || !m_source->canEditRow(this, ip))
        return;
    auto *b = new QPushButton(m_source->titleForDeleteConfirmation(this, ip), row);
    b->setObjectName(QStringLiteral("deleteButton"));
    b->setStyleSheet(QStringLiteral("QPushButton{background:rgb(255,59,48);color:white;border:none;}"));
    b->setGeometry(row->width() - 80, 0, 80, row->height());
    connect(b, &QPushButton::clicked, this, [this, ip] {
        hideDeleteButton();
        if (m_source)
            m_source->commitDeleteRow(this, ip);
    });
    b->show();
    b->raise();
    m_deleteButton = b;
}

void TableView::hideDeleteButton()
{
    if (m_deleteButton) {
        m_deleteButton->hide();
        m_deleteButton->deleteLater();
    }
    m_deleteButton = nullptr;
}

void TableView::scrollToRow(const IndexPath &ip)
{
    if (QWidget *row = rowWidget(ip))
        ensureWidgetVisible(row, 0, 0);
}


bool TableView::isScrolledToBottom() const
{
    return verticalScrollBar()->value() == verticalScrollBar()->maximum();
}

} // namespace platform
