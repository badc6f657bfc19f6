#pragma once

#include "TableView.h"
#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"
#include "VQPersonalCareLegsCell.h"
#include "WeakDelegate.h"

#include <QJsonArray>
#include <QJsonObject>

// Told by screens that change the member's followed legs, so the opener can refresh.
class VQPersonalCareLegsViewControllerDelegate
{
public:
    virtual ~VQPersonalCareLegsViewControllerDelegate() = default;
    virtual void careLegDidChanged() {}
};

// A screen of a higher layer that the member centre opens by name (the order list) and that
// reports changes back to it.
class VQPersonalCareLegsDelegateTarget
{
public:
    virtual ~VQPersonalCareLegsDelegateTarget() = default;
    virtual void setDelegate(VQPersonalCareLegsViewControllerDelegate *delegate) = 0;
};

// The legs the member follows for special-price offers; the member can unfollow them here.
class VQPersonalCareLegsViewController final : public VQBaseViewController,
                                               public platform::TableViewSource,
                                               public VQDownloadManagerDelegate,
                                               public VQPersonalCareLegsCellDelegate
{
    Q_OBJECT
public:
    explicit VQPersonalCareLegsViewController(QWidget *parent = nullptr);
    ~VQPersonalCareLegsViewController() override;

    // The opener (non-owning; must be a QObject). Told on going back when a leg was removed.
    void setDelegate(VQPersonalCareLegsViewControllerDelegate *delegate) { m_delegate.set(delegate); }
    VQPersonalCareLegsViewControllerDelegate *delegate() const { return m_delegate.get(); }

    bool isChanged() const { return m_isChanged; }
    const QJsonArray &dataArray() const { return m_dataArray; }

    platform::TableView *tableView = nullptr;
    QWidget *noDataImageView = nullptr;
    QWidget *tipView = nullptr;
    QWidget *tipSubView = nullptr;

    void viewDidLoad() override;
    void tapBackButton() override;

    // (Re)loads the followed legs from the server.
    void liebiao();
    void tapTipDeleteButton();

    // A row's confirmed unfollow: the leg is named by its id, read when the row was shown.
    void didTapDeleteButtonWithLegId(const QJsonValue &legId) override;

    void selectedCareLegsDelegate(const QJsonObject &reply) override;
    void deleteCareLegDelegate(const QJsonObject &reply) override;

    int numberOfRows(platform::TableView *, int) override { return int(m_dataArray.size()); }
    QWidget *cellForRow(platform::TableView *, const platform::IndexPath &ip) override;
    int heightForRow(platform::TableView *, const platform::IndexPath &) override { return 54; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutTable();
    void load(bool showProgress);
    platform::WeakDelegate<VQPersonalCareLegsViewControllerDelegate> m_delegate;
    QJsonArray m_dataArray;
    bool m_isChanged = false;
    bool m_progressShown = false;
};
