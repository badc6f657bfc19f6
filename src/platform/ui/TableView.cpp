#include "TableView.h"

#include "Accessible.h"
#include "KeyboardFocus.h"
#include "Palette.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLayoutItem>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

namespace platform {

namespace {
// Up to this many sections their header and footer views live from one reload to the next,
// as the screens' own lists of sections are short; beyond it they come and go like rows.
constexpr int kKeptSectionViews = 64;
// Rows beyond the screen kept built on each side, at least.
constexpr int kMinReach = 100;
// Bounds on one layout pass, whatever heights a source gives.
constexpr int kMaxMeasuresPerPass = 4096;

// A standard cell's text label. QLabel lays a new text out three times for its two size hints,
// which a plain one-line text does not need: its size is that of its one layout, made once per
// text here, the same as QLabel's. Anything else (rich text, wrapping, a picture, an indent, a
// frame, a buddy) keeps QLabel's own measuring.
class CellLabel final : public QLabel
{
public:
    using QLabel::QLabel;
    QSize sizeHint() const override
    {
        if (const std::optional<QSize> hint = plainTextHint())
            return *hint;
        return QLabel::sizeHint();
    }
    QSize minimumSizeHint() const override
    {
        // Without wrapping the text's narrowest layout is its only one.
        if (const std::optional<QSize> hint = plainTextHint())
            return *hint;
        return QLabel::minimumSizeHint();
    }

private:
    struct Measure
    {
        QString text;
        QFont font;
        int margin = 0;
        QMargins contents;
        Qt::Alignment alignment;
        QSize minimum;
        bool operator==(const Measure &) const = default;
    };
    std::optional<QSize> plainTextHint() const
    {
        if (textFormat() != Qt::PlainText || wordWrap() || indent() >= 0 || frameWidth() > 0 || text().isEmpty()
            || buddy() || !pixmap().isNull())
            return std::nullopt;
        Measure now{text(), font(), margin(), contentsMargins(), alignment(), minimumSize()};
        if (!(now == m_measure) || !m_hint.isValid()) {
            // As QLabel measures a text: at most 2000 pixels wide, the margin on each side,
            // centring left out (it only moves the text).
            const int extra = 2 * now.margin;
            const QSize around(now.contents.left() + now.contents.right(), now.contents.top() + now.contents.bottom());
            const Qt::LayoutDirection direction = now.text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
            const int flags = int(QStyle::visualAlignment(direction, now.alignment)) & ~(Qt::AlignVCenter | Qt::AlignHCenter);
            const QRect br = fontMetrics().boundingRect(0, 0, 2000 - (extra + around.width()), 2000, flags, now.text);
            m_hint = (QSize(br.width() + extra, br.height() + extra) + around).expandedTo(now.minimum);
            m_measure = std::move(now);
        }
        return m_hint;
    }
    mutable Measure m_measure;
    mutable QSize m_hint;
};

// The height a box layout would give the view at this width.
int preferredHeight(QWidget *view, int width)
{
    if (!view || view->isHidden())
        return 0;
    QWidgetItem item(view);
    return std::max(0, item.hasHeightForWidth() ? item.heightForWidth(width) : item.sizeHint().height());
}

// The heights of the table's slots (each section's header, its rows, its footer) as a Fenwick
// tree: the offset of a slot, a changed height and the slot at an offset each cost log n.
class Heights
{
public:
    void reset(std::vector<int> heights)
    {
        m_h = std::move(heights);
        const int n = size();
        m_tree.assign(size_t(n) + 1, 0);
        for (int i = 1; i <= n; ++i) {
            m_tree[size_t(i)] += m_h[size_t(i - 1)];
            const int j = i + (i & -i);
            if (j <= n)
                m_tree[size_t(j)] += m_tree[size_t(i)];
        }
        m_step = n > 0 ? 1 : 0;
        while (m_step > 0 && m_step <= n / 2)
            m_step *= 2;
    }
    // count slots of height h before slot at.
    void insert(int at, int count, int h)
    {
        std::vector<int> heights = std::move(m_h);
        heights.insert(heights.begin() + at, size_t(count), h);
        reset(std::move(heights));
    }
    int size() const { return int(m_h.size()); }
    int at(int i) const { return m_h[size_t(i)]; }
    void set(int i, int h)
    {
        const qint64 delta = qint64(h) - m_h[size_t(i)];
        m_h[size_t(i)] = h;
        for (int j = i + 1; j <= size(); j += j & -j)
            m_tree[size_t(j)] += delta;
    }
    // The top of slot i: the heights of the slots before it.
    qint64 offset(int i) const
    {
        qint64 sum = 0;
        for (int j = i; j > 0; j -= j & -j)
            sum += m_tree[size_t(j)];
        return sum;
    }
    qint64 total() const { return offset(size()); }
    // The first slot that ends below y (size() when none does).
    int slotAt(qint64 y) const
    {
        int pos = 0;
        for (int step = m_step; step > 0; step >>= 1) {
            if (pos + step <= size() && m_tree[size_t(pos + step)] <= y) {
                pos += step;
                y -= m_tree[size_t(pos)];
            }
        }
        return pos;
    }

private:
    std::vector<int> m_h;
    std::vector<qint64> m_tree;
    int m_step = 0;
};
} // namespace

int TableViewSource::heightForRow(TableView *tv, const IndexPath &) { return tv->rowHeight(); }
int TableViewSource::heightForHeader(TableView *tv, int) { return tv->sectionHeaderHeight(); }
int TableViewSource::heightForFooter(TableView *tv, int) { return tv->sectionFooterHeight(); }

TableViewCell::TableViewCell(Style style, QWidget *parent)
    : QWidget(parent)
    , m_image(new QLabel(this))
    , m_text(new CellLabel(this))
    , m_detail(new CellLabel(this))
    , m_disclosure(new QLabel(QStringLiteral("›"), this))
{
    platform::fillBackground(this, Qt::white);
    m_image->setObjectName(QStringLiteral("imageView"));
    m_text->setObjectName(QStringLiteral("textLabel"));
    m_detail->setObjectName(QStringLiteral("detailTextLabel"));
    m_disclosure->setObjectName(QStringLiteral("disclosure"));
    for (QLabel *l : {m_text, m_detail}) {
        l->setTextFormat(Qt::PlainText);
        platform::truncateTail(l);
    }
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
    // A one-pixel strip: the pixels of a one-pixel line, without the pen's stroking.
    QPainter p(this);
    p.fillRect(15, height() - 1, width() - 15, 1, QColor(200, 199, 204));
}

// The container of one row: tap to select, drag left to reveal delete. Containers are kept
// and given to other rows as the table scrolls.
class TableRow final : public CellHolder
{
public:
    TableRow(TableView *table, QWidget *parent)
        : CellHolder(parent)
        , m_table(table)
    {
        // Read as a row of a list, its cell's texts under it, and pressed as a tap selects it.
        setAccessibleRole(this, QAccessible::ListItem);
        // What a swipe reveals is also offered by its title, to a screen reader and to the
        // Delete key, and leads where the revealed button does.
        offerActions(
            this, [this] { return m_table->canDeleteRow(m_ip) ? QStringList{m_table->deleteTitle(m_ip)} : QStringList(); },
            [this](const QString &) { m_table->commitDeleteRow(m_ip); });
    }

