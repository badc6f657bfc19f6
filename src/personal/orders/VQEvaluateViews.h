#pragma once

#include "TableView.h"
#include "WeakDelegate.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

class VQEvaluateSelectView;

class VQEvaluateSelectViewDelegate
{
public:
    virtual ~VQEvaluateSelectViewDelegate() = default;
    virtual void didTapEvaluateSelectViewWithView(VQEvaluateSelectView *view) { Q_UNUSED(view) }
};

// One satisfaction option: a round mark (highlighted = chosen) and its text. A tap toggles
// the mark and, when it became chosen, tells the delegate.
class VQEvaluateSelectView final : public QWidget
{
    Q_OBJECT
public:
    explicit VQEvaluateSelectView(QWidget *parent = nullptr);

    QLabel *imageView = nullptr;
    QLabel *tLabel = nullptr;
    void setDelegate(VQEvaluateSelectViewDelegate *d) { m_delegate.set(d); }

    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool on);
    void tap();
    Q_INVOKABLE QString accessibleText() const; // its text

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_highlighted = false;
    platform::WeakDelegate<VQEvaluateSelectViewDelegate> m_delegate;
};

class VQEvaluateStarViewDelegate
{
public:
    virtual ~VQEvaluateStarViewDelegate() = default;
    virtual void didTapStarWithStar(int star) { Q_UNUSED(star) }
};

// Five stars; tapping star N lights N of them, or N - 1 when N were lit. One group of choices.
class VQEvaluateStarView final : public QWidget
{
    Q_OBJECT
public:
    explicit VQEvaluateStarView(QWidget *parent = nullptr);

    QPushButton *fSButton = nullptr;
    QPushButton *sSButton = nullptr;
    QPushButton *tSButton = nullptr;
    QPushButton *foSButton = nullptr;
    QPushButton *fiSButton = nullptr;
    int starNum = 5;
    void setDelegate(VQEvaluateStarViewDelegate *d) { m_delegate.set(d); }

    // Lights the first starNum stars; a value outside 0 to 5 changes nothing.
    void initStar();
    void tapStar(int n); // 1 to 5
    void setScore(int n); // 0 to 5, told
    // The item the stars score, which the group is read by with its score ("服务态度 3星").
    void setItemName(const QString &name);
    QString scoreText() const;
    QList<QPushButton *> stars() const { return {fSButton, sSButton, tSButton, foSButton, fiSButton}; }
    int litCount() const;

private:
    void showScore();

    platform::WeakDelegate<VQEvaluateStarViewDelegate> m_delegate;
    QString m_itemName;
};

class VQEvaluateStarCellDelegate
{
public:
    virtual ~VQEvaluateStarCellDelegate() = default;
    virtual void didTapStarWithIndexPath(const platform::IndexPath &indexPath, int star)
    {
        Q_UNUSED(indexPath)
        Q_UNUSED(star)
    }
};

// One evaluation item: its name and its five stars.
class VQEvaluateStarCell final : public QWidget, public VQEvaluateStarViewDelegate
{
    Q_OBJECT
public:
    VQEvaluateStarCell(int labelWidth, QWidget *parent = nullptr);

    QLabel *tLabel = nullptr;
    QWidget *tView = nullptr;
    VQEvaluateStarView *starView = nullptr;
    platform::IndexPath indexPath;
    void setDelegate(VQEvaluateStarCellDelegate *d) { m_delegate.set(d); }

    void didTapStarWithStar(int star) override;

private:
    platform::WeakDelegate<VQEvaluateStarCellDelegate> m_delegate;
};
