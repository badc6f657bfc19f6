#include "VQShoppingCartController.h"

#include "Accessible.h"
#include "AlertView.h"
#include "Images.h"
#include "JsonText.h"
#include "MallProductRecord.h"
#include "NavigationController.h"
#include "Palette.h"
#include "ReplyCheck.h"
#include "VQDownloadManager.h"
#include "VQLoginKit.h"
#include "VQMallKit.h"
#include "VQMoney.h"
#include "VQPendingGuard.h"
#include "Window.h"
#include "zrAllTools.h"

#include <utility>

namespace {
constexpr int kW = platform::Window::kWidth;
constexpr int kBarHeight = 74;
} // namespace

VQShoppingCartController::VQShoppingCartController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQShoppingCartController"));
    m_load = new VQPendingGuard(this);
    m_delete = new VQPendingGuard(this);
    m_deleteOrdered = new VQPendingGuard(this);
    // Each deletion of an ordered row, answered or failed, makes way for the next.
    connect(m_deleteOrdered, &VQPendingGuard::ended, this, [this] { deleteNextOrdered(); });
}

VQShoppingCartController::~VQShoppingCartController()
{
    VQLoginKit::releaseClient(this);
}

qint64 VQShoppingCartController::idOf(const QJsonObject &row)
{
    return MallProductRecord::idOf(row.value(QLatin1StringView("id"))).value_or(0);
}

int VQShoppingCartController::indexOfId(qint64 id) const
{
    for (qsizetype i = 0; i < dataArray.size(); ++i) {
        if (idOf(dataArray.at(i).toObject()) == id)
            return int(i);
    }
    return -1;
}

bool VQShoppingCartController::isTicked(const QJsonObject &row) const
{
    return m_ticked.contains(idOf(row));
}

QJsonArray VQShoppingCartController::totalArray() const
{
    QJsonArray out;
    for (const QJsonValue &v : dataArray) {
        if (isTicked(v.toObject()))
            out.append(v);
    }
    return out;
}

void VQShoppingCartController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    const int h = height();
    platform::fillBackground(this, backgroundColor());

    tableView = new platform::TableView(platform::TableView::Plain, this);
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->setGeometry(0, 0, kW, h - kBarHeight);
    tableView->setBackgroundColor(backgroundColor());
    tableView->setSeparatorsVisible(false);
    tableView->setSource(this);
    tableView->hide();

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("payView"));
    bar->setGeometry(0, h - kBarHeight, kW, kBarHeight);
    platform::fillBackground(bar, Qt::white);
    quanXuanImageView = new QPushButton(QStringLiteral("全选"), bar);
    quanXuanImageView->setObjectName(QStringLiteral("quanXuanImageView"));
    quanXuanImageView->setCheckable(true);
    quanXuanImageView->setIconSize(QSize(22, 22));
    quanXuanImageView->setGeometry(6, 15, 80, 44);
    quanXuanImageView->setStyleSheet(
        QStringLiteral("QPushButton{border:none;background:transparent;color:rgb(51,51,51);font-size:14px;text-align:left;}"));
    connect(quanXuanImageView, &QPushButton::clicked, this, [this] { tapQuanXuanImageView(); });
    totalMoneyLabel = new QLabel(QStringLiteral("合计: 0"), bar);
    totalMoneyLabel->setObjectName(QStringLiteral("totalMoneyLabel"));
    totalMoneyLabel->setGeometry(90, 15, kW - 90 - 130, 44);
    totalMoneyLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totalMoneyLabel->setStyleSheet(QStringLiteral("color:rgb(120,47,151);font-size:15px;font-weight:bold;"));
    platform::readAtTab(totalMoneyLabel); // heard before 去结算
    payImmediatelyButton = new QPushButton(QStringLiteral("去结算"), bar);
    payImmediatelyButton->setObjectName(QStringLiteral("payImmediatelyButton"));
    payImmediatelyButton->setGeometry(kW - 120, 15, 110, 44);
    payImmediatelyButton->setStyleSheet(QStringLiteral("QPushButton{background:rgb(120,47,151);color:white;border:none;"
                                                       "border-radius:5px;font-size:16px;}"));
    connect(payImmediatelyButton, &QPushButton::clicked, this, [this] { TapPayImmediatelyButton(); });

    loadData();
    isChoice = true;
    quanXuanImageView->setChecked(true);
    quanXuanImageView->setIcon(platform::imageNamed(QStringLiteral("cartTickOn"), QSize(22, 22)));
}

