#pragma once

#include "TableView.h"
#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"
#include "VQEvaluateViewController.h"
#include "VQMyOrderCell.h"
#include "VQOrderCellHeaderView.h"
#include "VQPersonalCareLegsViewController.h"
#include "WeakDelegate.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

namespace platform {
class Timer;
}

// The member's orders: one section per order kind in a fixed order, the first 20 of every
// kind in one request, more per kind on demand, cancelled orders deleted by a swipe, and one
// kind reloaded when a detail or evaluation screen reports a change.
//
// Each per-kind request carries its own kind and mode (load more or refresh). A kind has at
// most one request under way, as the replies of one kind cannot be told apart; a refresh asked
// for meanwhile waits for it and then goes out, and a load-more waits or is dropped behind a
// refresh. So a load-more still under way can neither replace a section nor append twice.
class VQMyOrderViewController final : public VQBaseViewController,
                                      public platform::TableViewSource,
                                      public VQDownloadManagerDelegate,
                                      public VQEvaluateViewControllerDelegate,
                                      public VQOrderCelleDelegate,
                                      public VQMyOrderFooterViewDelegate,
                                      public VQPersonalCareLegsDelegateTarget
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;
    // A request the client dropped (time-out, lost connection) is given up after this long.
    static constexpr int kGiveUpMs = 16000;

    struct OrderSection
    {
        int kind = 0;
        qint64 totalRecord = 0;
        qint64 totalPage = 0;
        QJsonArray list;
        QString sectionName() const;
    };

    explicit VQMyOrderViewController(QWidget *parent = nullptr);
    ~VQMyOrderViewController() override;

    void setDelegate(VQPersonalCareLegsViewControllerDelegate *d) override { m_delegate.set(d); }

    QList<OrderSection> dataArray;
    bool isChanged = false;
    int cancelType = 0;
    int deleteType = 0;
    QJsonObject deleteDictionary;
    platform::TableView *tableView = nullptr;
    QWidget *noDataImageView = nullptr;

    // The next page a load-more of the kind asks for.
    int pageCounter(int kind) const { return m_pages.value(kind, 2); }
    // The section of a kind, or -1.
    int sectionOf(int kind) const;
    bool isRequestUnderWay(int kind) const { return m_inFlight.contains(kind); }

    void viewDidLoad() override;
    void tapBackButton() override;

    void selectedAllOrderListDelegate(const QJsonObject &reply) override;
    void selectedBaojiLiebiaoDelegate(const QJsonObject &reply) override;
    void selectedDiaojiLiebiaoDelegate(const QJsonObject &reply) override;
    void selectedTuoguanLiebiaoDelegate(const QJsonObject &reply) override;
    void selectedXiaoshikaLiebiaoDelegate(const QJsonObject &reply) override;
    void selectedFeijijiaoyiLiebiaoDelegate(const QJsonObject &reply) override;
    void selectedTimeShareOederLiebiaoDelegate(const QJsonObject &reply) override;
    void selectedWanrenLiebiaoDelegate(const QJsonObject &reply) override;
    void selectedShangChengLiebiaoDelegate(const QJsonObject &reply) override;
    void deleteCanceledOrderDelegate(const QJsonObject &reply) override;
    void didCanceledOrderDelegate() override;
    void didCommitEvaluate() override;

    void didTapMoreButtonWithSection(int section) override;
    void didTapEvaluateButtonWithIndexPath(const platform::IndexPath &indexPath) override;
    void weatherDeleteWith(const platform::IndexPath &indexPath);
    void alertViewClickedButtonAtIndex(int index);

    int numberOfSections(platform::TableView *) override { return int(dataArray.size()); }
    int numberOfRows(platform::TableView *, int section) override;
    QWidget *cellForRow(platform::TableView *, const platform::IndexPath &ip) override;
    int heightForRow(platform::TableView *, const platform::IndexPath &) override { return 70; }
    int heightForHeader(platform::TableView *, int) override { return 40; }
    QWidget *viewForHeader(platform::TableView *, int section) override;
    int heightForFooter(platform::TableView *, int section) override;
    QWidget *viewForFooter(platform::TableView *, int section) override;
    void didSelectRow(platform::TableView *, const platform::IndexPath &ip) override;
    bool canEditRow(platform::TableView *, const platform::IndexPath &) override { return true; }
    void commitDeleteRow(platform::TableView *, const platform::IndexPath &ip) override { weatherDeleteWith(ip); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class Mode { LoadMore, Refresh };
    struct Request
    {
        Mode mode = Mode::LoadMore;
        int page = 1;
        int pageSize = kPageSize;
        QPointer<platform::Timer> giveUp;
    };

    void loadAll();
    // Reloads every row of a kind loaded so far (page 1, counter x 20 - 20 rows).
    void refreshKind(int kind);
    void request(int kind, Mode mode, int page, int pageSize);
    void send(int kind, Request r);
    void finished(int kind);
    void perKindReply(int kind, const QJsonObject &reply);
    QJsonObject recordAt(const platform::IndexPath &ip) const;
    // What a section's header shows: "7条", and "包机订单 7条".
    QString countText(int section) const;
    QString headerText(int section) const;

    platform::WeakDelegate<VQPersonalCareLegsViewControllerDelegate> m_delegate;
    QHash<int, int> m_pages;
    QHash<int, Request> m_inFlight;
    QHash<int, Request> m_queued;
    bool m_allUnderWay = false;
    // The footer each section shows, given back when the table asks again after a page (a new
    // footer parses its button's style sheet anew).
    QHash<int, QPointer<VQMyOrderFooterView>> m_footers;
};
