#pragma once

#include "PickerView.h"
#include "VQRegionTable.h"
#include "WeakDelegate.h"

#include <QPushButton>
#include <QWidget>

// Hears the region chosen on the wheels: city, province and district names, in that order.
class VQSelectCityPickerDelegate
{
public:
    virtual ~VQSelectCityPickerDelegate() = default;
    virtual void didSelectedSelectCityWith(const QString &city, const QString &province, const QString &town)
    {
        Q_UNUSED(city) Q_UNUSED(province) Q_UNUSED(town)
    }
};

// The three-wheel region picker fed by the application's region list ("Address"): turning the
// province wheel lists its cities, the city wheel its districts; positions past the end of a
// new list are held at its last row, and an empty wheel reports the empty text.
class VQSelectCityView final : public QWidget
{
    Q_OBJECT
public:
    explicit VQSelectCityView(QWidget *parent = nullptr);

    // The compiled-in region list, read once.
    static const VQRegionTable &regionTable();

    void setDelegate(VQSelectCityPickerDelegate *delegate) { m_delegate.set(delegate); }
    void initView();

    platform::PickerView *pickerView = nullptr;
    QPushButton *completeButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QStringList provinceArray, cityArray, townArray;

    void didSelectRow(int row, int component);
    void tapCompleteButton();
    void tapCancelButton();
    // The selected names, province, city, district (empty for an empty wheel).
    QStringList selectedNames() const;

private:
    QList<const VQRegionTable::Region *> m_provinces, m_cities, m_towns;
    void fillCities(int provinceRow, int cityRow);
    void fillTowns(int cityRow, int townRow);
    platform::WeakDelegate<VQSelectCityPickerDelegate> m_delegate;
};
