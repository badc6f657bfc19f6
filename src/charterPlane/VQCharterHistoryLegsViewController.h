#pragma once

#include "TableView.h"
#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"
#include "WeakDelegate.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>

// Hears the legs (`details`) of the earlier charter order the member picked.
class VQCharterHistoryLegsViewControllerDelegate
{
public:
    virtual ~VQCharterHistoryLegsViewControllerDelegate() = default;
    virtual void didAddLegsWithArray(const QJsonValue &details) { Q_UNUSED(details) }
};

// One earlier charter order: its route.
class VQCharterHistoryCell final : public QWidget
{
    Q_OBJECT
public:
    explicit VQCharterHistoryCell(QWidget *parent = nullptr);
    QWidget *backview = nullptr;
    QLabel *teLabel = nullptr;
};

// The member's earlier charter orders, so a new request can start from the legs of one.
class VQCharterHistoryLegsViewController final : public VQBaseViewController,
                                                 public platform::TableViewSource,
                                                 public VQDownloadManagerDelegate
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 1000; // earlier orders asked for, and the most listed

    explicit VQCharterHistoryLegsViewController(QWidget *parent = nullptr);
    ~VQCharterHistoryLegsViewController() override;

    void setDelegate(VQCharterHistoryLegsViewControllerDelegate *delegate) { m_delegate.set(delegate); }

    QJsonArray dataArray;
    platform::TableView *tableView = nullptr;
    QWidget *noDataImageView = nullptr;

    void viewDidLoad() override;
    void liebiao();
    void selectedBaojiLiebiaoDelegate(const QJsonObject &reply) override;

    int numberOfRows(platform::TableView *, int) override { return int(dataArray.size()); }
    QWidget *cellForRow(platform::TableView *, const platform::IndexPath &ip) override;
    int heightForRow(platform::TableView *, const platform::IndexPath &) override { return 60; }
    void didSelectRow(platform::TableView *, const platform::IndexPath &ip) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    platform::WeakDelegate<VQCharterHistoryLegsViewControllerDelegate> m_delegate;
    bool m_chosen = false;
};
