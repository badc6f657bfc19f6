#include "PickerView.h"

#include "Accessible.h"
#include "KeyboardFocus.h"
#include "TouchScrolling.h"

#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>

namespace platform {

namespace {

// The size of a wheel's row, told without measuring its text (the column paints its rows
// itself, all as high as the band).
class WheelRowSize final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return {option.rect.width(), PickerView::kRowHeight};
    }
};

// One column of a wheel. Its rows are the list's items, laid out and painted here so that the
// first and the last row can reach the band; the scroll value is the selected row's top, so
// value / kRowHeight is the row in the band whenever the column rests.
class PickerColumn final : public QListWidget
{
public:
    PickerColumn(PickerView *picker, int component)
        : QListWidget(picker)
        , m_picker(picker)
        , m_component(component)
    {
        setObjectName(QStringLiteral("pickerComponent%1").arg(component));
        setFrameShape(QFrame::NoFrame);
        // Single selection, so that assistive technology can choose a row by selecting it.
        setSelectionMode(QAbstractItemView::SingleSelection);
        setAutoScroll(false);
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        // Every row is as high as the next: the list's own layout (which this column does not
        // use) asks one row its size, and is told it without a text being measured.
        setUniformItemSizes(true);
        setItemDelegate(new WheelRowSize(this));
        setRowSnapping(this, PickerView::kRowHeight, [this](int value) { landed(value); });
        viewport()->setAutoFillBackground(false);
        // The keyboard turns it: Tab stops on it, Up and Down turn it, Return takes it.
        setWorksOwnKeys(this);
        // The row in the band is the selected one for assistive technology too (the column
        // draws it so itself, whatever the selection).
        connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
            if (row >= 0)
                selectionModel()->select(model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
            else
                selectionModel()->clearSelection();
        });
        // A row selected or let go by assistive technology (its toggle) is a tap on it: it
        // turns into the band and is reported. Looked at once the selecting is done, as Qt
        // clears the selection before it selects.
        connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
            if (m_selectionSeen)
                return;
            m_selectionSeen = true;
            QMetaObject::invokeMethod(this, [this] {
                m_selectionSeen = false;
                const QModelIndexList chosen = selectionModel()->selectedIndexes();
                const int row = chosen.isEmpty() ? currentRow() : chosen.first().row();
                if (row < 0 || (!chosen.isEmpty() && row == currentRow()))
                    return;
                choose(row, true);
                report();
            }, Qt::QueuedConnection);
        });
    }

    int selected() const { return currentRow(); }

    // Chooses a row without reporting it and brings it into the band.
    void choose(int row, bool animated)
    {
        row = count() > 0 ? std::clamp(row, 0, count() - 1) : -1;
        setCurrentRow(row);
        updateGeometries();
        settleTo(this, std::max(0, row) * PickerView::kRowHeight, animated);
        viewport()->update();
    }

    void setTexts(const QStringList &rows)
    {
        const int keep = currentRow();
        {
            QSignalBlocker block(this);
            clear();
            addItems(rows); // one insertion, not one for each row
        }
        // Fewer rows than before: the last one stays chosen.
        choose(rows.isEmpty() ? -1 : std::clamp(keep, 0, int(rows.size()) - 1), false);
    }

    QRect visualRect(const QModelIndex &index) const override
    {
        if (!index.isValid() || index.row() >= count())
            return {};
        return {0, bandTop() + index.row() * PickerView::kRowHeight - verticalScrollBar()->value(), viewport()->width(),
                PickerView::kRowHeight};
    }

    QModelIndex indexAt(const QPoint &p) const override
    {
        if (p.x() < 0 || p.x() >= viewport()->width())
            return {};
        const int y = p.y() - bandTop() + verticalScrollBar()->value();
        if (y < 0)
            return {};
        const int row = y / PickerView::kRowHeight;
        return row < count() ? model()->index(row, 0) : QModelIndex();
    }

    // Scrolling a row into view puts it in the band, which chooses it.
    void scrollTo(const QModelIndex &index, ScrollHint) override
    {
        if (index.isValid())
            choose(index.row(), false);
    }