    TableView *table() const { return m_table; }
    IndexPath indexPath() const { return m_ip; }
    // Whether it holds a form rather than a choice (TableView::setFormCell).
    void holdForm(bool form)
    {
        if (form == m_form)
            return;
        m_form = form;
        setAccessibleRole(this, form ? QAccessible::Grouping : QAccessible::ListItem);
    }
    void setIndexPath(const IndexPath &ip)
    {
        m_ip = ip;
        setObjectName(QStringLiteral("tableRow_%1_%2").arg(ip.section).arg(ip.row));
    }
    void cancelTouch() override
    {
        m_pressed = false;
        m_dragged = false;
    }

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        m_pressX = e->position().x();
        m_pressed = true;
        m_dragged = false;
        e->accept();
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        if (m_pressed && m_pressX - e->position().x() > 30 && !m_dragged) {
            m_dragged = true;
            m_table->showDeleteButton(m_ip);
        }
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        const bool tapped = m_pressed && !m_dragged && rect().contains(e->position().toPoint());
        cancelTouch();
        if (tapped)
            m_table->selectRow(m_ip);
    }
    // Delete on the row, or on a control in it that takes no such key.
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Delete && !(e->modifiers() & ~Qt::KeypadModifier) && m_table->canDeleteRow(m_ip)) {
            if (!e->isAutoRepeat())
                m_table->commitDeleteRow(m_ip);
            e->accept();
            return;
        }
        CellHolder::keyPressEvent(e);
    }

private:
    TableView *m_table;
    IndexPath m_ip;
    qreal m_pressX = 0;
    bool m_pressed = false;
    bool m_dragged = false;
    bool m_form = false;
};

constexpr char kFormCell[] = "vqTableFormCell";

