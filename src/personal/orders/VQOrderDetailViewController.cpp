/*
 * Shows one order's detail page for a given kind. The page is a scroll area with a state line and
 * one action button; when showBottomView is set, a bottom panel of follow-up links takes their
 * place. apply copies the request in, viewDidLoad builds the widgets, and loadDetail makes this
 * screen the shared download manager's delegate and sends the detail request. The action button
 * either cancels after a confirmation or opens the evaluation screen, and a successful cancel or
 * evaluation is reported to the opener through didCanceledOrderDelegate. The panel's links pop
 * back to the navigation root and open a page from the home screen there.
 */
#include "VQOrderDetailViewController.h"

#include "Accessible.h"
#include "AlertView.h"
#include "AppSettings.h"
#include "JsonText.h"
#include "KeyboardFocus.h"
#include "Log.h"
#include "NavigationController.h"
#include "Palette.h"
#include "ReplyCheck.h"
#include "TouchScrolling.h"
#include "VQBuyOverBottomView.h"
#include "VQDownloadManager.h"
#include "VQFramedStyle.h"
#include "VQLoginKit.h"
#include "VQMyOrderViewController.h"
#include "VQOrderKinds.h"
#include "VQScreenRoutes.h"
#include "Window.h"
#include "zrAllTools.h"
#include "zrPersonalInfomation.h"

#include <QApplication>
#include <QTextBrowser>
#include <cmath>

// The button's text doubles as its state: tapCancelOrderButton compares it against these titles to
// choose between cancelling, writing an evaluation and reading one.
const QString VQOrderDetailViewController::kCancelTitle = QStringLiteral("取消订单");
const QString VQOrderDetailViewController::kEvaluateTitle = QStringLiteral("评价");
const QString VQOrderDetailViewController::kReadTitle = QStringLiteral("查看评价");

VQOrderDetailViewController::VQOrderDetailViewController(int orderKind, QWidget *parent)
    : VQBaseViewController(parent)
    , m_orderKind(orderKind)
{
}

VQOrderDetailViewController::~VQOrderDetailViewController()
{
    VQLoginKit::releaseClient(this);
}

void VQOrderDetailViewController::apply(const VQOrderDetailRequest &request)
{
    orderID = request.orderID;
    dataDictionary = request.dataDictionary;
    showBottomView = request.showBottomView;
    consulationType = request.consulationType;
    // An empty title in the request falls back to the kind's default detail title.
    setTitle(request.title.isEmpty() ? OrderKind::detailTitle(m_orderKind) : request.title);
    setDelegate(request.delegate);
}

void VQOrderDetailViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    // The share path stays behind a button nobody sees.
    rightButton->setEnabled(false);
    rightButton->hide();

    // Must run first, because the labels and the button below are children of scrollContentView,
    // which it creates.
    createPage();
    stateLabel = new QLabel(scrollContentView);
    stateLabel->setObjectName(QStringLiteral("stateLabel"));
    stateLabel->setTextFormat(Qt::PlainText);
    orderNumLabel = new QLabel(scrollContentView);
    orderNumLabel->setObjectName(QStringLiteral("orderNumLabel"));
    orderNumLabel->setTextFormat(Qt::PlainText);

    cancelOrderButton = new QPushButton(kCancelTitle, scrollContentView);
    cancelOrderButton->setObjectName(QStringLiteral("cancelOrderButton"));
    VQFramedStyle::applyButton(cancelOrderButton);
    cancelOrderButton->setEnabled(false);
    connect(cancelOrderButton, &QPushButton::clicked, this, [this] { tapCancelOrderButton(); });
}

