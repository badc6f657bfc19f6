#pragma once

#include "VQDownloadManagerDelegate.h"
#include "VQTapView.h"
#include "WeakDelegate.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

class VQPlaneTypeOptionView;

// One entry of the aircraft-type list tells the chooser it was tapped.
class VqPlaneTypeOptionViewDelegate
{
public:
    virtual ~VqPlaneTypeOptionViewDelegate() = default;
    virtual void didTapTypeOptionViewWithData(const QJsonObject &data, bool selected)
    {
        Q_UNUSED(data) Q_UNUSED(selected)
    }
};

// One aircraft type of the chooser: a tick and "name capacity[,range]".
class VQPlaneTypeOptionView final : public VQTapView
{
    Q_OBJECT
public:
    explicit VQPlaneTypeOptionView(QWidget *parent = nullptr);

    QJsonObject dataDictionary; // the type's record with isCanSelect
    bool isSelected = false;
    QLabel *fImageView = nullptr; // the tick
    QLabel *textLabel = nullptr;

    void setDelegate(VqPlaneTypeOptionViewDelegate *delegate) { m_delegate.set(delegate); }
    void initView();
    void tapSelf();
    bool isTickHighlighted() const { return m_highlighted; }

private:
    void setHighlighted(bool on);
    platform::WeakDelegate<VqPlaneTypeOptionViewDelegate> m_delegate;
    bool m_highlighted = false;
};

// What the chooser tells the charter request.
class VQCharterPlaneFooterViewDelegate
{
public:
    virtual ~VQCharterPlaneFooterViewDelegate() = default;
    virtual void changeFooterViewFrameWithHeight(double height) { Q_UNUSED(height) }
    virtual void didTapCommitButtonWithPlaneTypeArray(const QJsonArray &planeTypeArray, const QString &remark)
    {
        Q_UNUSED(planeTypeArray) Q_UNUSED(remark)
    }
    virtual void scrollToFooter() {}
};

// The lower part of the charter request: the aircraft types offered (greyed when too small
// for the largest passenger count), the chosen types, the remark box and the submit button.
class VQCharterPlaneFooterView final : public VQTapView,
                                       public VQDownloadManagerDelegate,
                                       public VqPlaneTypeOptionViewDelegate
{
    Q_OBJECT
public:
    explicit VQCharterPlaneFooterView(QWidget *parent = nullptr);
    ~VQCharterPlaneFooterView() override;

    static const QString kRemarkPlaceholder;
    static constexpr int kPageSize = 200; // aircraft types asked for, and the most shown

    QJsonArray yuanPlaneTypeArray; // as received
    QJsonArray planeTypeArray;     // with isCanSelect
    QJsonArray selectedTypeArray;  // in the order chosen
    bool isShowPlaneTypeView = false;
    double pHeight = 1;

    QLabel *planeTypeLabel = nullptr;
    VQTapView *selectPlaneTypeView = nullptr;
    QWidget *planeTypeView = nullptr;
    QWidget *nodeView = nullptr;
    QPlainTextEdit *nodeTextView = nullptr;
    QPushButton *enterButton = nullptr;

    void setDelegate(VQCharterPlaneFooterViewDelegate *delegate) { m_delegate.set(delegate); }

    void initView();
    void filterThePlaneTypeWithpeopleNum(qint64 peopleNum);
    void tapSelectPlaneTypeView();
    void tapEnterButton();
    void tapCharterPlaneView();

    void selectPlaneTypeDelagate(const QJsonObject &reply) override;
    void didTapTypeOptionViewWithData(const QJsonObject &data, bool selected) override;

    QList<VQPlaneTypeOptionView *> optionViews() const;
    // The remark as it goes to the order: empty while the box holds its placeholder.
    QString remark() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutEntries();
    void layoutContent();
    // The chosen types' names, or the hint when none is chosen.
    void showPlaneTypes(const QString &names);
    void showRemarkPlaceholder(bool on);
    platform::WeakDelegate<VQCharterPlaneFooterViewDelegate> m_delegate;
    QLabel *m_chevron = nullptr;
    QLabel *m_remarkHint = nullptr; // drawn where the remark's first line is, while it is empty
    QList<VQPlaneTypeOptionView *> m_entries;
};
