/*
 * Edits or creates one delivery address: viewDidLoad builds a five-row form and, when address
 * holds a record, fills the fields and the region from it. Tapping the region button opens a first
 * column of regions in an overlay; each choice at level 1 or 2 replaces the deeper columns with a
 * new one for the chosen parent, holding the choice in m_p/m_c until a level-3 choice copies it
 * into the form's region and closes everything. Save validates the contact, region and street,
 * then sends one request through m_save; its reply pops the screen when it is still on top.
 */
#include "VQNewAddressController.h"
#include "Accessible.h"

#include "Accessible.h"
#include "JsonText.h"
#include "NavigationController.h"
#include "OrderMemberGate.h"
#include "Palette.h"
#include "ReplyCheck.h"
#include "VQDownloadManager.h"
#include "VQFormRows.h"
#include "VQFramedStyle.h"
#include "VQLoginKit.h"
#include "VQPendingGuard.h"
#include "VQSwitchButton.h"
#include "Window.h"
#include "zrAllTools.h"

#include <QKeyEvent>
#include <functional>

namespace {
// Full window width, shared by the form rows and the three region columns.
constexpr int kW = platform::Window::kWidth;

// A string value is returned as is, a number goes through jsonText, and anything else (null,
// missing, array, object) becomes an empty string.
QString textOf(const QJsonObject &a, const char *key)
{
    const QJsonValue v = a.value(QLatin1String(key));
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return jsonText(v);
    return {};
}

// Region ids go back as numbers when they are numbers.
QJsonValue idValue(const QString &id)
{
    // The whole id must parse as a 64-bit integer to be sent as a number, e.g. "110000" goes as
    // 110000 while "11A" stays the string "11A".
    bool ok = false;
    const qint64 n = id.toLongLong(&ok);
    return ok ? QJsonValue(n) : QJsonValue(id);
}

// The open region columns, laid over the form as an overlay of the window where the form
// shows, so that the keyboard and a screen reader stay in them while they are up. Only the
// columns are part of it (its mask): beside them the form shows and takes its taps as before.
// Escape closes them, as 返回 does.
class RegionColumns final : public QWidget
{
public:
    // Placed as an overlay over the form, anchored at the region field, and announced as a dialog
    // named by the region caption.
    RegionColumns(QWidget *form, QWidget *field, std::function<void()> close)
        : m_close(std::move(close))
    {
        setObjectName(QStringLiteral("regionColumns"));
        platform::setAccessibleRole(this, QAccessible::Dialog);
        setAccessibleName(QStringLiteral("所在地区"));
        platform::Window::showOverlayOver(this, form, field);
    }

    // Takes in the columns that show now.
    void fit()
    {
        // The mask is the union of the visible columns' rectangles, so taps outside them fall
        // through to the form; a mask is only set when at least one column shows.
        QRegion shown;
        for (QWidget *c : findChildren<VQThreeTierCitiesView *>(Qt::FindDirectChildrenOnly)) {
            if (!c->isHidden())
                shown += c->geometry();
        }
        if (!shown.isEmpty())
            setMask(shown);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Only a bare Escape, or Escape from the keypad, closes; any other key is ignored so it
        // travels on to the parent.
        if (event->key() == Qt::Key_Escape && !(event->modifiers() & ~Qt::KeypadModifier))
            m_close();
        else
            event->ignore();
    }

private:
    std::function<void()> m_close;
};

QLabel *caption(QWidget *parent, const QString &text, int y)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(10, y, 80, 44);
    l->setStyleSheet(QStringLiteral("color:rgb(51,51,51);"));
    return l;
}

// Fields sit 4 pixels below their row's top so a 36-pixel field centres in the 44-pixel caption
// row, starting after the 80-pixel caption.
QLineEdit *field(QWidget *parent, const char *name, const QString &placeholder, int y)
{
    auto *f = new QLineEdit(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setPlaceholderText(placeholder);
    f->setGeometry(90, y + 4, kW - 100, 36);
    f->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid rgb(238,239,240);border-radius:0;padding:0 4px;}"));
    return f;
}
} // namespace

VQNewAddressController::VQNewAddressController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQNewAddressController"));
    m_save = new VQPendingGuard(this);
}

VQNewAddressController::~VQNewAddressController()
{
    VQLoginKit::releaseClient(this);
}

