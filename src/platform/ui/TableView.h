#pragma once

#include "CellScrollView.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <QPushButton>

#include <algorithm>
#include <memory>
#include <utility>

namespace platform {

class TableView;
class TableRow;

struct IndexPath
{
    int section = 0;
    int row = 0;
    bool operator==(const IndexPath &) const = default;
};

// Where a widget stands in a table: in a row, or in a section's header or footer (ip.row is
// then the section's row count, the place after its rows). The keyboard's marks find a
// control again by it once the table was rebuilt (KeyboardFocus.h).
struct TableSpot
{
    enum Part { None, Row, Header, Footer };
    Part part = None;
    IndexPath ip;
    QWidget *holder = nullptr; // the row or the section view
    bool operator==(const TableSpot &o) const { return part == o.part && ip == o.ip; }
};

// What a table asks of its screen. Only the row count and the cells must be given.
// The table asks for a row's cell only while the row is on screen or near it, and asks for
// row heights without building cells, so a source of any length costs only what shows.
class TableViewSource
{
public:
    virtual ~TableViewSource() = default;
    virtual int numberOfSections(TableView *) { return 1; }
    virtual int numberOfRows(TableView *, int section) = 0;
    // The widget for the row: a fresh one, or one given back by TableView::dequeueReusableCell
    // and filled anew. The table owns it from then on.
    virtual QWidget *cellForRow(TableView *, const IndexPath &) = 0;
    virtual int heightForRow(TableView *, const IndexPath &);
    virtual int heightForHeader(TableView *, int section);
    virtual QWidget *viewForHeader(TableView *, int) { return nullptr; }
    virtual int heightForFooter(TableView *, int section);
    virtual QWidget *viewForFooter(TableView *, int) { return nullptr; }
    virtual void didSelectRow(TableView *, const IndexPath &) {}
    virtual bool canEditRow(TableView *, const IndexPath &) { return false; }
    virtual void commitDeleteRow(TableView *, const IndexPath &) {}
    virtual QString titleForDeleteConfirmation(TableView *, const IndexPath &) { return QStringLiteral("删除"); }
};

// A standard row: image, text and detail text, with an optional disclosure mark.
class TableViewCell : public QWidget
{
    Q_OBJECT
public:
    enum Style { Default, Value1, Subtitle };
    explicit TableViewCell(Style style = Default, QWidget *parent = nullptr);
    QLabel *textLabel() const { return m_text; }
    QLabel *detailTextLabel() const { return m_detail; }
    QLabel *imageView() const { return m_image; }
    void setShowsDisclosure(bool shows);
    void setSeparatorVisible(bool visible) { m_separator = visible; update(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_image;
    QLabel *m_text;
    QLabel *m_detail;
    QLabel *m_disclosure;
    bool m_separator = true;
};

// A scrolling list of sections of rows, rebuilt by reloadData(). Only the rows on screen and,
// once the list has moved since the reload, a margin around them are real widgets; a row that
// scrolls away gives its widget back (a reusable cell waits for dequeueReusableCell, any other
// cell is deleted). Row offsets come
// from heightForRow, asked of a row when it first comes near the screen (rows not yet asked
// count as high as the first row). Tests reach any row through cellForRow/rowWidget, which
// scroll it into view first, as a person would. A leftward drag on an editable row (or
// showDeleteButton) reveals its delete button; the Delete key on the row, or a screen reader's
// action named by the button's title, does what a tap on that button does.
class TableView final : public CellScrollView
{
    Q_OBJECT
public:
    enum Style { Plain, Grouped };
    explicit TableView(Style style = Plain, QWidget *parent = nullptr);
    ~TableView() override;

    void setSource(TableViewSource *source) { m_source = source; }
    // Builds the rows and section views anew. The keyboard's focus in a row or a section view
    // goes to what its mark finds after (KeyboardFocus.h: the row at its index, the control
    // of the same name in it).
    void reloadData();
    // Asks again for one row's cell and height and leaves the others as they are.
    void reloadRow(const IndexPath &ip);
    // The source has more rows at the end of the section (a page loaded): asks for its row
    // count and its footer again and leaves the header and the rows built so far as they are,
    // so only the new rows cost: those that show at once, the others once the list moves (as
    // after a reload). Anything but rows
    // added at the end reloads the whole table; a header that changes with the rows needs
    // reloadData.
    void appendRows(int section);

    int rowHeight() const { return m_rowHeight; }
    void setRowHeight(int h) { m_rowHeight = h; }
    int sectionHeaderHeight() const { return m_headerHeight; }
    void setSectionHeaderHeight(int h) { m_headerHeight = h; }
    int sectionFooterHeight() const { return m_footerHeight; }
    void setSectionFooterHeight(int h) { m_footerHeight = h; }
    Style style() const { return m_style; }
    void setSeparatorsVisible(bool visible) { m_separators = visible; }
    // How far above and below the screen rows are kept built (at least half a screen once the
    // list has moved; this much from the reload on). A short table of fixed rows can keep them
    // all, so scrolling it never builds or refills one.
    int minimumReach() const { return m_minReach; }
    void setMinimumReach(int pixels) { m_minReach = std::max(0, pixels); }

    // Header and footer views of the whole table; the table owns them.
    void setTableHeaderView(QWidget *view);
    QWidget *tableHeaderView() const { return m_tableHeader; }
    void setTableFooterView(QWidget *view);
    QWidget *tableFooterView() const { return m_tableFooter; }

    int numberOfSections() const { return int(m_rowCounts.size()); }
    int numberOfRows(int section) const;
    // The widget the source gave for the row and the row's container (what a tap hits); a row
    // not built yet is scrolled into view and built. nullptr for a row that does not exist.
    QWidget *cellForRow(const IndexPath &ip) const;
    QWidget *rowWidget(const IndexPath &ip) const;
    // A section's header and footer views (a blank view when only a height was given).
    QWidget *headerView(int section) const;
    QWidget *footerView(int section) const;
    // The rows that have a widget now, in order: the ones on screen and the margin around them.
    QList<IndexPath> indexPathsForBuiltRows() const;

    void selectRow(const IndexPath &ip); // a tap on the row

    // A cell that is a form of its own (controls and their captions: a leg's fields, the charter
    // request's aircraft types and remark), which a tap on its row does not choose, makes its row
    // no list item: the row reads as a group of what it holds, and Tab goes on to its controls
    // without stopping on it. Said where the cell is made.
    static void setFormCell(QWidget *cell);
    void showDeleteButton(const IndexPath &ip);
    QPushButton *deleteButton() const { return m_deleteButton; }
    void scrollToRow(const IndexPath &ip);
    bool isScrolledToBottom() const;

    // Where w stands in the table (part None when in no row or section view of it).
    TableSpot spotOf(const QWidget *w) const;
    // What stands at spot now: the row at its index (the last of its section when the section
    // got shorter), the section view, or for a section view that went the row at its place;
    // built and scrolled to as rowWidget does. holder nullptr when nothing stands there.
    TableSpot holderAt(const TableSpot &spot) const;
    // A list's own keys move the focus from the row holding from, row by row through every
    // section as a plain item view does: Up, Down, PageUp, PageDown (a screenful of rows), Home
    // and End. True when the key was the list's.
    bool moveFocusByKey(int key, const QWidget *from);

protected:
    bool focusNextPrevChild(bool next) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class TableRow;
    struct Layout;
    void rebuild();
    // Lays out what shows at the scroll position: asks the heights of rows coming near the
    // screen, builds their rows and gives back the rows that went out of reach.
    void relayout() override;
    CellHolder *makeHolder() override;
    void hideDeleteButton();
    // What the delete button a swipe reveals offers, and does when tapped.
    bool canDeleteRow(const IndexPath &ip);
    QString deleteTitle(const IndexPath &ip);
    void commitDeleteRow(const IndexPath &ip);
    int measureAround(int top, int headerHeight, int viewHeight, int margin);
    void measure(int slot);
    bool inReach(int slot, qint64 y, int h, qint64 from, qint64 to) const;
    void buildSlot(int slot);
    void buildRow(int slot);
    QWidget *makeSectionView(int slot);
    // The height of a section's header or footer at slot for the heights (its view made now
    // when section views are kept), and whether it is known.
    std::pair<int, bool> sectionViewHeight(int slot, int section, bool footer);
    void releaseRow(int slot);
    void releaseView(int slot);
    void placeBuilt(int top, int headerHeight, int width);
    void scrollToSlot(int slot);
    bool isSectionSlot(int slot) const;
    QWidget *builtSlot(int slot) const;
    QWidget *ensureSlotBuilt(int slot);
    int rowSlot(const IndexPath &ip) const;
    int sectionSlot(int section, bool footer) const;
    TableViewSource *m_source = nullptr;
    Style m_style;
    QPointer<QWidget> m_tableHeader;
    QPointer<QWidget> m_tableFooter;
    QList<int> m_rowCounts;
    std::unique_ptr<Layout> d;
    QPointer<QPushButton> m_deleteButton;
    int m_rowHeight = 44;
    int m_headerHeight = 0;
    int m_footerHeight = 0;
    bool m_separators = true;
    int m_minReach = 0;
};

} // namespace platform