protected:
    int bandTop() const { return (viewport()->height() - PickerView::kRowHeight) / 2; }

    void updateGeometries() override
    {
        QAbstractItemView::updateGeometries(); // the list's own layout is not used
        const int last = std::max(0, count() - 1);
        verticalScrollBar()->setRange(0, last * PickerView::kRowHeight);
        verticalScrollBar()->setSingleStep(PickerView::kRowHeight);
        verticalScrollBar()->setPageStep(PickerView::kRowHeight);
        horizontalScrollBar()->setRange(0, 0);
    }

    void scrollContentsBy(int, int) override { viewport()->update(); }

    void resizeEvent(QResizeEvent *event) override
    {
        QListWidget::resizeEvent(event);
        updateGeometries();
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(viewport());
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(viewport()->rect(), Qt::white);
        const int value = verticalScrollBar()->value();
        const int band = bandTop();
        const int first = std::max(0, (value - band) / PickerView::kRowHeight - 1);
        QFont f = font();
        f.setPixelSize(20);
        p.setFont(f);
        for (int row = first; row < count(); ++row) {
            const QRect r = visualRect(model()->index(row, 0));
            if (r.top() > viewport()->height())
                break;
            // Rows fade as they turn away from the band.
            const qreal away = std::abs(r.center().y() - (band + PickerView::kRowHeight / 2.0)) / qreal(std::max(1, band));
            const int grey = qRound(std::clamp(away, 0.0, 1.0) * 150);
            p.setPen(away < 0.2 ? QColor(17, 17, 17) : QColor(grey + 60, grey + 60, grey + 60));
            p.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignCenter, QFontMetrics(f).elidedText(item(row)->text(), Qt::ElideRight, r.width() - 8));
        }
        p.setPen(QPen(QColor(210, 210, 210), 1));
        p.drawLine(QPointF(0, band - 0.5), QPointF(viewport()->width(), band - 0.5));
        p.drawLine(QPointF(0, band + PickerView::kRowHeight + 0.5), QPointF(viewport()->width(), band + PickerView::kRowHeight + 0.5));
    }

    // A press is the touch scrolling's to turn into a drag; a press and lift in place is a tap.
    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        m_pressed = event->button() == Qt::LeftButton;
    }
    void mouseMoveEvent(QMouseEvent *event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent *event) override { mousePressEvent(event); }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        if (!m_pressed || event->button() != Qt::LeftButton)
            return;
        m_pressed = false;
        const QPoint at = event->position().toPoint();
        if (!viewport()->rect().contains(at))
            return; // lifted elsewhere, or a drag took the press over
        const QModelIndex tapped = indexAt(at);
        if (!tapped.isValid()) {
            // Past the last row: back to the chosen row, should the press have stopped the
            // wheel between rows.
            settleTo(this, std::max(0, selected()) * PickerView::kRowHeight, true);
            return;
        }
        choose(tapped.row(), true);
        report();
    }

    // Qt tells a screen reader that the list took the focus, not which of its rows is current
    // (Orca says only "List with 30 items"): the row in the band is told right after, as Qt
    // tells each row the wheel turns to while it has the focus.
    void focusInEvent(QFocusEvent *event) override
    {
        QListWidget::focusInEvent(event);
        QMetaObject::invokeMethod(this, [this] { tellCurrentRow(); }, Qt::QueuedConnection);
    }

    void tellCurrentRow()
    {
        if (!hasFocus() || !currentIndex().isValid() || !QAccessible::isActive())
            return;
        QAccessibleEvent told(this, QAccessible::Focus);
        told.setChild(currentRow()); // the wheel hides no row: its child index is its row
        QAccessible::updateAccessibility(&told);
    }

    // Up and Down turn the wheel by one row, as one notch of a mouse wheel does; PageUp and
    // PageDown by a page (the rows the wheel shows, less one, as in a list), Home and End to the
    // first and the last row. The row comes into the band and is reported, and a screen reader
    // hears it as the list's current item. Return takes what the wheels show (the chooser's 完成).
    void keyPressEvent(QKeyEvent *event) override
    {
        const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
        if (mods != Qt::NoModifier) {
            event->ignore();
            return;
        }
        const int page = std::max(1, viewport()->height() / PickerView::kRowHeight - 1);
        const int from = selected();
        int to = from;
        switch (event->key()) {
        case Qt::Key_Up: to = from - 1; break;
        case Qt::Key_Down: to = from + 1; break;
        case Qt::Key_PageUp: to = from - page; break;
        case Qt::Key_PageDown: to = from + page; break;
        case Qt::Key_Home: to = 0; break;
        case Qt::Key_End: to = count() - 1; break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!event->isAutoRepeat())
                Q_EMIT m_picker->returnPressed();
            return;
        default:
            event->ignore();
            return;
        }
        if (count() == 0)
            return;
        choose(to, true);
        if (selected() != from)
            report();
    }

    void wheelEvent(QWheelEvent *event) override
    {
        event->accept();
        // One notch (120) is one row; finer wheels add up until they make one.
        m_wheel += event->angleDelta().y() != 0 ? event->angleDelta().y() : event->pixelDelta().y() * 120 / PickerView::kRowHeight;
        const int notches = m_wheel / 120;
        if (notches == 0 || count() == 0)
            return;
        m_wheel -= notches * 120;
        const int from = selected();
        choose(from - notches, true);
        if (selected() != from)
            report();
    }