struct TableView::Layout
{
    std::vector<int> sectionBase; // the slot of each section's header; rows follow, then the footer
    Heights heights;
    std::vector<bool> known;      // heights asked of the source (the others are estimates)
    bool keptSectionViews = true;
    QHash<int, TableRow *> rows;  // built rows by slot
    QHash<int, QWidget *> views;  // built section headers and footers by slot
    bool inLayout = false;
    // Rows given back during a layout pass are hidden at its end, unless another row took them:
    // a row scrolled off and on again is not hidden and shown.
    QList<QPointer<TableRow>> toHide;
    // The list has moved since its last reload: rows are kept built around the screen, not only
    // on it.
    bool moved = false;
    // Rows were added at the end since the list last moved: those that show are built, the
    // others once it moves again (what is built around the screen stays meanwhile).
    bool appended = false;

    int sectionOf(int slot) const
    {
        return int(std::upper_bound(sectionBase.begin(), sectionBase.end(), slot) - sectionBase.begin()) - 1;
    }
};

TableView::TableView(Style style, QWidget *parent)
    : CellScrollView(AttachedHeight::Preferred, parent)
    , m_style(style)
    , d(std::make_unique<Layout>())
{
    setObjectName(QStringLiteral("tableView"));
    // Rows are reused and moved as the list scrolls; headers and footers come and go: a screen
    // reader gets them as they stand.
    readInScreenOrder(content());
    setBackgroundColor(style == Grouped ? QColor(238, 239, 240) : QColor(Qt::white));
    // The content grows and shrinks at its end as rows come (a page loaded, heights learnt):
    // what it already shows stays where it is and is not painted again.
    content()->setAttribute(Qt::WA_StaticContents);
    if (style == Grouped) {
        m_headerHeight = 10;
        m_footerHeight = 10;
    }
}

TableView::~TableView() = default;

CellHolder *TableView::makeHolder()
{
    return new TableRow(this, content());
}

void TableView::setFormCell(QWidget *cell)
{
    if (cell)
        cell->setProperty(kFormCell, true);
}

void TableView::setTableHeaderView(QWidget *view)
{
    attachView(m_tableHeader, view);
}

void TableView::setTableFooterView(QWidget *view)
{
    attachView(m_tableFooter, view);
}

int TableView::rowSlot(const IndexPath &ip) const
{
    if (ip.section < 0 || ip.section >= m_rowCounts.size() || ip.row < 0 || ip.row >= m_rowCounts[ip.section])
        return -1;
    return d->sectionBase[size_t(ip.section)] + 1 + ip.row;
}

int TableView::sectionSlot(int section, bool footer) const
{
    if (section < 0 || section >= m_rowCounts.size())
        return -1;
    return d->sectionBase[size_t(section)] + (footer ? 1 + m_rowCounts[section] : 0);
}

TableSpot TableView::spotOf(const QWidget *w) const
{
    TableSpot spot;
    for (; w && w != content(); w = w->parentWidget()) {
        if (w->parentWidget() != content())
            continue;
        auto *holder = const_cast<QWidget *>(w);
        if (auto *row = dynamic_cast<const TableRow *>(w)) {
            if (d->rows.value(rowSlot(row->indexPath())) != row)
                return spot; // given back, waiting to be reused
            spot.part = TableSpot::Row;
            spot.ip = row->indexPath();
        } else {
            const int slot = d->views.key(holder, -1);
            if (slot < 0)
                return spot;
            const int section = d->sectionOf(slot);
            const bool footer = slot != d->sectionBase[size_t(section)];
            spot.part = footer ? TableSpot::Footer : TableSpot::Header;
            spot.ip = {section, footer ? numberOfRows(section) : 0};
        }
        spot.holder = holder;
        return spot;
    }
    return spot;
}

TableSpot TableView::holderAt(const TableSpot &spot) const
{
    TableSpot at = spot;
    at.holder = nullptr;
    const int section = spot.ip.section;
    if (spot.part == TableSpot::None || section < 0 || section >= numberOfSections())
        return at;
    if (spot.part != TableSpot::Row) {
        at.holder = spot.part == TableSpot::Footer ? footerView(section) : headerView(section);
        if (at.holder || spot.part == TableSpot::Header)
            return at;
        at.part = TableSpot::Row; // the footer went: the row now standing where it stood
    }
    if (numberOfRows(section) == 0)
        return at;
    at.ip.row = std::clamp(spot.ip.row, 0, numberOfRows(section) - 1);
    at.holder = rowWidget(at.ip);
    return at;
}