void VQOrderDetailViewController::createPage()
{
    superScrollView = new QScrollArea(this);
    superScrollView->setObjectName(QStringLiteral("superScrollView"));
    superScrollView->setFrameShape(QFrame::NoFrame);
    platform::applyTouchScrolling(superScrollView);
    // The content keeps the size given to it, so the area scrolls whenever that content is taller
    // than the area.
    superScrollView->setWidgetResizable(false);
    platform::applyTouchScrolling(superScrollView);
    platform::setPaletteColor(superScrollView->viewport(), QPalette::Window, backgroundColor());
    scrollContentView = new QWidget;
    scrollContentView->setObjectName(QStringLiteral("scrollContentView"));
    platform::fillBackground(scrollContentView, Qt::white);
    // Uses height() as it is at this moment. After this, the scroll area's own geometry follows
    // fitPageToScreen on each resize.
    scrollContentView->resize(platform::Window::kWidth, height());
    superScrollView->setWidget(scrollContentView);
    fitPageToScreen();
    superScrollView->hide();
}

void VQOrderDetailViewController::fitPageToScreen()
{
    // A resize can arrive before createPage. The area stops bottomPanelHeight above the bottom: on
    // a 700 px screen with a 120 px panel it is 580 px tall.
    if (superScrollView)
        superScrollView->setGeometry(0, 0, width(), height() - bottomPanelHeight());
}

void VQOrderDetailViewController::resizeEvent(QResizeEvent *event)
{
    VQBaseViewController::resizeEvent(event);
    fitPageToScreen();
    // The panel exists only after addBottomViewIfNeeded. It is pinned to the bottom with the same
    // height the scroll area leaves free.
    if (bottomView) {
        const int h = bottomPanelHeight();
        bottomView->setGeometry(0, height() - h, width(), h);
    }
}

int VQOrderDetailViewController::bottomPanelHeight() const
{
    if (!showBottomView)
        return 0;
    // Rounded up, so a measure of 87.3 gives 88 and the panel never overlaps the scroll area by a
    // partial pixel.
    const qreal measured = zrPersonalInfomation::sharedPersonalInfomation()->BuyOverBottomViewHeight;
    // Unmeasured (start-up has not run): the panel measures itself the same way, so it still fits.
    if (measured <= 0)
        return int(std::ceil(VQBuyOverBottomView::heightForHotline(AppSettings::current().serviceHotline,
                                                                   platform::Window::kWidth)));
    return int(std::ceil(measured));
}

void VQOrderDetailViewController::becomeClientDelegate()
{
    VQDownloadManager::sharedDownloadManager()->setDelegate(this);
}

void VQOrderDetailViewController::loadDetail()
{
    zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    // The manager has one delegate. Taking it before sending routes the reply to this screen.
    becomeClientDelegate();
    sendDetailRequest();
}

void VQOrderDetailViewController::applyRecordActions(const QJsonObject &record)
{
    // With the panel shown, the state line and the action button give way to it.
    if (showBottomView) {
        stateLabel->hide();
        cancelOrderButton->hide();
        return;
    }
    // An empty state text leaves the label's earlier text in place.
    const QString text = OrderState::detailText(m_orderKind, jsonInt32(record.value(QStringLiteral("state"))));
    if (!text.isEmpty())
        stateLabel->setText(QStringLiteral("订单状态：%1").arg(text));
    stateLabel->show();
    // If the order can be cancelled, the button offers cancel. Otherwise evaluateFlag 0 hides the
    // button, 1 offers an evaluation and any other value offers reading it: isCanCancel false with
    // flag 2 shows the read title.
    const qint64 flag = jsonInt(record.value(QStringLiteral("evaluateFlag")), 0);
    if (jsonFlag(record.value(QStringLiteral("isCanCancel")))) {
        cancelOrderButton->setText(kCancelTitle);
        cancelOrderButton->show();
    } else if (flag == 0) {
        cancelOrderButton->hide();
    } else {
        cancelOrderButton->setText(flag == 1 ? kEvaluateTitle : kReadTitle);
        cancelOrderButton->show();
    }
}

