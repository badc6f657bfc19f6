/*
 * Lists the member's delivery addresses from the server and lets the member choose, edit or add
 * one. Each appearance sends the address query through the pending guard. The reply handler takes
 * only the answer the guard is waiting for, keeps the object entries and reloads the table. Cells
 * are rebuilt per row from addresses and report edit taps back by row index. A row tap hands its
 * record to the choice delegate and pops the screen. The VQAddressText and VQAddressRecord helpers
 * turn a record into display text and a usable id.
 */
#include "VQShippingAddressController.h"

#include "Accessible.h"
#include "JsonText.h"
#include "NavigationController.h"
#include "Palette.h"
#include "ReplyCheck.h"
#include "VQDownloadManager.h"
#include "VQFramedStyle.h"
#include "VQLoginKit.h"
#include "VQMallKit.h"
#include "VQNewAddressController.h"
#include "VQPendingGuard.h"
#include "Window.h"
#include "zrAllTools.h"

#include <QFontMetrics>

#include <algorithm>

namespace {
constexpr int kW = platform::Window::kWidth;

QString nameOf(const QJsonObject &a, const char *key)
{
    const QJsonValue v = a.value(QLatin1String(key));
    // Only a string value yields text; a number, null or missing key gives an empty name, which
    // the callers then skip or leave blank.
    return v.isString() ? shownText(v.toString(), 40) : QString();
}

QLabel *cellLabel(QWidget *parent, const char *name, int px, const QColor &color)
{
    return VQMallKit::label(parent, name, QString(), px, color);
}
} // namespace

namespace VQAddressText {

QString region(const QJsonObject &a)
{
    QStringList parts;
    // Parts are joined in province, city, county order, and empty names are skipped so no double
    // spaces appear: province "A", no city and county "C" give "A C".
    for (const char *key : {"provinceName", "cityName", "countyName"}) {
        const QString n = nameOf(a, key);
        if (!n.isEmpty())
            parts << n;
    }
    return parts.join(QLatin1Char(' '));
}

QString full(const QJsonObject &a)
{
    const QString street = nameOf(a, "detailAddress");
    const QString r = region(a);
    // Joins region and street with one space. Either one stands alone when the other is empty, and
    // both empty give an empty string.
    return r.isEmpty() ? street : street.isEmpty() ? r : r + QLatin1Char(' ') + street;
}

} // namespace VQAddressText

namespace VQAddressRecord {

qint64 idOf(const QJsonObject &address)
{
    // A negative or unreadable id becomes 0, so callers can treat any value above 0 as a usable
    // id.
    return std::max<qint64>(0, jsonInt(address.value(QStringLiteral("id")), 0));
}

QJsonObject defaultOf(const QJsonArray &addresses)
{
    // Only the first record flagged as default counts: if it has no usable id the result is empty,
    // even when a later record also carries the flag.
    for (const QJsonValue &v : addresses) {
        const QJsonObject a = v.toObject();
        if (jsonFlag(a.value(QStringLiteral("isDefault"))))
            return idOf(a) > 0 ? a : QJsonObject();
    }
    return {};
}

} // namespace VQAddressRecord

VQShippingAddressCell::VQShippingAddressCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQShippingAddressCell"));
    platform::fillBackground(this, Qt::white);
    contactLabel = cellLabel(this, "contactLabel", 15, QColor(51, 51, 51));
    contactLabel->setGeometry(15, 12, kW - 100, 24);
    defaultLabel = cellLabel(this, "defaultLabel", 11, QColor(120, 47, 151));
    defaultLabel->setText(QStringLiteral("默认"));
    defaultLabel->setAlignment(Qt::AlignCenter);
    defaultLabel->setStyleSheet(QStringLiteral("color:rgb(120,47,151);border:1px solid rgb(120,47,151);border-radius:3px;"));
    addressLabel = cellLabel(this, "addressLabel", 13, QColor(102, 102, 102));
    addressLabel->setGeometry(15, 42, kW - 100, 24);
    editButton = new QPushButton(QStringLiteral("编辑"), this);
    editButton->setObjectName(QStringLiteral("editButton"));
    editButton->setGeometry(kW - 70, 26, 56, 30);
    editButton->setStyleSheet(QStringLiteral(
        "QPushButton{color:rgb(102,102,102);background:white;border:1px solid rgb(170,170,170);border-radius:5px;}"));
    auto *line = new QWidget(this);
    line->setGeometry(0, 81, kW, 1);
    platform::fillBackground(line, QColor(238, 239, 240));
    connect(editButton, &QPushButton::clicked, this, [this] {
        if (auto *d = m_delegate.get())
            d->didTapEditButton(m_row);
    });
}

void VQShippingAddressCell::fill(const QJsonObject &address, int row, bool chosen)
{
    // Kept so the edit button reports this row. Cells are rebuilt on every reload, so the row
    // stays equal to the record's index in addresses.
    m_row = row;
    const QString contact = nameOf(address, "contactName") + QStringLiteral("  ") + nameOf(address, "contactCellPhone");
    platform::setCutShortText(contactLabel, (chosen ? QStringLiteral("✓ ") : QString()) + contact);
    contactLabel->setAccessibleName(contact); // the tick is read as the row's checked state
    platform::setAccessibleSelected(this, chosen);
    const bool isDefault = jsonFlag(address.value(QStringLiteral("isDefault")));
    defaultLabel->setVisible(isDefault);
    // With the 34-px default badge at x 15, the address moves 40 px right and narrows by the same
    // amount, so its right edge stays at kW - 85.
    const int shift = isDefault ? 40 : 0;
    defaultLabel->setGeometry(15, 45, 34, 18);
    addressLabel->setGeometry(15 + shift, 42, kW - 100 - shift, 24);
    platform::setCutShortText(addressLabel, VQAddressText::full(address));
    editButton->setAccessibleName(QStringLiteral("编辑 ") + VQAddressText::full(address));
}

