#pragma once

#include <QColor>
#include <QMouseEvent>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QListWidget;

namespace platform {

class PickerView;

// Where a picker's rows come from when they are not handed over as lists: asked again for one
// column by reloadComponent, for all of them by reloadAllComponents.
class PickerViewDataSource
{
public:
    virtual ~PickerViewDataSource() = default;
    virtual int numberOfComponents(PickerView *picker) = 0;
    virtual int numberOfRowsInComponent(PickerView *picker, int component) = 0;
    virtual QString titleForRow(PickerView *picker, int row, int component) = 0;
};

// A picker wheel: one column of texts per component, one selected row in each. The selected
// row is always the one in the band across the middle: a wheel turn, a drag, a fling or a tap
// (which brings the tapped row into the band) comes to rest on a whole row and selects it, and
// didSelectRow reports it. Each column is a QListWidget whose items are its rows (for tests:
// visualItemRect gives where a row shows). From the keyboard, Tab reaches each column, Up and
// Down turn it by one row, PageUp and PageDown by a page, Home and End to either end (each
// reported as a turn is), and Return is returnPressed. A column reads with the name given for
// it (what it chooses: "小时", "人数"), as a screen reader tells one wheel from another.
class PickerView final : public QWidget
{
    Q_OBJECT
public:
    explicit PickerView(QWidget *parent = nullptr);

    static constexpr int kRowHeight = 36;

    void setComponents(const QList<QStringList> &components);
    // What each column chooses, in order, as assistive technology names it; kept for columns
    // made later.
    void setComponentNames(const QStringList &names);
    // Keeps the selected row when it still exists, else the last row (as a reload does).
    void setRows(int component, const QStringList &rows);
    int numberOfComponents() const { return int(m_columns.size()); }
    int numberOfRows(int component) const;
    QString titleForRow(int row, int component) const;
    // -1 for a column without rows.
    int selectedRow(int component) const;
    // Selecting in code does not report didSelectRow, as on the phone. A row past either end
    // selects the nearest one; animated, the wheel turns there over the platform clock.
    void selectRow(int row, int component, bool animated = false);
    QListWidget *column(int component) const;

    // A non-owning data source (a QObject); setting one reloads every column from it.
    void setDataSource(PickerViewDataSource *dataSource);
    void reloadAllComponents();
    // Asks the data source again for one column's rows; the other columns stay as they are.
    void reloadComponent(int component);

Q_SIGNALS:
    void didSelectRow(int row, int component);
    // Return on a wheel: the chooser around it takes what the wheels show, as its 完成 does.
    void returnPressed();

private:
    void addColumns(int count);
    QStringList rowsFromSource(int component);
    QList<QListWidget *> m_columns;
    QStringList m_names;
    QPointer<QObject> m_sourceObject;
    PickerViewDataSource *m_source = nullptr;
};

// The dots under a paging view.
class PageControl final : public QWidget
{
    Q_OBJECT
public:
    explicit PageControl(QWidget *parent = nullptr);
    void setNumberOfPages(int n);
    int numberOfPages() const { return m_pages; }
    void setCurrentPage(int page);
    int currentPage() const { return m_current; }
    // Dot colours of the current page and of the others.
    void setCurrentPageIndicatorTintColor(const QColor &color) { m_currentColor = color; update(); }
    QColor currentPageIndicatorTintColor() const { return m_currentColor; }
    void setPageIndicatorTintColor(const QColor &color) { m_otherColor = color; update(); }
    QColor pageIndicatorTintColor() const { return m_otherColor; }
    QSize sizeHint() const override;
    // The dot a tap at x lands on; beside the dots, the page next to the current one on that side.
    int pageAt(int x) const;

Q_SIGNALS:
    // A tap changed the current page (setting it in code does not report).
    void valueChanged(int page);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void nameForPage();
    int m_pages = 0;
    int m_current = 0;
    QColor m_currentColor = QColor(255, 255, 255);
    QColor m_otherColor = QColor(255, 255, 255, 110);
};

// A horizontally paging view: one page at a time, changed by a drag or in code.
class PagingScrollView final : public QWidget
{
    Q_OBJECT
public:
    explicit PagingScrollView(QWidget *parent = nullptr);
    void setPages(const QList<QWidget *> &pages); // takes ownership, deletes the old pages
    int numberOfPages() const { return int(m_pages.size()); }
    QWidget *page(int index) const;
    int currentPage() const { return m_current; }
    void setCurrentPage(int index, bool animated = false);

Q_SIGNALS:
    void pageChanged(int index); // by the member's drag only, as a scroll delegate hears it
    void pageTapped(int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutPages();
    QList<QWidget *> m_pages;
    int m_current = 0;
    qreal m_pressX = 0;
    qreal m_pressY = 0;
};

} // namespace platform