private:
    void landed(int value)
    {
        if (count() == 0)
            return;
        setCurrentRow(std::clamp(value / PickerView::kRowHeight, 0, count() - 1));
        report();
    }

    void report()
    {
        viewport()->update();
        Q_EMIT m_picker->didSelectRow(selected(), m_component);
    }

    PickerView *m_picker;
    int m_component;
    int m_wheel = 0;
    bool m_pressed = false;
    bool m_selectionSeen = false;
};

PickerColumn *asColumn(QListWidget *list)
{
    return static_cast<PickerColumn *>(list);
}

} // namespace

PickerView::PickerView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pickerView"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setFixedHeight(216);
}

void PickerView::addColumns(int count)
{
    qDeleteAll(m_columns);
    m_columns.clear();
    for (int c = 0; c < count; ++c) {
        auto *list = new PickerColumn(this, c);
        list->setAccessibleName(m_names.value(c));
        layout()->addWidget(list);
        list->show();
        m_columns.append(list);
    }
    layout()->setGeometry(rect()); // columns added to a placed wheel take their places now, not later
}

void PickerView::setComponents(const QList<QStringList> &components)
{
    addColumns(int(components.size()));
    for (int c = 0; c < components.size(); ++c)
        setRows(c, components[c]);
}

void PickerView::setRows(int component, const QStringList &rows)
{
    if (QListWidget *list = column(component))
        asColumn(list)->setTexts(rows);
}

void PickerView::setComponentNames(const QStringList &names)
{
    m_names = names;
    for (int c = 0; c < m_columns.size(); ++c)
        m_columns[c]->setAccessibleName(m_names.value(c));
}

int PickerView::numberOfRows(int component) const
{
    QListWidget *list = column(component);
    return list ? list->count() : 0;
}

QString PickerView::titleForRow(int row, int component) const
{
    QListWidget *list = column(component);
    return list && list->item(row) ? list->item(row)->text() : QString();
}

int PickerView::selectedRow(int component) const
{
    QListWidget *list = column(component);
    return list ? list->currentRow() : -1;
}

void PickerView::selectRow(int row, int component, bool animated)
{
    if (QListWidget *list = column(component))
        asColumn(list)->choose(row, animated);
}

QListWidget *PickerView::column(int component) const
{
    return component >= 0 && component < m_columns.size() ? m_columns[component] : nullptr;
}

void PickerView::setDataSource(PickerViewDataSource *dataSource)
{
    m_source = dataSource;
    m_sourceObject = dynamic_cast<QObject *>(dataSource);
    reloadAllComponents();
}

QStringList PickerView::rowsFromSource(int component)
{
    QStringList rows;
    if (!m_sourceObject)
        return rows;
    const int n = std::max(0, m_source->numberOfRowsInComponent(this, component));
    rows.reserve(n);
    for (int r = 0; r < n; ++r)
        rows.append(m_source->titleForRow(this, r, component));
    return rows;
}

void PickerView::reloadAllComponents()
{
    if (!m_sourceObject)
        return;
    const int n = std::max(0, m_source->numberOfComponents(this));
    if (n != numberOfComponents())
        addColumns(n);
    for (int c = 0; c < n; ++c)
        setRows(c, rowsFromSource(c));
}

void PickerView::reloadComponent(int component)
{
    if (m_sourceObject && column(component))
        setRows(component, rowsFromSource(component));
}

PageControl::PageControl(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pageControl"));
    // A tap on a dot turns the page: read as a slider over the pages, named by where it stands.
    setAccessibleRole(this, QAccessible::Slider);
}

void PageControl::setNumberOfPages(int n)
{
    m_pages = std::max(0, n);
    m_current = std::clamp(m_current, 0, std::max(0, m_pages - 1));
    nameForPage();
    updateGeometry();
    update();
}