bool TableView::moveFocusByKey(int key, const QWidget *from)
{
    const TableSpot at = spotOf(from);
    if (at.part != TableSpot::Row)
        return false;
    // The rows of every section as one run.
    int index = at.ip.row;
    int total = 0;
    for (int s = 0; s < numberOfSections(); ++s) {
        if (s < at.ip.section)
            index += numberOfRows(s);
        total += numberOfRows(s);
    }
    const int page = std::max(1, viewSize().height() / std::max(1, at.holder->height()) - 1);
    int to = index;
    switch (key) {
    case Qt::Key_Up: to = index - 1; break;
    case Qt::Key_Down: to = index + 1; break;
    case Qt::Key_PageUp: to = index - page; break;
    case Qt::Key_PageDown: to = index + page; break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = total - 1; break;
    default: return false;
    }
    to = std::clamp(to, 0, total - 1);
    if (to == index)
        return true; // the first or the last row: the focus stays
    IndexPath ip{0, to};
    while (ip.section < numberOfSections() && ip.row >= numberOfRows(ip.section))
        ip.row -= numberOfRows(ip.section++);
    giveFocus(firstKeyboardControlIn(rowWidget(ip)));
    return true;
}

void TableView::reloadData()
{
    const KeptFocus kept(this);
    rebuild();
}

void TableView::rebuild()
{
    hideDeleteButton();
    // Given back from the last row up, a cell is taken again first by the row it showed: a row
    // rebuilt with the same record keeps its widget, so a reader hears no change of a state or a
    // name that is not there (a variant chosen again read "not selected" as its widget went to
    // another variant).
    QList<int> built = d->rows.keys();
    std::sort(built.begin(), built.end(), std::greater<>());
    for (int slot : std::as_const(built))
        releaseRow(slot);
    for (int slot : d->views.keys())
        releaseView(slot);
    m_rowCounts.clear();
    d->sectionBase.clear();
    d->known.clear();
    d->moved = false;
    d->appended = false;

    std::vector<int> heights;
    if (m_source) {
        const int sections = std::max(0, m_source->numberOfSections(this));
        for (int s = 0; s < sections; ++s)
            m_rowCounts.append(std::max(0, m_source->numberOfRows(this, s)));
        d->keptSectionViews = sections <= kKeptSectionViews;
        qint64 slots = 0;
        for (int rows : std::as_const(m_rowCounts))
            slots += qint64(rows) + 2;
        heights.reserve(size_t(slots));
        d->known.reserve(size_t(slots));
        d->sectionBase.reserve(size_t(sections));
        // Rows not asked yet count as high as the first row.
        int estimate = m_rowHeight;
        bool estimated = false;
        auto addSectionView = [&](int s, bool footer) {
            const auto [height, known] = sectionViewHeight(int(heights.size()), s, footer);
            heights.push_back(height);
            d->known.push_back(known);
        };
        for (int s = 0; s < sections; ++s) {
            d->sectionBase.push_back(int(heights.size()));
            addSectionView(s, false);
            int rows = m_rowCounts[s];
            if (rows > 0 && !estimated) {
                estimate = std::max(0, m_source->heightForRow(this, {s, 0}));
                estimated = true;
                heights.push_back(estimate);
                d->known.push_back(true);
                --rows;
            }
            heights.insert(heights.end(), size_t(rows), estimate);
            d->known.insert(d->known.end(), size_t(rows), false);
            addSectionView(s, true);
        }
    }
    d->heights.reset(std::move(heights));
    relayout();
}

std::pair<int, bool> TableView::sectionViewHeight(int slot, int section, bool footer)
{
    if (d->keptSectionViews) {
        QWidget *view = makeSectionView(slot);
        return {view ? view->height() : 0, true};
    }
    // A view without a height of its own is sized when it comes near the screen.
    const int given = footer ? m_source->heightForFooter(this, section) : m_source->heightForHeader(this, section);
    return {std::max(0, given), given > 0};
}

