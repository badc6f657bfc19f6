#pragma once

#include "TableView.h"
#include "WeakDelegate.h"

#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

class VQBaojiOrderLegViewCellDelegate
{
public:
    virtual ~VQBaojiOrderLegViewCellDelegate() = default;
    virtual void didChangeTheCellHeight(double change, const platform::IndexPath &indexPath)
    {
        Q_UNUSED(change)
        Q_UNUSED(indexPath)
    }
};

// One leg of a charter order: cities and date in a 60-point row; its detail button opens
// 80 points more with airports, countries, departure and passenger count.
class VQBaojiOrderLegViewCell final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCollapsedHeight = 60;
    static constexpr int kDetailHeight = 80;

    explicit VQBaojiOrderLegViewCell(QWidget *parent = nullptr);

    QLabel *staCityLabel = nullptr;
    QLabel *desCityLabel = nullptr;
    QLabel *staTimeLabel = nullptr;
    QLabel *staAirportLabel = nullptr;
    QLabel *desAirportLabel = nullptr;
    QLabel *stdaTimeLabel = nullptr;
    QLabel *staNumLabel = nullptr;
    QWidget *lineView = nullptr;
    QWidget *detailView = nullptr;
    QPushButton *detailButton = nullptr;

    platform::IndexPath indexPath;
    bool isAddHeight = true;
    void setDelegate(VQBaojiOrderLegViewCellDelegate *d) { m_delegate.set(d); }

    // Fills the row from a leg; expanded shows the detail part.
    void initCellWith(const QJsonObject &leg, bool expanded);
    void tapDetailButton();

private:
    platform::WeakDelegate<VQBaojiOrderLegViewCellDelegate> m_delegate;
};
