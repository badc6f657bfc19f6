#include "PickerView.h"

#include "TouchScrolling.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>

namespace platform {

PickerView::PickerView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pickerView"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setFixedHeight(216);
}

void PickerView::setComponents(const QList<QStringList> &components)
{
    qDeleteAll(m_columns);
    m_columns.clear();
    for (int c = 0; c < components.size(); ++c) {
        auto *list = new QListWidget(this);
        list->setObjectName(QStringLiteral("pickerComponent%1").arg(c));
        list->setFrameShape(QFrame::NoFrame);
        applyTouchScrolling(list);
        list->setStyleSheet(QStringLiteral("QListWidget::item{height:36px;}"
                                           "QListWidget::item:selected{background:rgb(238,239,240);color:black;}"));
        layout()->addWidget(list);
        m_columns.append(list);
        connect(list, &QListWidget::itemClicked, this, [this, list, c](QListWidgetItem *item) {
            Q_EMIT didSelectRow(list->row(item), c);
        });
        setRows(c, components[c]);
    }
}

void PickerView::setRows(int component, const QStringList &rows)
{
    QListWidget *list = column(component);
    if (!list)
        return;
    const int keep = list->currentRow();
    QSignalBlocker block(list);
    list->clear();
    for (const QString &r : rows) {
        auto *item = new QListWidgetItem(r, list);
        item->setTextAlignment(Qt::AlignCenter);
    }
    list->setCurrentRow(keep >= 0 && keep < rows.size() ? keep : (rows.isEmpty() ? -1 : 0));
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
    Q_UNUSED(animated);
    if (QListWidget *list = column(component)) {
        QSignalBlocker block(list);
        list->setCurrentRow(row);
        if (list->currentItem())
            list->scrollToItem(list->currentItem(), QAbstractItemView::PositionAtCenter);
    }
}

QListWidget *PickerView::column(int component) const
{
    return component >= 0 && component < m_columns.size() ? m_columns[component] : nullptr;
}

PageControl::PageControl(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pageControl"));
}

void PageControl::setNumberOfPages(int n)
{
    m_pages = std::max(0, n);
    m_current = std::clamp(m_current, 0, std::max(0, m_pages - 1));
    updateGeometry();
    update();
}

void PageControl::setCurrentPage(int page)
{
    m_current = std::clamp(page, 0, std::max(0, m_pages - 1));
    update();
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
    for (int i = 0; i < m_pages.size(); ++i) {
        m_pages[i]->setGeometry((i - m_current) * width(), 0, width(), height());
        m_pages[i]->setVisible(i == m_current);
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
