#pragma once

#include "TableView.h"
#include "VQBaseViewController.h"
#include "VQSelectCouponCell.h"
#include "WeakDelegate.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QPushButton>
#include <optional>

class VQSelectCouponViewControllerDelegate
{
public:
    virtual ~VQSelectCouponViewControllerDelegate() = default;
    // The whole chosen coupon record, or nullopt when no row is ticked.
    virtual void didSelectedCouponWithCouponId(const std::optional<QJsonObject> &coupon) { Q_UNUSED(coupon) }
};

// Picks at most one coupon of the records the opener already holds and hands the whole
// record back on confirm. It sends no request; the back button leaves the opener's choice alone.
class VQSelectCouponViewController final : public VQBaseViewController,
                                           public platform::TableViewSource,
                                           public VQSelectCouponCellDelegate
{
    Q_OBJECT
public:
    explicit VQSelectCouponViewController(QWidget *parent = nullptr);
    ~VQSelectCouponViewController() override;

    // Set by the opener before the push.
    void setDelegate(VQSelectCouponViewControllerDelegate *delegate) { m_delegate.set(delegate); }
    QJsonArray yuanDataArray;
    QJsonValue selectDicId; // the coupon chosen so far; undefined when none

    QJsonArray dataArray;
    int index = -1; // the ticked row, -1 for none

    platform::TableView *tableView = nullptr;
    QPushButton *enterButton = nullptr;

    void viewDidLoad() override;
    void tapEnterButton();
    void didTapCellWith(const platform::IndexPath &indexPath) override;

    int numberOfRows(platform::TableView *, int) override { return int(dataArray.size()); }
    QWidget *cellForRow(platform::TableView *, const platform::IndexPath &ip) override;
    int heightForRow(platform::TableView *, const platform::IndexPath &) override { return 90; }
    void didSelectRow(platform::TableView *, const platform::IndexPath &) override {}

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutViews();
    platform::WeakDelegate<VQSelectCouponViewControllerDelegate> m_delegate;
};