void VQNewAddressController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    auto *form = new QWidget(this);
    form->setObjectName(QStringLiteral("formView"));
    platform::fillBackground(form, Qt::white);
    // Five rows 48 pixels apart, the first at y 2: 5 × 48 + 4 = 244 pixels, so the last row (194
    // to 238) fits with room below.
    form->setGeometry(0, 10, kW, 5 * 48 + 4);
    caption(form, QStringLiteral("联系人"), 2);
    contactsTextField = field(form, "contactsTextField", QStringLiteral("收货人姓名"), 2);
    caption(form, QStringLiteral("联系手机"), 50);
    contactPhoneTextField = field(form, "contactPhoneTextField", QStringLiteral("手机号码"), 50);
    contactPhoneTextField->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    caption(form, QStringLiteral("所在地区"), 98);
    cityButton = new QPushButton(form);
    cityButton->setObjectName(QStringLiteral("cityButton"));
    cityButton->setGeometry(90, 102, kW - 100, 36);
    cityButton->setStyleSheet(QStringLiteral("QPushButton{border:1px solid rgb(238,239,240);background:white;}"));
    cityLabel = new QLabel(cityButton);
    cityLabel->setObjectName(QStringLiteral("cityLabel"));
    cityLabel->setTextFormat(Qt::PlainText);
    cityLabel->setGeometry(5, 0, kW - 130, 36);
    // The label and the hint lie over the button; letting mouse events pass through them keeps the
    // whole area a tap on the button.
    cityLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *hint = new QLabel(QStringLiteral("请选择 ›"), cityButton);
    hint->setObjectName(QStringLiteral("cityHint"));
    hint->setGeometry(5, 0, kW - 115, 36);
    hint->setStyleSheet(QStringLiteral("color:rgb(170,170,170);"));
    hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    caption(form, QStringLiteral("详细地址"), 146);
    addressInDetailTextField = field(form, "addressInDetailTextField", QStringLiteral("街道、楼牌号等"), 146);
    caption(form, QStringLiteral("设为默认"), 194);
    isDefaultSwitch = new VQSwitchButton(form);
    isDefaultSwitch->setObjectName(QStringLiteral("isDefaultSwitch"));
    isDefaultSwitch->setAccessibleName(QStringLiteral("设为默认"));
    isDefaultSwitch->setGeometry(90, 204, 44, 24);
    saveButton = new QPushButton(QStringLiteral("保存"), this);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    VQFramedStyle::applyButton(saveButton);
    // The save button sits 24 pixels under the form's bottom edge, inset 20 pixels at each side.
    saveButton->setGeometry(20, form->geometry().bottom() + 24, kW - 40, 44);

    connect(cityButton, &QPushButton::clicked, this, [this] { tapSelectCity(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { tapSaveButton(); });

    // An address being changed starts from what it holds.
    if (!address.isEmpty()) {
        contactsTextField->setText(textOf(address, "contactName"));
        contactPhoneTextField->setText(textOf(address, "contactCellPhone"));
        addressInDetailTextField->setText(textOf(address, "detailAddress"));
        // Place names only show, cut as the list and the region columns cut them.
        province = shownText(textOf(address, "provinceName"), 40);
        city = shownText(textOf(address, "cityName"), 40);
        town = shownText(textOf(address, "countyName"), 40);
        provinceId = textOf(address, "provinceId");
        cityId = textOf(address, "cityId");
        townId = textOf(address, "countyId");
        // The region text shows only when all three ids are present; otherwise the label stays
        // empty and the hint shows, and checkOption asks for a region.
        if (!provinceId.isEmpty() && !cityId.isEmpty() && !townId.isEmpty())
            cityLabel->setText(QStringLiteral("%1 %2 %3").arg(province, city, town));
        isDefaultSwitch->setChecked(jsonFlag(address.value(QStringLiteral("isDefault"))));
    }
    // The hint shows while no region is chosen.
    hint->setVisible(cityLabel->text().isEmpty());
    nameCityButton();
}

void VQNewAddressController::nameCityButton()
{
    // Read as what it shows: the region chosen, else the hint (its mark left out).
    cityButton->setAccessibleName(platform::spokenText(
        {QStringLiteral("所在地区"), cityLabel->text().isEmpty() ? QStringLiteral("请选择") : cityLabel->text()}));
}

void VQNewAddressController::hiddenKeyboard()
{
    // Clearing focus from each text field is what closes the on-screen keyboard before the columns
    // or the save request take over.
    for (QLineEdit *f : {contactsTextField, contactPhoneTextField, addressInDetailTextField})
        f->clearFocus();
}

void VQNewAddressController::closeColumns()
{
    // Columns are hidden at once and deleted later; the QPointers are then reset so checks like
    // the one in tapBackButton see no open columns.
    for (VQThreeTierCitiesView *c : {pnpv1.data(), pnpv2.data(), pnpv3.data()}) {
        if (c) {
            c->hide();
            c->deleteLater();
        }
    }
    pnpv1 = pnpv2 = pnpv3 = nullptr;
    // The overlay goes with its columns; column() builds a new one the next time a column is
    // needed.
    if (m_columns) {
        m_columns->hide();
        m_columns->deleteLater();
    }
    m_columns = nullptr;
}

void VQNewAddressController::tapBackButton()
{
    // Open columns close first; the form stays.
    if (pnpv1 || pnpv2 || pnpv3) {
        closeColumns();
        return;
    }
    VQBaseViewController::tapBackButton();
}

VQThreeTierCitiesView *VQNewAddressController::column(int level, const QString &parentId)
{
    // Each column is a third of the width and the third takes what remains, e.g. with a width of
    // 320 the columns are 106, 106 and 108 wide, so they always fill the row.
    const int w = kW / 3;
    // The overlay is created lazily with the first column, and its close callback is what Escape
    // runs.
    if (!m_columns)
        m_columns = new RegionColumns(this, cityButton, [this] { closeColumns(); });
    auto *c = new VQThreeTierCitiesView(QRect((level - 1) * w, 0, level == 3 ? kW - 2 * w : w, height()), m_columns);
    c->setObjectName(QStringLiteral("regionColumn%1").arg(level));
    c->levelFlag = level;
    c->parentId = parentId;
    c->setDelegate(this);
    c->show();
    c->raise();
    // The mask is refitted after the new column shows so it covers the new column as well.
    static_cast<RegionColumns *>(m_columns.data())->fit();
    // Data loads only after level, parent id and delegate are set, since the column answers
    // through the delegate with its own level.
    c->loadData();
    return c;
}

void VQNewAddressController::tapSelectCity()
{
    hiddenKeyboard();
    // Any columns left from an earlier choice go before a fresh first column opens for the top
    // level with no parent id.
    closeColumns();
    pnpv1 = column(1, QString());
}

void VQNewAddressController::didSelectedSelectCityWith(int levelFlag, const QString &parentId, const QString &name)
{
    // A choice without an id is ignored, so the columns stay as they are.
    if (parentId.isEmpty())
        return;
    // A new province makes the city and district columns stale: both go and a new city column
    // opens for it. The choice is only held in m_p/m_pId until a district is chosen.
    if (levelFlag == 1) {
        m_p = name;
        m_pId = parentId;
        if (pnpv3) {
            pnpv3->hide();
            pnpv3->deleteLater();
        }
        if (pnpv2) {
            pnpv2->hide();
            pnpv2->deleteLater();
        }
        pnpv2 = column(2, parentId);
    } else if (levelFlag == 2) {
        m_c = name;
        m_cId = parentId;
        if (pnpv3) {
            pnpv3->hide();
            pnpv3->deleteLater();
        }
        pnpv3 = column(3, parentId);
    } else if (levelFlag == 3) {
        province = m_p;
        provinceId = m_pId;
        city = m_c;
        cityId = m_cId;
        town = name;
        townId = parentId;
        cityLabel->setText(QStringLiteral("%1 %2 %3").arg(province, city, town));
        // The hint is looked up by its object name, since viewDidLoad keeps no member pointer to
        // it.
        if (auto *hint = cityButton->findChild<QLabel *>(QStringLiteral("cityHint")))
            hint->hide();
        nameCityButton();
        closeColumns();
    }
}

bool VQNewAddressController::checkOption()
{
    OrderMemberGate::ContactFields fields;
    fields.required = {{QStringLiteral("联系人"), contactsTextField->text()},
                       {QStringLiteral("联系手机"), contactPhoneTextField->text()}};
    fields.contactName = contactsTextField->text();
    fields.contactPhone = contactPhoneTextField->text();
    if (!OrderMemberGate::validate(fields))
        return false;
    // Checked after the contact rules from OrderMemberGate; the label and all three ids must be
    // filled, otherwise a tip asks for a region.
    if (cityLabel->text().isEmpty() || provinceId.isEmpty() || cityId.isEmpty() || townId.isEmpty()) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("请选择地区"));
        return false;
    }
    if (addressInDetailTextField->text().trimmed().isEmpty()) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("请填写详细地址"));
        return false;
    }
    return true;
}

