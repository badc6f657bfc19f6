/*
 * Builds a three-wheel province, city and district picker over the shared region table and reports
 * the chosen names to a delegate. initView loads the provinces and cascades through fillCities and
 * fillTowns, each refilling the wheel below from the row chosen on the wheel above. didSelectRow
 * reruns that cascade from whichever wheel moved. Completing or cancelling hides the view and
 * schedules its deletion, so each instance is used for one choice only.
 */
#include "VQSelectCityView.h"

#include "KeyboardFocus.h"
#include "Palette.h"
#include "VQFramedStyle.h"
#include "Window.h"

namespace {
QStringList namesOf(const QList<const VQRegionTable::Region *> &list)
{
    QStringList out;
    for (const auto *r : list)
        out << r->name;
    return out;
}

// Keeps a row inside 0..count-1, and gives 0 for an empty list: row 7 with 3 names gives 2, and
// row -1 gives 0.
int clampRow(int row, qsizetype count)
{
    return count <= 0 ? 0 : std::clamp(row, 0, int(count) - 1);
}
} // namespace

const VQRegionTable &VQSelectCityView::regionTable()
{
    // A function-local static, so the region file is parsed on the first call only, and every
    // later call returns the same table.
    static const VQRegionTable table = VQRegionTable::load(QStringLiteral(":/Address.plist"));
    return table;
}

VQSelectCityView::VQSelectCityView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQSelectCityView"));
    platform::fillBackground(this, Qt::white);
    const int W = platform::Window::kWidth;
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setGeometry(10, 8, 64, 32);
    completeButton = new QPushButton(QStringLiteral("完成"), this);
    completeButton->setObjectName(QStringLiteral("completeButton"));
    completeButton->setGeometry(W - 74, 8, 64, 32);
    pickerView = new platform::PickerView(this);
    pickerView->setObjectName(QStringLiteral("pickerView"));
    pickerView->setComponentNames({QStringLiteral("省份"), QStringLiteral("城市"), QStringLiteral("区县")});
    // The buttons' strip and, under it, the wheels at their own height.
    pickerView->setGeometry(0, 48, W, pickerView->height());
    resize(W, pickerView->geometry().bottom() + 1);
    connect(cancelButton, &QPushButton::clicked, this, [this] { tapCancelButton(); });
    connect(completeButton, &QPushButton::clicked, this, [this] { tapCompleteButton(); });
    connect(pickerView, &platform::PickerView::didSelectRow, this, [this](int row, int c) { didSelectRow(row, c); });
    // From the keyboard: Return on a wheel is 完成, Escape is 取消.
    connect(pickerView, &platform::PickerView::returnPressed, this, [this] { tapCompleteButton(); });
    platform::setCancelButton(cancelButton);
}

void VQSelectCityView::initView()
{
    VQFramedStyle::applyButton(cancelButton);
    VQFramedStyle::applyButton(completeButton);
    m_provinces = regionTable().provinces();
    provinceArray = namesOf(m_provinces);
    pickerView->setComponents({provinceArray, {}, {}});
    // Starts the cascade at the first province and its first city, so the city and district wheels
    // are filled before the user turns anything.
    fillCities(0, 0);
}

void VQSelectCityView::fillCities(int provinceRow, int cityRow)
{
    m_cities.clear();
    // A province row outside m_provinces leaves the city list empty instead of indexing past the
    // end.
    if (provinceRow >= 0 && provinceRow < m_provinces.size())
        m_cities = regionTable().childrenOf(*m_provinces.at(provinceRow));
    cityArray = namesOf(m_cities);
    pickerView->setRows(1, cityArray);
    // The city wheel's old position carries over, clamped to the new list: with the wheel on row 5
    // and a province of 3 cities, row 2 is selected, and districts are then refilled for that
    // clamped row.
    const int row = clampRow(cityRow, cityArray.size());
    if (!cityArray.isEmpty())
        pickerView->selectRow(row, 1);
    fillTowns(row, pickerView->selectedRow(2));
}

void VQSelectCityView::fillTowns(int cityRow, int townRow)
{
    m_towns.clear();
    if (cityRow >= 0 && cityRow < m_cities.size())
        m_towns = regionTable().childrenOf(*m_cities.at(cityRow));
    townArray = namesOf(m_towns);
    pickerView->setRows(2, townArray);
    if (!townArray.isEmpty())
        pickerView->selectRow(clampRow(townRow, townArray.size()), 2);
}

void VQSelectCityView::didSelectRow(int row, int component)
{
    // A province turn keeps the city wheel's current row (clamped by fillCities). A city turn
    // restarts the districts at row 0. A district turn needs nothing refilled.
    if (component == 0)
        fillCities(row, pickerView->selectedRow(1));
    else if (component == 1)
        fillTowns(row, 0);
}

QStringList VQSelectCityView::selectedNames() const
{
    const auto pick = [this](const QStringList &list, int component) {
        const int row = pickerView->selectedRow(component);
        // An empty wheel or a row outside the list gives an empty name, so the returned list
        // always has three entries.
        return row >= 0 && row < list.size() ? list.at(row) : QString();
    };
    return {pick(provinceArray, 0), pick(cityArray, 1), pick(townArray, 2)};
}

void VQSelectCityView::tapCompleteButton()
{
    const QStringList n = selectedNames();
    // The delegate takes city first, then province, then district, which is not the province-first
    // order of selectedNames.
    if (auto *d = m_delegate.get())
        d->didSelectedSelectCityWith(n.at(1), n.at(0), n.at(2));
    hide();
    // Deletion is deferred to the event loop, so the caller must not keep a pointer to this view
    // after 完成 or 取消.
    deleteLater();
}

void VQSelectCityView::tapCancelButton()
{
    hide();
    deleteLater();
}