void VQOrderDetailViewController::addBottomViewIfNeeded()
{
    // Built once; a call while the panel exists does nothing.
    if (!showBottomView || bottomView)
        return;
    const int h = bottomPanelHeight();
    bottomView = new VQBuyOverBottomView(this);
    bottomView->setObjectName(QStringLiteral("VQBuyOverBottomView"));
    bottomView->setGeometry(0, height() - h, width(), h);
    bottomView->initView();
    bottomView->setDelegate(this);
    bottomView->show();
    bottomView->raise();
    // The panel may appear after the screen has shown. Telling here covers that order of events,
    // and viewDidAppear covers the other.
    tellPanel();
}

void VQOrderDetailViewController::viewDidAppear(bool animated)
{
    VQBaseViewController::viewDidAppear(animated);
    tellPanel();
}

void VQOrderDetailViewController::tellPanel()
{
    // The panel says the order went through and what can follow: heard as it shows, not only
    // once Tab reaches its text, and after the focus came into the screen (told before it, the
    // news of the focus would talk over it). The screen may stand its panel before it shows.
    if (m_panelTold || !bottomView || !isVisible())
        return;
    QWidget *focus = QApplication::focusWidget();
    // The focus counts as here only when it lies under this screen's parent and is one of the
    // window's keyboard controls.
    const bool focusHere = focus && parentWidget() && parentWidget()->isAncestorOf(focus)
                           && platform::keyboardControls(window()).contains(focus);
    if (!focusHere) {
        // Only one focusChanged connection is kept: later waits reuse it until the focus arrives.
        if (!m_panelWaits)
            m_panelWaits = connect(qApp, &QApplication::focusChanged, this, [this] {
                // Qt tells a reader of the focus after this signal.
                QMetaObject::invokeMethod(this, [this] { tellPanel(); }, Qt::QueuedConnection);
            });
        return;
    }
    // Stops listening once the focus has arrived; disconnecting a connection never made does
    // nothing.
    disconnect(m_panelWaits);
    m_panelTold = true;
    // Come in on the panel's hotline, a reader reads the sentence around the link there: told
    // again it would be heard twice.
    if (bottomView->indicateView && bottomView->indicateView->isAncestorOf(focus))
        return;
    platform::tellChange(VQBuyOverBottomView::confirmationText(AppSettings::current().serviceHotline));
}

void VQOrderDetailViewController::tapCancelOrderButton()
{
    // The title chooses the action; applyRecordActions and didCommitEvaluate set it.
    const QString title = cancelOrderButton->text();
    if (title == kCancelTitle) {
        auto *alert = new platform::AlertView(QString(), QStringLiteral("是否取消？"), QStringLiteral("返回"),
                                              {QStringLiteral("确认")});
        // The alert may outlive the screen, and the guarded pointer turns a late answer into
        // nothing.
        QPointer<VQOrderDetailViewController> self(this);
        alert->setHandler([self](int index) {
            if (self)
                self->alertViewClickedButtonAtIndex(index);
        });
        alert->show();
        return;
    }
    // Both evaluation titles open the same screen; the last argument is true only for the evaluate
    // title.
    zrAllTools::pushToEvaluateViewControllerWithViewController(this, m_orderKind, QJsonValue(actionOrderId()),
                                                               title == kEvaluateTitle);
}

void VQOrderDetailViewController::alertViewClickedButtonAtIndex(int index)
{
    // Any answer but index 1 leaves the order as it is.
    if (index != 1)
        return;
    // The evaluation screen may have taken the delegate in between.
    becomeClientDelegate();
    VQDownloadManager::sharedDownloadManager()->cancelOrderWith(QJsonValue(actionOrderId()), m_orderKind);
}

void VQOrderDetailViewController::cancelOrderDelegate(const QJsonObject &reply)
{
    // Nothing changes on a reply the check rejects.
    if (!reply::check(reply, this))
        return;
    zrAllTools::showTipTextOnWindow(QStringLiteral("订单取消成功"));
    tellOpener();
    // Pops only while this screen is still on top, so a screen pushed meanwhile is not popped in
    // its place.
    if (auto *nav = navigationController(); nav && nav->topViewController() == this)
        nav->popViewController(true);
}

void VQOrderDetailViewController::didCommitEvaluate()
{
    // Once the evaluation is committed, the button offers reading it.
    cancelOrderButton->setText(kReadTitle);
    tellOpener();
}

