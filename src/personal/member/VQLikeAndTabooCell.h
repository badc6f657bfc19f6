/*
 * Declares one preference row and the interface through which it reports its edited answer, with
 * the row's index path, to a weakly held listener. The listener's default handler ignores the
 * report, so a listener need override only what it uses. The row keeps its index path as a plain
 * field, set by whoever builds it.
 */
#pragma once

#include "TableView.h"
#include "WeakDelegate.h"

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

// Hears an answer once its editing has ended.
class VQLikeAndTabooCellDelegate
{
public:
    virtual ~VQLikeAndTabooCellDelegate() = default;
    virtual void selectLikeAndTabooWillShowWith(const platform::IndexPath &indexPath, const QString &likeStr)
    {
        Q_UNUSED(indexPath);
        Q_UNUSED(likeStr);
    }
};

// One preference row: the category title and its editable answer.
class VQLikeAndTabooCell final : public QWidget
{
    Q_OBJECT
public:
    explicit VQLikeAndTabooCell(QWidget *parent = nullptr);
    ~VQLikeAndTabooCell() override;

    QLabel *lATLab = nullptr;
    QLineEdit *likeTextField = nullptr;
    platform::IndexPath indexPath;

    void setDelegate(VQLikeAndTabooCellDelegate *delegate) { m_delegate.set(delegate); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void textFieldDidEndEditing();
    platform::WeakDelegate<VQLikeAndTabooCellDelegate> m_delegate;
};