void TableView::appendRows(int section)
{
    if (!m_source || section < 0 || section >= m_rowCounts.size()
        || m_source->numberOfSections(this) != m_rowCounts.size()) {
        reloadData();
        return;
    }
    const int rows = std::max(0, m_source->numberOfRows(this, section));
    const int added = rows - m_rowCounts[section];
    // The first row of all gives the estimate for rows not asked yet (see reloadData).
    const auto firstFilled = std::find_if(m_rowCounts.cbegin(), m_rowCounts.cend(), [](int n) { return n > 0; });
    if (added < 0 || firstFilled == m_rowCounts.cend()) {
        reloadData();
        return;
    }
    const KeptFocus kept(this);
    hideDeleteButton();
    // The header above the section stays as it is; the footer below the new rows is asked again
    // (a kept footer the source gives back again stays as it is).
    const int footer = sectionSlot(section, true);
    QWidget *oldFooter = d->keptSectionViews ? d->views.take(footer) : nullptr;
    releaseView(footer);
    // Everything from the old footer on moves down by the new rows.
    auto shift = [&](auto &bySlot) {
        std::remove_reference_t<decltype(bySlot)> moved;
        for (auto it = bySlot.cbegin(); it != bySlot.cend(); ++it)
            moved.insert(it.key() >= footer ? it.key() + added : it.key(), it.value());
        bySlot.swap(moved);
    };
    if (added > 0) {
        shift(d->rows);
        shift(d->views);
        for (size_t s = size_t(section) + 1; s < d->sectionBase.size(); ++s)
            d->sectionBase[s] += added;
        // New rows count as high as the first row until asked, as after a reload.
        const int estimate = d->heights.at(sectionSlot(int(firstFilled - m_rowCounts.cbegin()), false) + 1);
        d->heights.insert(footer, added, estimate);
        d->known.insert(d->known.begin() + footer, size_t(added), false);
        m_rowCounts[section] = rows;
        d->appended = true;
    }
    const int slot = sectionSlot(section, true);
    const auto [height, known] = sectionViewHeight(slot, section, true);
    if (oldFooter && d->views.value(slot) != oldFooter) {
        oldFooter->hide();
        oldFooter->deleteLater();
    }
    d->heights.set(slot, height);
    d->known[size_t(slot)] = known;
    relayout();
}

QWidget *TableView::makeSectionView(int slot)
{
    const int s = d->sectionOf(slot);
    const bool footer = slot != d->sectionBase[size_t(s)];
    QWidget *view = footer ? m_source->viewForFooter(this, s) : m_source->viewForHeader(this, s);
    const int given = footer ? m_source->heightForFooter(this, s) : m_source->heightForHeader(this, s);
    if (!view && given <= 0)
        return nullptr;
    if (!view)
        view = new QWidget;
    if (view->parentWidget() != content())
        view->setParent(content());
    view->setFixedHeight(given > 0 ? given : std::max(0, view->sizeHint().height()));
    view->show();
    d->views.insert(slot, view);
    return view;
}

void TableView::reloadRow(const IndexPath &ip)
{
    const int slot = rowSlot(ip);
    if (slot < 0 || !m_source)
        return;
    hideDeleteButton();
    if (d->rows.contains(slot))
        releaseRow(slot);
    d->heights.set(slot, std::max(0, m_source->heightForRow(this, ip)));
    d->known[size_t(slot)] = true;
    relayout();
}

void TableView::measure(int slot)
{
    d->known[size_t(slot)] = true;
    if (!m_source)
        return;
    if (isSectionSlot(slot)) {
        // A section view that gave no height: its own size counts.
        if (!d->views.contains(slot))
            makeSectionView(slot);
        QWidget *view = d->views.value(slot);
        d->heights.set(slot, view ? view->height() : 0);
        return;
    }
    const int s = d->sectionOf(slot);
    d->heights.set(slot, std::max(0, m_source->heightForRow(this, {s, slot - d->sectionBase[size_t(s)] - 1})));
}

// Asks the heights of the slots within reach of the scroll position top; returns top moved
// by what the answers changed above it, so what shows stays where it was.
int TableView::measureAround(int top, int headerHeight, int viewHeight, int margin)
{
    const Heights &h = d->heights;
    const qint64 contentTop = qint64(top) - headerHeight;
    // At the very top nothing is anchored: what grows there pushes the rows down.
    const int anchor = contentTop > 0 ? h.slotAt(contentTop) : -1;
    const qint64 into = anchor >= 0 && anchor < h.size() ? contentTop - h.offset(anchor) : 0;
    const qint64 from = std::max<qint64>(0, contentTop - margin);
    const qint64 to = contentTop + viewHeight + margin;
    int measured = 0;
    int slot = h.slotAt(from - 1);
    qint64 y = h.offset(slot);
    for (; slot < h.size() && y < to && measured < kMaxMeasuresPerPass; ++slot) {
        if (!d->known[size_t(slot)]) {
            measure(slot);
            ++measured;
        }
        y += h.at(slot);
    }
    if (measured == 0 || anchor < 0 || anchor >= h.size())
        return top;
    const qint64 keep = std::min<qint64>(into, std::max(0, h.at(anchor) - 1));
    return toInt(headerHeight + h.offset(anchor) + keep);
}

