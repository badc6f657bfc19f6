#pragma once

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <QPushButton>
class QVBoxLayout;

namespace platform {

class TableView;

struct IndexPath
{
    int section = 0;
    int row = 0;
    bool operator==(const IndexPath &) const = default;
};

// What a table asks of its screen. Only the row count and the cells must be given.
class TableViewSource
{
public:
    virtual ~TableViewSource() = default;
    virtual int numberOfSections(TableView *) { return 1; }
    virtual int numberOfRows(TableView *, int section) = 0;
    // A fresh widget for the row; the table owns it from then on.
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

// A scrolling list of sections of rows, rebuilt by reloadData(). Rows are real widgets,
// so a test can find a cell and tap it. A leftward drag on an editable row (or
// showDeleteButton) reveals its delete button.
class TableView final : public QScrollArea
{
    Q_OBJECT
public:
    enum Style { Plain, Grouped };
    explicit TableView(Style style = Plain, QWidget *parent = nullptr);
    ~TableView() override;

    void setSource(TableViewSource *source) { m_source = source; }
    void reloadData();
    // Rebuilds one row (a fresh cell and its height) and leaves the others as they are.
    void reloadRow(const IndexPath &ip);

    int rowHeight() const { return m_rowHeight; }
    void setRowHeight(int h) { m_rowHeight = h; }
    int sectionHeaderHeight() const { return m_headerHeight; }
    void setSectionHeaderHeight(int h) { m_headerHeight = h; }
    int sectionFooterHeight() const { return m_footerHeight; }
    void setSectionFooterHeight(int h) { m_footerHeight = h; }
    Style style() const { return m_style; }
    void setSeparatorsVisible(bool visible) { m_separators = visible; }

    // Header and footer views of the whole table; the table owns them.
    void setTableHeaderView(QWidget *view);
    QWidget *tableHeaderView() const { return m_tableHeader; }
    void setTableFooterView(QWidget *view);
    QWidget *tableFooterView() const { return m_tableFooter; }
    void setBackgroundColor(const QColor &color);

    int numberOfSections() const { return int(m_rowCounts.size()); }
    int numberOfRows(int section) const;
    QWidget *cellForRow(const IndexPath &ip) const; // the widget the source gave, or nullptr
    QWidget *rowWidget(const IndexPath &ip) const;  // the row container (what a tap hits)
    QWidget *headerView(int section) const;
    QWidget *footerView(int section) const;

    void selectRow(const IndexPath &ip); // a tap on the row
    void showDeleteButton(const IndexPath &ip);
    QPushButton *deleteButton() const { return m_deleteButton; }
    void scrollToRow(const IndexPath &ip);
    bool isScrolledToBottom() const;

private:
    friend class TableRow;
    void hideDeleteButton();
    TableViewSource *m_source = nullptr;
    Style m_style;
    QWidget *m_content;
    QVBoxLayout *m_layout;
    QPointer<QWidget> m_tableHeader;
    QPointer<QWidget> m_tableFooter;
    QList<int> m_rowCounts;
    QList<QList<QWidget *>> m_rows;  // row containers
    QList<QList<QWidget *>> m_cells;
    QList<QWidget *> m_headers;
    QList<QWidget *> m_footers;
    QList<QWidget *> m_built;        // everything reloadData made
    QPointer<QPushButton> m_deleteButton;
    int m_rowHeight = 44;
    int m_headerHeight = 0;
    int m_footerHeight = 0;
    bool m_separators = true;
};

} // namespace platform
