#pragma once

#include "VQBaseViewController.h"
#include "VQBuyOverBottomView.h"
#include "VQDownloadManagerDelegate.h"
#include "VQEvaluateViewController.h"
#include "VQShareSelectedView.h"
#include "WeakDelegate.h"

#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

struct VQOrderDetailRequest;

// What every order detail screen shares: its inputs, the after-order mode with the shortcut
// panel and its ten callbacks, the one action button (cancel, or open the evaluation), the
// cancellation, telling the opener, the share path behind the hidden right button, and
// letting go of the client's delegate. A kind's screen derives from it, builds its page on
// scrollContentView in viewDidLoad (after the base's, then loadDetail()), and fills it in its
// read reply: applyRecordActions, addBottomViewIfNeeded, then superScrollView->show().
class VQOrderDetailViewController : public VQBaseViewController,
                                    public VQDownloadManagerDelegate,
                                    public VQBuyOverBottomViewDelegate,
                                    public VQEvaluateViewControllerDelegate,
                                    public VQShareSelectedViewDelegate
{
    Q_OBJECT
public:
    static const QString kCancelTitle;   // "取消订单"
    static const QString kEvaluateTitle; // "评价"
    static const QString kReadTitle;     // "查看评价"

    VQOrderDetailViewController(int orderKind, QWidget *parent = nullptr);
    ~VQOrderDetailViewController() override;

    // Inputs, set by the opener before the push (apply() sets them from a route request).
    qint64 orderID = 0;
    QJsonObject dataDictionary; // the management screen's record, the leg screen's leg
    bool showBottomView = false;
    int consulationType = -1;
    void setDelegate(VQDownloadManagerDelegate *delegate) { m_delegate.set(delegate); }
    VQDownloadManagerDelegate *delegate() const { return m_delegate.get(); }
    void apply(const VQOrderDetailRequest &request);

    int orderKind() const { return m_orderKind; }
    // The id sent with cancel and evaluate: orderID, or the record's id on the management screen.
    virtual qint64 actionOrderId() const { return orderID; }

    // Shared outlets; a kind's screen places them on its page.
    QScrollArea *superScrollView = nullptr;
    QWidget *scrollContentView = nullptr;
    QLabel *stateLabel = nullptr;
    QLabel *orderNumLabel = nullptr;
    QPushButton *cancelOrderButton = nullptr;
    QPointer<VQBuyOverBottomView> bottomView;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // The state line ("订单状态：%@") and the action button from the record; both hidden in
    // after-order mode. A state without text leaves the line as it is.
    void applyRecordActions(const QJsonObject &record);
    // The after-order panel at the bottom, once, in after-order mode.
    void addBottomViewIfNeeded();
    // The panel's height (0 outside after-order mode).
    int bottomPanelHeight() const;

    // The action button: cancel when titled "取消订单", else the evaluation.
    void tapCancelOrderButton();
    void alertViewClickedButtonAtIndex(int index);
    void cancelOrderDelegate(const QJsonObject &reply) override;
    void didCommitEvaluate() override;
    // Tells the opener that the order changed (cancelled, confirmed, evaluated).
    void tellOpener();

    void tapRightButton() override;
    void didTapSeletectedShareType(int shareType) override;

    void didTapComeHomeMode() override;
    void didTapMyOrderMode() override;
    void didTapToBaojiMode() override;
    void didTapToDiaojiMode() override;
    void didTapToXiaoshikaMode() override;
    void didTapToTuoguanMode() override;
    void didTapToPlaneTradingMode() override;
    void didTaptoTimeShareMode() override;
    void didTapToWanrentiyanMode() override;
    void didTapToShenghuofangshiMode() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Makes this screen the client's delegate (right before a request).
    void becomeClientDelegate();
    // Shows "加载中..." and sends the kind's read request; override sendDetailRequest.
    void loadDetail();
    virtual void sendDetailRequest() {}
    // The scrolling page: the whole screen, less the panel's height in after-order mode.
    void fitPageToScreen();

private:
    void createPage();
    // A reader is told the panel's text once, as it shows on the screen in view.
    void tellPanel();
    // Returns the stack to its root without animation, then runs what opens from there.
    void fromRoot(const std::function<void(platform::ViewController *root)> &open);

    const int m_orderKind;
    bool m_panelTold = false;
    QMetaObject::Connection m_panelWaits;
    platform::WeakDelegate<VQDownloadManagerDelegate> m_delegate;
};