bool TableView::inReach(int slot, qint64 y, int h, qint64 from, qint64 to) const
{
    if (h > 0)
        return y < to && y + h > from;
    // Nothing of an empty row shows; an empty section view stays while its place is in reach.
    return d->views.contains(slot) && y >= from && y < to;
}

void TableView::relayout()
{
    if (d->inLayout)
        return;
    d->inLayout = true;
    // The row with the keyboard's focus stays built while a scroll (not a key) takes it out of
    // reach, as an item view's current row stays current: the next key goes on from it.
    QWidget *focus = QApplication::focusWidget();
    const TableSpot focused = focus && content()->isAncestorOf(focus) ? spotOf(focus) : TableSpot();
    const int focusedSlot = focused.part == TableSpot::Row ? rowSlot(focused.ip) : -1;
    QScrollBar *bar = verticalScrollBar();
    int top = bar->value();
    int viewHeight = viewSize().height();
    int headerHeight = 0;
    for (int pass = 0; pass < 8; ++pass) {
        const int width = viewSize().width();
        headerHeight = preferredHeight(m_tableHeader, width);
        const int footerHeight = preferredHeight(m_tableFooter, width);
        viewHeight = viewSize().height();
        const int margin = std::max({kMinReach, viewHeight / 2, m_minReach});
        const int anchored = measureAround(top, headerHeight, viewHeight, margin);
        setContentHeight(qint64(headerHeight) + d->heights.total() + footerHeight, viewHeight);
        bar->setValue(anchored);
        const int now = bar->value();
        if (now == top && anchored == top)
            break;
        top = now;
    }
    // The range may have brought up the scroll bar, which narrows the viewport.
    const QSize view = viewSize();
    const qint64 contentTop = qint64(top) - headerHeight;
    // A reloaded list builds what shows and is on screen the sooner; the rows around the
    // screen are built once it moves. Rows added at the end likewise: a page loaded at the end
    // of the list shows its first rows at once, and the rest are built as the list moves on.
    const int reach = std::max({kMinReach, view.height() / 2, m_minReach});
    const int margin = d->moved ? reach : m_minReach;
    const qint64 from = contentTop - margin;
    const qint64 to = contentTop + view.height() + margin;
    const int buildMargin = d->appended ? m_minReach : margin;
    const qint64 buildFrom = contentTop - buildMargin;
    const qint64 buildTo = contentTop + view.height() + buildMargin;
    const Heights &h = d->heights;

    // After a reload with fewer slots, rows built for the old data may lie past the end.
    const auto gone = [this, &h, from, to, focusedSlot](int slot) {
        return slot >= h.size() || (slot != focusedSlot && !inReach(slot, h.offset(slot), h.at(slot), from, to));
    };
    for (int slot : d->rows.keys()) {
        if (gone(slot))
            releaseRow(slot);
    }
    if (!d->keptSectionViews) {
        for (int slot : d->views.keys()) {
            if (gone(slot))
                releaseView(slot);
        }
    }
    if (m_source) {
        int slot = h.slotAt(std::max<qint64>(0, buildFrom) - 1);
        qint64 y = h.offset(slot);
        for (; slot < h.size() && y < buildTo; ++slot) {
            const int height = h.at(slot);
            if (height > 0 && y + height > buildFrom && !builtSlot(slot))
                buildSlot(slot);
            y += height;
        }
    }
    placeBuilt(top, headerHeight, view.width());
    for (const QPointer<TableRow> &row : std::as_const(d->toHide)) {
        if (row && !row->inUse)
            row->hide();
    }
    d->toHide.clear();
    d->inLayout = false;
}

void TableView::scrollContentsBy(int dx, int dy)
{
    d->moved = true;
    d->appended = false;
    CellScrollView::scrollContentsBy(dx, dy);
}