void PageControl::setCurrentPage(int page)
{
    m_current = std::clamp(page, 0, std::max(0, m_pages - 1));
    nameForPage();
    update();
}

void PageControl::nameForPage()
{
    setAccessibleName(m_pages == 0 ? QString() : QStringLiteral("第%1页，共%2页").arg(m_current + 1).arg(m_pages));
}

namespace {
constexpr int kDotPitch = 14;
constexpr int kDotSize = 7;
} // namespace

int PageControl::pageAt(int x) const
{
    if (m_pages == 0)
        return 0;
    const int total = m_pages * kDotPitch - kDotPitch + kDotSize;
    const int first = (width() - total) / 2;
    // Each dot owns the pitch around it, so a finger need not hit the 7-point dot itself.
    const int slack = (kDotPitch - kDotSize) / 2;
    if (x < first - slack)
        return std::max(0, m_current - 1);
    if (x >= first + total + slack)
        return std::min(m_pages - 1, m_current + 1);
    return std::clamp((x - first + slack) / kDotPitch, 0, m_pages - 1);
}

void PageControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    const int page = pageAt(event->position().toPoint().x());
    if (page == m_current)
        return;
    setCurrentPage(page);
    Q_EMIT valueChanged(page);
}

QSize PageControl::sizeHint() const
{
    return {std::max(0, m_pages * 14), 20};
}

void PageControl::paintEvent(QPaintEvent *)
{
    if (m_pages == 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const int total = m_pages * 14 - 7;
    int x = (width() - total) / 2;
    for (int i = 0; i < m_pages; ++i, x += 14) {
        p.setBrush(i == m_current ? m_currentColor : m_otherColor);
        p.drawEllipse(QRectF(x, height() / 2.0 - 3.5, 7, 7));
    }
}

PagingScrollView::PagingScrollView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pagingScrollView"));
}

void PagingScrollView::setPages(const QList<QWidget *> &pages)
{
    qDeleteAll(m_pages);
    m_pages = pages;
    for (QWidget *p : m_pages) {
        p->setParent(this);
        p->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_current = m_pages.isEmpty() ? 0 : std::clamp(m_current, 0, int(m_pages.size()) - 1);
    layoutPages();
}

QWidget *PagingScrollView::page(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages[index] : nullptr;
}

void PagingScrollView::setCurrentPage(int index, bool animated)
{
    Q_UNUSED(animated);
    if (m_pages.isEmpty())
        return;
    m_current = std::clamp(index, 0, int(m_pages.size()) - 1);
    layoutPages();
}

void PagingScrollView::layoutPages()
{
    // A page turning away under the keyboard's focus (by its timer, say) hands it to the page
    // now shown, not to the window as a hidden focus would go.
    QWidget *focus = QApplication::focusWidget();
    const bool focusInPage = focus && focus != this && isAncestorOf(focus);
    for (int i = 0; i < m_pages.size(); ++i) {
        m_pages[i]->setGeometry((i - m_current) * width(), 0, width(), height());
        if (i == m_current)
            m_pages[i]->show();
    }
    if (focusInPage && !m_pages.isEmpty() && !m_pages[m_current]->isAncestorOf(focus) && m_pages[m_current] != focus)
        giveFocus(m_pages[m_current]);
    for (int i = 0; i < m_pages.size(); ++i) {
        if (i != m_current)
            m_pages[i]->hide();
    }
}

void PagingScrollView::mousePressEvent(QMouseEvent *event)
{
    m_pressX = event->position().x();
    m_pressY = event->position().y();
}

void PagingScrollView::mouseReleaseEvent(QMouseEvent *event)
{
    const qreal dx = event->position().x() - m_pressX;
    const qreal dy = event->position().y() - m_pressY;
    if (std::abs(dx) < 20 && std::abs(dy) < 20) {
        Q_EMIT pageTapped(m_current);
        return;
    }
    // Only a sideways drag turns a page.
    if (std::abs(dx) < 20 || std::abs(dy) > std::abs(dx))
        return;
    const int target = std::clamp(m_current + (dx < 0 ? 1 : -1), 0, std::max(0, int(m_pages.size()) - 1));
    if (target != m_current) {
        setCurrentPage(target);
        Q_EMIT pageChanged(target);
    }
}

void PagingScrollView::resizeEvent(QResizeEvent *)
{
    layoutPages();
}

} // namespace platform