VQShippingAddressController::VQShippingAddressController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQShippingAddressController"));
    // All address queries go through this guard, which the reply handler asks before it accepts an
    // answer.
    m_load = new VQPendingGuard(this);
}

VQShippingAddressController::~VQShippingAddressController()
{
    VQLoginKit::releaseClient(this);
}

void VQShippingAddressController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    tableView = new platform::TableView(platform::TableView::Plain, this);
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->setGeometry(0, 0, width(), height());
    tableView->setBackgroundColor(backgroundColor());
    tableView->setSeparatorsVisible(false);
    tableView->setSource(this);
    emptyLabel = new QLabel(QStringLiteral("还没有配送地址，请新建"), this);
    emptyLabel->setObjectName(QStringLiteral("emptyLabel"));
    emptyLabel->setAlignment(Qt::AlignCenter);
    emptyLabel->setStyleSheet(QStringLiteral("color:rgb(153,153,153);"));
    emptyLabel->setGeometry(0, 90, width(), 30);
    emptyLabel->hide();
}

void VQShippingAddressController::viewWillAppear(bool animated)
{
    VQBaseViewController::viewWillAppear(animated);
    loadAddresses();
}

void VQShippingAddressController::loadAddresses()
{
    zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    // Shows the loading text first, then sends the query. Its reply arrives in
    // selectedViewMemberAddressDelegate.
    m_load->send(this, [](VQDownloadManager &client) { client.selectedViewMemberAddressWithQtyDizhiId(0); });
    // The first time it shows 新建地址 at once; after that the rows stay as they are until the
    // reply (the 编辑 a form was opened from takes the keyboard back).
    if (tableView->numberOfSections() == 0)
        tableView->reloadData();
}

void VQShippingAddressController::selectedViewMemberAddressDelegate(const QJsonObject &reply)
{
    // A reply the guard is not waiting for is ignored and leaves the shown list as it was.
    if (!m_load->isAnswering())
        return;
    // A reply that fails the check also leaves the previous list and the table untouched.
    if (!reply::check(reply, this))
        return;
    // The list is rebuilt from scratch, and non-object entries are dropped, so every element of
    // addresses is an object that cellForRow and didSelectRow can index.
    addresses = QJsonArray{};
    for (const QJsonValue &v : reply.value(QStringLiteral("result")).toArray()) {
        if (v.isObject())
            addresses.append(v);
    }
    // The empty text shows over the table only when no address came back. The footer with 新建地址 is
    // still built by viewForFooter.
    emptyLabel->setVisible(addresses.isEmpty());
    tableView->reloadData();
}

int VQShippingAddressController::numberOfRows(platform::TableView *, int)
{
    return int(addresses.size());
}

QWidget *VQShippingAddressController::cellForRow(platform::TableView *, const platform::IndexPath &ip)
{
    // A new cell is built per row. It is ticked only when chosenId is set and matches, so a record
    // without a usable id (idOf 0) is never ticked.
    auto *cell = new VQShippingAddressCell;
    const QJsonObject a = addresses.at(ip.row).toObject();
    cell->fill(a, ip.row, chosenId != 0 && VQAddressRecord::idOf(a) == chosenId);
    cell->setDelegate(this);
    return cell;
}

QWidget *VQShippingAddressController::viewForFooter(platform::TableView *, int)
{
    auto *footer = new QWidget;
    // addButton is pointed at the newest footer's button each time the table asks for a footer.
    addButton = new QPushButton(QStringLiteral("新建地址"), footer);
    addButton->setObjectName(QStringLiteral("addButton"));
    addButton->setGeometry(20, 10, kW - 40, 44);
    VQFramedStyle::applyButton(addButton);
    connect(addButton, &QPushButton::clicked, this, [this] { tapNewAddressButton(); });
    return footer;
}

void VQShippingAddressController::didSelectRow(platform::TableView *, const platform::IndexPath &ip)
{
    // Taps outside the list are ignored, and without a choice delegate a row tap does nothing, so
    // the list then only manages addresses.
    if (ip.row < 0 || ip.row >= addresses.size())
        return;
    VQShippingAddressChoiceDelegate *choice = m_choice.get();
    if (!choice)
        return;
    // The choice is reported before the screen is popped, so the opener has the address when it
    // comes back on screen.
    choice->didChooseAddress(addresses.at(ip.row).toObject());
    if (auto *nav = navigationController())
        nav->popViewController(true);
}

void VQShippingAddressController::didTapEditButton(int row)
{
    if (row < 0 || row >= addresses.size())
        return;
    // The form gets a copy of the row's record. This list is read again from the server by
    // loadAddresses whenever viewWillAppear runs.
    auto *form = new VQNewAddressController;
    form->setTitle(QStringLiteral("编辑配送地址"));
    form->address = addresses.at(row).toObject();
    if (auto *nav = navigationController())
        nav->pushViewController(form, true);
}

void VQShippingAddressController::tapNewAddressButton()
{
    // A new-address form starts with no record, unlike the edit form.
    auto *form = new VQNewAddressController;
    form->setTitle(QStringLiteral("新建配送地址"));
    if (auto *nav = navigationController())
        nav->pushViewController(form, true);
}
