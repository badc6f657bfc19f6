#pragma once

#include "TableView.h"
#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"
#include "VQEvaluateViews.h"
#include "WeakDelegate.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>

namespace platform {
class Animation;
}

class VQEvaluateViewControllerDelegate
{
public:
    virtual ~VQEvaluateViewControllerDelegate() = default;
    virtual void didCommitEvaluate() {}
};

// The service evaluation of one order: write mode asks for the kind's items and submits a
// satisfaction, stars per item and a text; read mode shows the stored evaluation unchangeable.
class VQEvaluateViewController final : public VQBaseViewController,
                                       public VQDownloadManagerDelegate,
                                       public platform::TableViewSource,
                                       public VQEvaluateSelectViewDelegate,
                                       public VQEvaluateStarCellDelegate
{
    Q_OBJECT
public:
    static const QString kPlaceholder;
    static constexpr int kMaxLength = 500;

    explicit VQEvaluateViewController(QWidget *parent = nullptr);
    ~VQEvaluateViewController() override;

    // Set by the opener before the push.
    int evaluateType = 0;
    QJsonValue orderId;
    bool isCommit = false;
    void setDelegate(VQEvaluateViewControllerDelegate *d) { m_delegate.set(d); }

    int satisfaction = 10;
    QJsonArray dataArray;
    QList<int> itemStars; // the stars given to each item, by row
    // What a submission sends: each item's id with its stars.
    QJsonArray evlauteStarArray() const;
    qreal mLengthWidth = 0;

    QScrollArea *superScrollView = nullptr;
    QWidget *scrollContentView = nullptr;
    QWidget *topSuperView = nullptr;
    QWidget *fView = nullptr;
    QWidget *sView = nullptr;
    QWidget *tView = nullptr;
    QPlainTextEdit *nodeTextView = nullptr;
    platform::TableView *tableView = nullptr;
    QPushButton *commitButton = nullptr;
    QLabel *contentLabel = nullptr;

    void viewDidLoad() override;
    void tapCommitButton();
    void tapHideKeyBoard();
    // The option view of a satisfaction code (10, 20, 30), or nullptr.
    VQEvaluateSelectView *optionView(int code) const;

    void selectedEvaluateListDelegate(const QJsonObject &reply) override;
    void selectedEvaluateDelegate(const QJsonObject &reply) override;
    void addEvaluateDelegate(const QJsonObject &reply) override;
    void didTapEvaluateSelectViewWithView(VQEvaluateSelectView *view) override;
    void didTapStarWithIndexPath(const platform::IndexPath &indexPath, int star) override;

    int numberOfRows(platform::TableView *, int) override { return int(dataArray.size()); }
    int heightForRow(platform::TableView *, const platform::IndexPath &) override { return 40; }
    QWidget *cellForRow(platform::TableView *, const platform::IndexPath &ip) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void initViewWithDic(const QJsonObject *stored);
    void layoutWrite();
    void layoutRead(const QString &content);
    void setContentHeight(int h);
    void setTextColor(const QColor &c);
    bool checkOptin();
    void setRowsFrame(int top, int rows);
    void placeTable();
    void tableScrolled(int offset);
    void readItems(const QJsonArray &items, bool storedStars);

    platform::WeakDelegate<VQEvaluateViewControllerDelegate> m_delegate;
    // The rows' frame in the scroll content. The table itself is only as high as the screen
    // and follows the scrolling over that frame, so it builds only the rows that show.
    int m_rowsTop = 0;
    int m_rowsHeight = 0;
    bool m_placing = false;
};
