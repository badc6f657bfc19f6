#pragma once

#include "TableView.h"
#include "TapPersonalInfomationViewDelegate.h"
#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"
#include "VQLoginViewController.h"
#include "VQPersonalCareLegsViewController.h"
#include "VQPersonalDetailViewChangedDelegate.h"

#include <QJsonArray>
#include <QPointer>
#include <optional>

// The member centre ("我"): a header with the member's avatar and name (or a login header)
// and a menu of six rows whose counts come from the member overview. The overview is asked
// for whenever the page comes on screen or a child screen reports a change.
class VQPersonalViewController final : public VQBaseViewController,
                                       public platform::TableViewSource,
                                       public TapPersonalInfomationViewDelegate,
                                       public VQLoginViewDelegate,
                                       public VQDownloadManagerDelegate,
                                       public VQPersonalDetailViewChangedDelegate,
                                       public VQPersonalCareLegsViewControllerDelegate
{
    Q_OBJECT
public:
    static constexpr int kHeaderTag = 100867;

    explicit VQPersonalViewController(QWidget *parent = nullptr);
    ~VQPersonalViewController() override;

    platform::TableView *tableView = nullptr;
    // One array of row entries ({image, title, deTile}) per section; empty until the
    // first successful overview reply.
    std::optional<QJsonArray> showArray;
    QWidget *tableHeaderView = nullptr;
    // The navigation stack's first screen (the home page), nudged after each overview reply.
    QPointer<platform::ViewController> datasource;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void queryMembershipProfileDelegate(const QJsonObject &reply) override;
    void careLegDidChanged() override;
    void didModifiedPesonalBasicInfomation() override;
    void didTapPersonalInfomationView() override;
    void didTapLoginButton() override;
    void didLoginedWithAccessToken(const QString &accessToken) override;

    int numberOfSections(platform::TableView *) override;
    int numberOfRows(platform::TableView *, int section) override;
    int heightForRow(platform::TableView *, const platform::IndexPath &) override { return 44; }
    int heightForHeader(platform::TableView *, int) override { return 1; }
    int heightForFooter(platform::TableView *, int) override { return 19; }
    QWidget *viewForHeader(platform::TableView *, int) override;
    QWidget *viewForFooter(platform::TableView *, int) override;
    QWidget *cellForRow(platform::TableView *, const platform::IndexPath &ip) override;
    void didSelectRow(platform::TableView *, const platform::IndexPath &ip) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void initView();
    void addLoggedInHeader();
    void requestOverview();
    void openLogin();
    QJsonObject entryAt(const platform::IndexPath &ip) const;
};