void VQShoppingCartController::loadData()
{
    zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    m_load->send(this, [](VQDownloadManager &c) { c.selectedShoppingCartListWithPageNo(1, kPageSize); });
}

void VQShoppingCartController::selectedShoppingCartListDelegate(const QJsonObject &reply)
{
    // The screen below (the mall's cart count) may have asked for the same list just before:
    // its late answer would tick every row again and undo the member's quantities.
    if (!m_load->isAnswering())
        return;
    if (!reply::check(reply, this))
        return;
    dataArray = QJsonArray();
    m_ticked.clear();
    m_serverQty.clear();
    QSet<qint64> listed;
    for (const QJsonValue &row : pageRecords(reply, kPageSize)) {
        const QJsonObject record = row.toObject();
        // A row is known by its id: one that repeats an id above it (or a second row without
        // one) is the same row, and two copies would tick and order apart.
        if (const qint64 id = idOf(record); !listed.contains(id))
            listed.insert(id);
        else
            continue;
        dataArray.append(record);
        m_ticked.insert(idOf(record));
        m_serverQty.insert(idOf(record), jsonInt(record.value(QStringLiteral("qty")), 0));
    }
    tableView->reloadData();
    if (!dataArray.isEmpty()) {
        tableView->show();
        calculatedTotalPrice();
    }
}

QWidget *VQShoppingCartController::cellForRow(platform::TableView *table, const platform::IndexPath &ip)
{
    auto *cell = table->dequeueReusableCell<VQShoppingCartCell>(QStringLiteral("cart"));
    cell->delegate = this;
    cell->mdic = dataArray.at(ip.row).toObject();
    cell->setTicked(isTicked(cell->mdic));
    cell->initCell();
    return cell;
}

void VQShoppingCartController::didTapXuanZeImageViewWithDict(const QJsonObject &dict, bool flag)
{
    if (flag)
        m_ticked.insert(idOf(dict));
    else
        m_ticked.remove(idOf(dict));
    calculatedTotalPrice();
    quanXuanImageView->setChecked(false);
    quanXuanImageView->setIcon(platform::imageNamed(QStringLiteral("cartTick"), QSize(22, 22)));
}

void VQShoppingCartController::setAllTicked(bool ticked)
{
    m_ticked.clear();
    if (ticked) {
        for (const QJsonValue &v : std::as_const(dataArray))
            m_ticked.insert(idOf(v.toObject()));
    }
}

void VQShoppingCartController::tapQuanXuanImageView()
{
    isChoice = quanXuanImageView->isChecked();
    quanXuanImageView->setIcon(platform::imageNamed(isChoice ? QStringLiteral("cartTickOn") : QStringLiteral("cartTick"),
                                                    QSize(22, 22)));
    setAllTicked(isChoice);
    calculatedTotalPrice();
    tableView->reloadData();
}

// Only the total changes: the rows stay as they are.
void VQShoppingCartController::didTapAddCountWithDict(const QJsonObject &dict, qint64 num)
{
    const int i = indexOfId(idOf(dict));
    if (i < 0)
        return;
    QJsonObject row = dataArray.at(i).toObject();
    row.insert(QStringLiteral("qty"), num);
    dataArray.replace(i, row);
    calculatedTotalPrice();
    VQMallKit::tellQuantity(num, totalMoneyLabel->text());
}

void VQShoppingCartController::calculatedTotalPrice()
{
    // A ticked row without a price or quantity counts 0; one whose amount is there but refused,
    // or a sum that cannot be shown exactly, leaves the total blank: a wrong amount is never
    // counted as 0 or stopped at the largest value.
    chushiZong = MallProductRecord::cartTotalCents(totalArray());
    totalMoneyLabel->setText(chushiZong ? QStringLiteral("合计: %1").arg(VQMoney::grouped(*chushiZong))
                                        : QStringLiteral("合计:"));
}

void VQShoppingCartController::commitDeleteRow(platform::TableView *, const platform::IndexPath &ip)
{
    if (ip.row >= 0 && ip.row < dataArray.size())
        offerDeletion(dataArray.at(ip.row).toObject());
}

