#pragma once

#include <QEvent>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QScrollArea>

#include <functional>
#include <utility>

namespace platform {

// The holder of one cell of a table or grid, and what a tap on it hits. Holders are kept and
// given to other rows or items as the view scrolls.
class CellHolder : public QWidget
{
public:
    explicit CellHolder(QWidget *parent)
        : QWidget(parent)
    {
    }

    bool inUse = false; // shows a cell now (else it waits in a pool)
    QWidget *cell() const { return m_cell; }
    // Takes the cell and spans it over the holder; nullptr lets go of it without deleting it.
    void setCell(QWidget *cell);
    // A holder given to another row or item forgets a touch begun on its old one.
    virtual void cancelTouch() = 0;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QWidget> m_cell;
};

// What TableView and CollectionView share: the content widget only spans the viewport and the
// cells are placed on it by offset, so the content's length is not bounded by a widget's largest
// size; the scroll range comes from the computed content height. Only cells within reach of the
// screen are built: a cell that goes out of reach waits for dequeueReusableCell under its reuse
// identifier, and one without an identifier is deleted.
class CellScrollView : public QScrollArea
{
    Q_OBJECT
public:
    ~CellScrollView() override;

    // Cells that scrolled away, by the identifier they were made with: a source asks here
    // before making a new cell. Returns nullptr when none waits.
    QWidget *dequeueReusableCell(const QString &identifier);
    // A waiting cell of type T, or a new T(args...) marked with the identifier.
    template<typename T, typename... Args>
    T *dequeueReusableCell(const QString &identifier, Args &&...args)
    {
        if (auto *cell = qobject_cast<T *>(dequeueReusableCell(identifier)))
            return cell;
        auto *cell = new T(std::forward<Args>(args)...);
        setReuseIdentifier(cell, identifier);
        return cell;
    }
    // Marks a cell as reusable: when it scrolls away it waits for the next
    // dequeueReusableCell with this identifier instead of being deleted.
    static void setReuseIdentifier(QWidget *cell, const QString &identifier);
    static QString reuseIdentifier(const QWidget *cell);

    void setBackgroundColor(const QColor &color);

protected:
    // How the views attached above or below the cells get their height: their own, or what
    // their layout prefers at the view's width (then a new preference moves the cells).
    enum class AttachedHeight { Own, Preferred };
    CellScrollView(AttachedHeight attachedHeight, QWidget *parent);

    QWidget *content() const { return m_content; }
    // A hidden view has not laid out its viewport yet: the size it will have counts.
    QSize viewSize() const;
    // Puts view (owned from now on) in slot in place of the one there, which is deleted.
    void attachView(QPointer<QWidget> &slot, QWidget *view);
    // The scroll range and steps for content of this height.
    void setContentHeight(qint64 height, int viewHeight);
    static int toInt(qint64 v);

    // Lays out what shows at the scroll position.
    virtual void relayout() = 0;
    virtual CellHolder *makeHolder() = 0;
    // Asks the source for a cell and puts it in a holder, shown: the holder it was lent from
    // by dequeueReusableCell, else a spare or new one; lent cells the source did not use wait
    // again. The caller gives the holder its row or item.
    CellHolder *holdCell(const std::function<QWidget *()> &askSource);
    // Takes back a holder that left reach (hidden by the caller): its cell waits for reuse,
    // or is deleted.
    void giveBack(CellHolder *holder);

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void keepForReuse(CellHolder *holder);

    QWidget *m_content;
    const QEvent::Type m_attachedResize;
    QList<QPointer<QWidget>> m_attached;
    QList<CellHolder *> m_spare;                        // holders without a cell
    QHash<QString, QList<CellHolder *>> m_reusable;     // holders whose cell waits for reuse
    int m_reusableCount = 0;
    QList<CellHolder *> m_lent; // given out by dequeueReusableCell while the source is asked
};

} // namespace platform