void VQOrderDetailViewController::tellOpener()
{
    // If the opener is unset or gone, nobody is told.
    if (auto *d = m_delegate.get())
        d->didCanceledOrderDelegate();
}

void VQOrderDetailViewController::tapRightButton()
{
    zrAllTools::showShareViewWithViewController(this);
}

void VQOrderDetailViewController::didTapSeletectedShareType(int shareType)
{
    zrAllTools::pushToShareViewControllerWithViewController(this, shareType);
}

void VQOrderDetailViewController::fromRoot(const std::function<void(platform::ViewController *)> &open)
{
    // With no navigation stack, or an empty one, nothing opens.
    platform::NavigationController *nav = navigationController();
    if (!nav)
        return;
    const QList<platform::ViewController *> stack = nav->viewControllers();
    if (stack.isEmpty())
        return;
    // Held by a guarded pointer because popping can destroy screens; open runs only if the root
    // survived.
    QPointer<platform::ViewController> root = stack.constFirst();
    nav->popToRootViewController(false); // this screen goes away once it has disappeared
    if (root)
        open(root);
}

namespace {
VQHomeEntries *homeOf(platform::ViewController *root)
{
    // Only a root that implements VQHomeEntries can open a home entry. Any other root is logged
    // and the tap is ignored.
    auto *home = dynamic_cast<VQHomeEntries *>(root);
    if (!home)
        qCInfo(lcUi) << "the stack's root is not the home page; nothing opens";
    return home;
}
} // namespace

void VQOrderDetailViewController::didTapComeHomeMode()
{
    // Returns to the root only; unlike the other links, nothing opens afterwards.
    if (auto *nav = navigationController())
        nav->popToRootViewController(true);
}

void VQOrderDetailViewController::didTapMyOrderMode()
{
    fromRoot([](platform::ViewController *root) {
        // Works through the root's navigation controller, since this screen has already been
        // popped.
        platform::NavigationController *nav = root->navigationController();
        if (!nav)
            return;
        // A fresh order list is pushed straight on top of the root, because everything between
        // them was popped.
        auto *list = new VQMyOrderViewController;
        list->setTitle(QStringLiteral("我的订单"));
        nav->pushViewController(list, true);
    });
}

void VQOrderDetailViewController::didTapToBaojiMode()
{
    fromRoot([](platform::ViewController *root) {
        if (auto *home = homeOf(root))
            home->tapCharterPlaneButton();
    });
}

void VQOrderDetailViewController::didTapToDiaojiMode()
{
    fromRoot([](platform::ViewController *root) {
        if (auto *home = homeOf(root))
            home->tapPlaneHostingButton();
    });
}

void VQOrderDetailViewController::didTapToXiaoshikaMode()
{
    fromRoot([](platform::ViewController *root) {
        if (auto *home = homeOf(root))
            home->tapAdjustablePlaneButton();
    });
}

void VQOrderDetailViewController::didTapToTuoguanMode()
{
    fromRoot([](platform::ViewController *root) {
        if (auto *home = homeOf(root))
            home->tapHourCardButton();
    });
}

void VQOrderDetailViewController::didTapToPlaneTradingMode()
{
    fromRoot([](platform::ViewController *root) {
        if (auto *home = homeOf(root))
            home->tapOtherGongButton();
    });
}

void VQOrderDetailViewController::didTaptoTimeShareMode()
{
    fromRoot([](platform::ViewController *root) {
        if (auto *home = homeOf(root))
            home->tapPlaneTradingButton();
    });
}

void VQOrderDetailViewController::didTapToWanrentiyanMode()
{
    fromRoot([](platform::ViewController *root) {
        if (auto *home = homeOf(root))
            home->experienceButton();
    });
}

void VQOrderDetailViewController::didTapToShenghuofangshiMode()
{
    fromRoot([](platform::ViewController *root) {
        if (auto *home = homeOf(root))
            home->tapMallButton();
    });
}