void VQNewAddressController::tapSaveButton()
{
    // A second tap while the save request is out does nothing, so one save is sent at a time.
    if (m_save->isPending())
        return;
    hiddenKeyboard();
    if (!checkOption())
        return;
    zrAllTools::showOnWindow(QStringLiteral("保存中..."));
    // A stored id other than 0 marks a change (type 2); a new address, with no id, goes as type 1.
    const qint64 id = jsonInt(address.value(QStringLiteral("id")), 0);
    const int type = id != 0 ? 2 : 1;
    const QJsonValue p = idValue(provinceId), c = idValue(cityId), t = idValue(townId);
    const QString detail = addressInDetailTextField->text().trimmed();
    const QString name = contactsTextField->text();
    const QString phone = contactPhoneTextField->text();
    const bool isDefault = isDefaultSwitch->isChecked();
    m_save->send(this, [&](VQDownloadManager &client) {
        client.selectedModifyMemberAddressWithQtyDizhiId(id, type, p, c, t, detail, name, phone, isDefault);
    });
}

void VQNewAddressController::selectedViewMemberAddressDelegate(const QJsonObject &reply)
{
    // Replies that are not the answer to this screen's own save request are ignored.
    if (!m_save->isAnswering())
        return;
    if (!reply::check(reply, this))
        return;
    zrAllTools::showTipTextOnWindow(QStringLiteral("保存成功"));
    // Goes back only if this form is still the top screen; if the user has already left, only the
    // tip shows.
    if (auto *nav = navigationController(); nav && nav->topViewController() == this)
        nav->popViewController(true);
}
