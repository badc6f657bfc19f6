#pragma once

#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"
#include "WeakDelegate.h"

#include <QJsonObject>
#include <QPushButton>
#include <QScrollArea>

class VQExperienceOrderCard;
class VQPendingGuard;
struct VQOrderDetailRequest;

// An experience order that is not concluded: the order, its payment state and payments, the
// payment explanation, cancelling it and paying it now.
class VQCanceOrderDetailsViewController final : public VQBaseViewController, public VQDownloadManagerDelegate
{
    Q_OBJECT
public:
    explicit VQCanceOrderDetailsViewController(QWidget *parent = nullptr);
    ~VQCanceOrderDetailsViewController() override;

    // Inputs, set by the opener before the push.
    qint64 orderID = 0;
    int consulationType = -1;
    bool showBottomView = false;
    void setDelegate(VQDownloadManagerDelegate *delegate) { m_delegate.set(delegate); }
    void apply(const VQOrderDetailRequest &request);

    QJsonObject mdic;     // the order as last read
    QJsonObject zfmxmdic; // its first payment
    int HtmlType = 0;     // the last payment state read; chooses the help page

    QScrollArea *orderScroll = nullptr;
    QWidget *orderView = nullptr;
    VQExperienceOrderCard *card = nullptr;
    QPushButton *cancelOrderButton = nullptr;
    QPushButton *payImmediatelyButton = nullptr;

    void viewDidLoad() override;
    void helpClick();
    void cancelOrderClick();
    void payImmediatelyClick();

    void selectedWanrenOrderDetailDelegate(const QJsonObject &reply) override;
    void selectedWanrenzhifuDelegate(const QJsonObject &reply) override;
    void cancelOrderDelegate(const QJsonObject &reply) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutPage();
    VQPendingGuard *m_read = nullptr;
    VQPendingGuard *m_payments = nullptr;
    VQPendingGuard *m_cancel = nullptr;
    platform::WeakDelegate<VQDownloadManagerDelegate> m_delegate;
};