void TableView::placeBuilt(int top, int headerHeight, int width)
{
    // The content is the table, rows at their places in it, and a scroll moves only the
    // content: one move for the lot, whatever the number of rows built (moving the rows
    // themselves costs an event each, on every step of a scroll). A widget is at most
    // QWIDGETSIZE_MAX high, so a taller table is shown through a stretch of it that starts at
    // a whole number of chunks above the screen; the rows are placed again when it moves on.
    constexpr qint64 kChunk = qint64(1) << 20;
    constexpr qint64 kSpan = 4 * kChunk;
    const Heights &h = d->heights;
    const qint64 full = qint64(headerHeight) + h.total() + preferredHeight(m_tableFooter, width);
    const int viewHeight = viewSize().height();
    const qint64 base = full > kSpan ? qint64(top) / kChunk * kChunk : 0;
    const qint64 height = std::max<qint64>(std::min(full - base, kSpan), qint64(top) - base + viewHeight);
    const QRect sheet(0, toInt(base - top), width, toInt(height));
    if (content()->geometry() != sheet)
        content()->setGeometry(sheet);
    auto place = [](QWidget *w, const QRect &r) {
        if (w->geometry() != r)
            w->setGeometry(r);
    };
    auto placeSlot = [&](QWidget *w, int slot) {
        place(w, QRect(0, toInt(headerHeight + h.offset(slot) - base), width, h.at(slot)));
    };
    for (auto it = d->rows.cbegin(); it != d->rows.cend(); ++it)
        placeSlot(it.value(), it.key());
    for (auto it = d->views.cbegin(); it != d->views.cend(); ++it)
        placeSlot(it.value(), it.key());
    if (m_tableHeader)
        place(m_tableHeader, QRect(0, toInt(-base), width, headerHeight));
    if (m_tableFooter)
        place(m_tableFooter, QRect(0, toInt(headerHeight + h.total() - base), width, preferredHeight(m_tableFooter, width)));
}

void TableView::buildSlot(int slot)
{
    if (isSectionSlot(slot)) {
        if (!d->views.contains(slot))
            makeSectionView(slot);
        return;
    }
    buildRow(slot);
}

void TableView::buildRow(int slot)
{
    const int s = d->sectionOf(slot);
    const IndexPath ip{s, slot - d->sectionBase[size_t(s)] - 1};
    auto *row = static_cast<TableRow *>(holdCell([this, &ip] { return m_source->cellForRow(this, ip); }));
    row->setIndexPath(ip);
    row->holdForm(row->cell() && row->cell()->property(kFormCell).toBool());
    if (auto *standard = qobject_cast<TableViewCell *>(row->cell()))
        standard->setSeparatorVisible(m_separators);
    d->rows.insert(slot, row);
}

void TableView::releaseRow(int slot)
{
    TableRow *row = d->rows.take(slot);
    if (!row)
        return;
    if (m_deleteButton && m_deleteButton->parentWidget() == row)
        hideDeleteButton();
    // Hiding a row that holds the focus would hand it to the next row's control, and the
    // table would scroll to that row: the row simply gives the focus up.
    if (QWidget *focus = QApplication::focusWidget(); focus && row->isAncestorOf(focus))
        focus->clearFocus();
    if (d->inLayout)
        d->toHide.append(row);
    else
        row->hide();
    giveBack(row);
}

void TableView::releaseView(int slot)
{
    if (QWidget *view = d->views.take(slot)) {
        // As a row does: Qt would hand the focus on to the next control it knows of.
        if (QWidget *focus = QApplication::focusWidget(); focus && view->isAncestorOf(focus))
            focus->clearFocus();
        view->hide();
        view->deleteLater();
    }
}

int TableView::numberOfRows(int section) const
{
    return section >= 0 && section < m_rowCounts.size() ? m_rowCounts[section] : 0;
}

bool TableView::isSectionSlot(int slot) const
{
    const int s = d->sectionOf(slot);
    const int base = d->sectionBase[size_t(s)];
    return slot == base || slot == base + 1 + m_rowCounts[s];
}

QWidget *TableView::builtSlot(int slot) const
{
    if (TableRow *row = d->rows.value(slot))
        return row;
    return d->views.value(slot);
}

QWidget *TableView::ensureSlotBuilt(int slot)
{
    if (slot < 0)
        return nullptr;
    if (QWidget *w = builtSlot(slot))
        return w;
    if (isSectionSlot(slot) && (d->keptSectionViews || (d->known[size_t(slot)] && d->heights.at(slot) == 0))) {
        // Kept section views are all built; an empty section view is asked for where it stands.
        if (d->keptSectionViews || !m_source)
            return nullptr;
        makeSectionView(slot);
        const int width = viewSize().width();
        placeBuilt(verticalScrollBar()->value(), preferredHeight(m_tableHeader, width), width);
        return builtSlot(slot);
    }
    scrollToSlot(slot);
    if (QWidget *w = builtSlot(slot))
        return w;
    // Out of reach even on screen (an empty row, a table not shown yet): built where it stands
    // until the next layout.
    if (!m_source)
        return nullptr;
    if (!d->known[size_t(slot)])
        measure(slot);
    buildSlot(slot);
    const int width = viewSize().width();
    placeBuilt(verticalScrollBar()->value(), preferredHeight(m_tableHeader, width), width);
    return builtSlot(slot);
}