void VQShoppingCartController::offerDeletion(const QJsonObject &row)
{
    if (m_delete->isPending() || m_deleteOrdered->isPending())
        return;
    deleteDictionary = row;
    auto *alert = new platform::AlertView(QString(), QStringLiteral("是否删除商品？"), QStringLiteral("返回"),
                                          {QStringLiteral("删除")});
    QPointer<VQShoppingCartController> self(this);
    const qint64 id = idOf(row);
    alert->setHandler([self, id](int index) {
        if (!self || index != 1)
            return;
        zrAllTools::showOnWindow(QStringLiteral("删除中..."));
        self->m_delete->send(self, [id](VQDownloadManager &c) { c.selectedModifyShoppingCartWithQtyNo(0, id, 2); });
    });
    alert->show();
}

void VQShoppingCartController::selectedModifyShoppingCartDelegate(const QJsonObject &reply)
{
    // Quietly for an ordered row: the order went in; a row that stays is still in the cart.
    if (m_deleteOrdered->isAnswering()) {
        if (reply::code(reply) == 200)
            m_deleted.append(m_deleting);
        return;
    }
    if (!m_delete->isAnswering())
        return;
    // The progress ("删除中...") goes once the rows show the answer: a focus it holds goes on
    // to the row now in the deleted one's place, and to no row before it.
    if (reply::code(reply) == 200) {
        removeRow(idOf(deleteDictionary));
        tableView->reloadData();
        calculatedTotalPrice();
    }
    reply::check(reply, this);
}

void VQShoppingCartController::removeRow(qint64 id)
{
    const int i = indexOfId(id);
    if (i >= 0)
        dataArray.removeAt(i);
    m_ticked.remove(id);
    m_serverQty.remove(id);
}

// The checkout orders what the cart shows: the ticked rows at the quantities shown (a quantity
// still being typed counts: the tap ended its editing first). With nothing ticked it opens all
// the same and says so.
void VQShoppingCartController::TapPayImmediatelyButton()
{
    platform::NavigationController *nav = navigationController();
    if (!nav)
        return;
    auto *checkout = new VQMallConfirmController;
    checkout->setTitle(QStringLiteral("确认订单"));
    checkout->viewHidden = false;
    checkout->cartRows = totalArray();
    checkout->setDelegate(this);
    nav->pushViewController(checkout, true);
}

// The rows the checkout ordered leave the cart on the server, one request at a time, and
// then here; a row whose deletion failed stays, as it stays on the server.
void VQShoppingCartController::didOrderCartRows(const QList<qint64> &orderedIds, const std::function<void()> &done)
{
    m_toDelete = orderedIds;
    m_deleted.clear();
    m_orderedDone = done;
    deleteNextOrdered();
}

void VQShoppingCartController::deleteNextOrdered()
{
    if (m_deleteOrdered->isPending() || !m_orderedDone)
        return;
    if (m_toDelete.isEmpty()) {
        for (const qint64 id : std::as_const(m_deleted))
            removeRow(id);
        if (!m_deleted.isEmpty()) {
            tableView->reloadData();
            calculatedTotalPrice();
        }
        m_deleted.clear();
        const std::function<void()> done = std::exchange(m_orderedDone, nullptr);
        done();
        return;
    }
    const qint64 id = m_toDelete.takeFirst();
    m_deleting = id;
    if (!m_deleteOrdered->send(this, [id](VQDownloadManager &c) { c.selectedModifyShoppingCartWithQtyNo(0, id, 2); }))
        deleteNextOrdered();
}

// Leaving saves the quantities the member changed here, one row each, and nothing else; the
// answers are not waited for.
void VQShoppingCartController::tapBackButton()
{
    QList<std::pair<qint64, qint64>> changed;
    for (const QJsonValue &v : std::as_const(dataArray)) {
        const QJsonObject row = v.toObject();
        const qint64 qty = jsonInt(row.value(QStringLiteral("qty")), 0);
        const auto was = m_serverQty.constFind(idOf(row));
        if (was != m_serverQty.cend() && *was != qty && qty >= 1)
            changed.append({idOf(row), qty});
    }
    if (!changed.isEmpty()) {
        VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
        if (client->delegate() == this)
            client->setDelegate(nullptr);
        for (const auto &[id, qty] : std::as_const(changed))
            client->selectedModifyShoppingCartWithQtyNo(qty, id, 1);
    }
    VQBaseViewController::tapBackButton();
}
