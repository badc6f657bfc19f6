/*
 * Adds the delivery address section to the VQMallOrderForm order form. buildSection draws the
 * address button at the height the form gives, viewDidLoad asks a logged-in member's default
 * address, and checkSection refuses the order until an address is chosen. chosenAddress comes from
 * the default-address reply or from the shipping address list through didChooseAddress. Each
 * change is redrawn by showAddress, and addressId is derived from it.
 */
#include "VQMallConfirmDistributionController.h"

#include "Accessible.h"
#include "JsonText.h"
#include "NavigationController.h"
#include "VQDownloadManager.h"
#include "VQPendingGuard.h"
#include "Window.h"
#include "zrAllTools.h"
#include "zrPersonalInfomation.h"

#include <QFontMetrics>
#include <QJsonArray>

namespace {
constexpr int kW = platform::Window::kWidth;
}

VQMallConfirmDistributionController::VQMallConfirmDistributionController(QWidget *parent)
    : VQMallOrderForm(parent)
{
    setObjectName(QStringLiteral("VQMallConfirmDistributionController"));
    // Guards the default-address request, so only its own reply is taken.
    m_addresses = new VQPendingGuard(this);
}

// Builds the section at y inside parent and returns the height it takes, 64. The labels let taps
// through to addressButton.
int VQMallConfirmDistributionController::buildSection(QWidget *parent, int y)
{
    addressButton = new QPushButton(parent);
    addressButton->setObjectName(QStringLiteral("addressButton"));
    addressButton->setGeometry(10, y, kW - 20, 64);
    addressButton->setStyleSheet(QStringLiteral(
        "QPushButton{background:white;border:1px solid rgb(201,202,203);border-radius:5px;text-align:left;}"));
    auto *caption = new QLabel(QStringLiteral("配送地址"), addressButton);
    caption->setGeometry(10, 6, 100, 22);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    caption->setStyleSheet(QStringLiteral("color:rgb(51,51,51);font-weight:bold;"));
    auto *more = new QLabel(QStringLiteral("›"), addressButton);
    more->setGeometry(kW - 44, 0, 16, 64);
    more->setAttribute(Qt::WA_TransparentForMouseEvents);
    more->setStyleSheet(QStringLiteral("color:rgb(170,170,170);font-size:20px;"));
    addressLabel = new QLabel(QStringLiteral("请选择配送地址"), addressButton);
    addressLabel->setObjectName(QStringLiteral("addressLabel"));
    // Plain text, since the address comes from replies.
    addressLabel->setTextFormat(Qt::PlainText);
    addressLabel->setGeometry(10, 30, kW - 60, 26);
    addressLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    addressLabel->setStyleSheet(QStringLiteral("color:rgb(102,102,102);"));
    connect(addressButton, &QPushButton::clicked, this, [this] { tapShippingAddress(); });
    // Shows the placeholder, or an address that is already set.
    showAddress();
    return 64;
}

void VQMallConfirmDistributionController::viewDidLoad()
{
    // The base form loads first; then the default address is asked once per load, only for a
    // member who is logged in.
    VQMallOrderForm::viewDidLoad();
    // The member's default address starts the order.
    if (zrPersonalInfomation::sharedPersonalInfomation()->isLoggedIn())
        m_addresses->send(this, [](VQDownloadManager &client) { client.selectedViewMemberAddressWithQtyDizhiId(0); });
}

void VQMallConfirmDistributionController::selectedViewMemberAddressDelegate(const QJsonObject &reply)
{
    // Drops replies the guard is not waiting for, and never replaces an address chosen before the
    // reply came.
    if (!m_addresses->isAnswering() || !chosenAddress.isEmpty())
        return;
    // Quietly: without addresses the member chooses one from the list.
    if (jsonInt(reply.value(QStringLiteral("resultCode")), 0) != 200)
        return;
    chosenAddress = VQAddressRecord::defaultOf(reply.value(QStringLiteral("result")).toArray());
    showAddress();
}

void VQMallConfirmDistributionController::showAddress()
{
    const QString shown = chosenAddress.isEmpty() ? QStringLiteral("请选择配送地址") : VQAddressText::full(chosenAddress);
    // The label is cut to fit, while the accessible name carries the whole address.
    platform::setCutShortText(addressLabel, shown);
    // Read as what it shows: its caption and the address, whole.
    addressButton->setAccessibleName(platform::spokenText({QStringLiteral("配送地址"), shown}));
}

void VQMallConfirmDistributionController::tapShippingAddress()
{
    tapBackView();
    auto *list = new VQShippingAddressController;
    list->setTitle(QStringLiteral("配送地址"));
    list->setChoiceDelegate(this);
    // Passes the current id to the list, 0 when none is chosen; the list's choice returns through
    // didChooseAddress.
    list->chosenId = addressId();
    if (auto *nav = navigationController())
        nav->pushViewController(list, true);
}

void VQMallConfirmDistributionController::didChooseAddress(const QJsonObject &address)
{
    chosenAddress = address;
    showAddress();
}

bool VQMallConfirmDistributionController::checkSection()
{
    // An id of 0 means no address: the tip shows and the form does not go on.
    if (addressId() == 0) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("请选择配送地址"));
        return false;
    }
    return true;
}

qint64 VQMallConfirmDistributionController::addressId() const
{
    return VQAddressRecord::idOf(chosenAddress);
}
