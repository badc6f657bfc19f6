#pragma once

#include "TableView.h"
#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"
#include "WeakDelegate.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

class VQRichTextView;

class VQVQExperienceBaseDelegate
{
public:
    virtual ~VQVQExperienceBaseDelegate() = default;
    virtual void didTapBuyButtonDelegate(const QJsonObject &record) { Q_UNUSED(record) }
};

class VQJumpViewDelegate
{
public:
    virtual ~VQJumpViewDelegate() = default;
    virtual void didTapadjustablePlane() {}
};

// One experience product: name, price per share, the crowdfunding's progress and days left,
// the description, and the join button by the crowdfunding's state.
class VQVQExperienceBaseCell final : public QWidget
{
    Q_OBJECT
public:
    explicit VQVQExperienceBaseCell(QWidget *parent = nullptr);

    QJsonObject dataDic;
    void setDelegate(VQVQExperienceBaseDelegate *delegate) { m_delegate.set(delegate); }

    QWidget *introduceView = nullptr;
    QLabel *nameLab = nullptr;
    QLabel *basicPriceLab = nullptr;
    VQRichTextView *longDescLab = nullptr;
    QProgressBar *progressBar = nullptr;
    QLabel *progressLab = nullptr;
    QLabel *residualTimeLab = nullptr;
    // The join button, drawn as the crowdfunding's state shows it.
    QPushButton *participateBtn = nullptr;

    // The row's height for a record: 165 without a description, else its height + 145.
    static int rowHeight(const QJsonObject &record);
    void initCell();
    void participateClick();

private:
    enum class ButtonState { Open, NotStarted, Ended };
    void setButtonState(ButtonState state);

    platform::WeakDelegate<VQVQExperienceBaseDelegate> m_delegate;
};

// The list's footer: the way to the special-price legs.
class VQJumpView final : public QWidget
{
    Q_OBJECT
public:
    explicit VQJumpView(QWidget *parent = nullptr);
    void setDelegate(VQJumpViewDelegate *delegate) { m_delegate.set(delegate); }
    QPushButton *jumpBtn = nullptr;
    void jumpClick();

private:
    platform::WeakDelegate<VQJumpViewDelegate> m_delegate;
};

// The experience products ("万人体验"), each joined through the sign-up page; the footer leads
// to the special-price legs and the right button to the explanation page.
class VQExperienceViewController final : public VQBaseViewController,
                                         public VQDownloadManagerDelegate,
                                         public platform::TableViewSource,
                                         public VQVQExperienceBaseDelegate,
                                         public VQJumpViewDelegate
{
    Q_OBJECT
public:
    explicit VQExperienceViewController(QWidget *parent = nullptr);
    ~VQExperienceViewController() override;

    QJsonArray dataArray;
    platform::TableView *tableView = nullptr;
    VQJumpView *jumpView = nullptr;
    QWidget *noDataImageView = nullptr;

    void viewDidLoad() override;
    void tapRightButton() override;
    void tapBackButton() override;

    void selectedWanRenExperienceListDelegate(const QJsonObject &reply) override;
    void didTapBuyButtonDelegate(const QJsonObject &record) override;
    void didTapadjustablePlane() override;

    int numberOfRows(platform::TableView *, int) override { return int(dataArray.size()); }
    int heightForRow(platform::TableView *, const platform::IndexPath &ip) override;
    QWidget *cellForRow(platform::TableView *, const platform::IndexPath &ip) override;
};