QWidget *TableView::cellForRow(const IndexPath &ip) const
{
    auto *row = static_cast<TableRow *>(rowWidget(ip));
    return row ? row->cell() : nullptr;
}

QWidget *TableView::rowWidget(const IndexPath &ip) const
{
    // Reaching a row scrolls to it, as a person does before touching it.
    return const_cast<TableView *>(this)->ensureSlotBuilt(rowSlot(ip));
}

QWidget *TableView::headerView(int section) const
{
    return const_cast<TableView *>(this)->ensureSlotBuilt(sectionSlot(section, false));
}

QWidget *TableView::footerView(int section) const
{
    return const_cast<TableView *>(this)->ensureSlotBuilt(sectionSlot(section, true));
}

QList<IndexPath> TableView::indexPathsForBuiltRows() const
{
    QList<int> slots = d->rows.keys();
    std::sort(slots.begin(), slots.end());
    QList<IndexPath> out;
    for (int slot : std::as_const(slots))
        out.append(d->rows.value(slot)->indexPath());
    return out;
}

void TableView::selectRow(const IndexPath &ip)
{
    if (m_deleteButton) {
        hideDeleteButton();
        return;
    }
    if (m_source && rowSlot(ip) >= 0)
        m_source->didSelectRow(this, ip);
}

void TableView::showDeleteButton(const IndexPath &ip)
{
    hideDeleteButton();
    if (rowSlot(ip) < 0 || !m_source || !m_source->canEditRow(this, ip))
        return;
    QWidget *row = rowWidget(ip);
    if (!row)
        return;
    auto *b = new QPushButton(m_source->titleForDeleteConfirmation(this, ip), row);
    b->setObjectName(QStringLiteral("deleteButton"));
    b->setStyleSheet(QStringLiteral("QPushButton{background:rgb(255,59,48);color:white;border:none;}"));
    b->setGeometry(row->width() - 80, 0, 80, row->height());
    connect(b, &QPushButton::clicked, this, [this, ip] { commitDeleteRow(ip); });
    b->show();
    b->raise();
    m_deleteButton = b;
}

bool TableView::canDeleteRow(const IndexPath &ip)
{
    return m_source && rowSlot(ip) >= 0 && m_source->canEditRow(this, ip);
}

QString TableView::deleteTitle(const IndexPath &ip)
{
    return m_source ? m_source->titleForDeleteConfirmation(this, ip) : QString();
}

void TableView::commitDeleteRow(const IndexPath &ip)
{
    hideDeleteButton();
    if (m_source && rowSlot(ip) >= 0)
        m_source->commitDeleteRow(this, ip);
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
    scrollToSlot(rowSlot(ip));
}

// Scrolls as little as shows the whole slot, once the heights of the slot and of a screenful
// above it are known, so that it lands where the rows around it will stand.
void TableView::scrollToSlot(int slot)
{
    if (slot < 0 || slot >= d->heights.size())
        return;
    const QSize view = viewSize();
    if (!d->known[size_t(slot)])
        measure(slot);
    qint64 above = 0;
    for (int s = slot - 1, n = 0; s >= 0 && above < view.height() && n < kMaxMeasuresPerPass; --s, ++n) {
        if (!d->known[size_t(s)])
            measure(s);
        above += d->heights.at(s);
    }
    const int headerHeight = preferredHeight(m_tableHeader, view.width());
    const int footerHeight = preferredHeight(m_tableFooter, view.width());
    const qint64 y = headerHeight + d->heights.offset(slot);
    const int h = d->heights.at(slot);
    QScrollBar *bar = verticalScrollBar();
    qint64 top = bar->value();
    if (y < top)
        top = y;
    else if (y + h > top + view.height())
        top = y + h - view.height();
    const bool nested = d->inLayout;
    d->inLayout = true; // one layout below, at the new place
    setContentHeight(qint64(headerHeight) + d->heights.total() + footerHeight, view.height());
    bar->setValue(toInt(top));
    d->inLayout = nested;
    relayout();
}

bool TableView::isScrolledToBottom() const
{
    return verticalScrollBar()->value() == verticalScrollBar()->maximum();
}

bool TableView::focusNextPrevChild(bool next)
{
    if (!QWidget::focusNextPrevChild(next))
        return false;
    for (QWidget *w = focusWidget(); w && w != content(); w = w->parentWidget()) {
        if (auto *row = dynamic_cast<TableRow *>(w); row && row->table() == this) {
            scrollToRow(row->indexPath());
            break;
        }
    }
    return true;
}

} // namespace platform
