#pragma once

#include "CharterLegEntry.h"
#include "TableView.h"
#include "VQPeopleNumPickerView.h"
#include "VQSelectAirportViewController.h"
#include "VQSelectedDateViewController.h"
#include "VQTapView.h"
#include "WeakDelegate.h"

#include <QLabel>
#include <QPushButton>
#include <optional>

class VQCharterPlaneCell;

// What a leg row tells the charter request. The row never edits the request's legs itself.
class VQCharterPlaneCellDelegate
{
public:
    virtual ~VQCharterPlaneCellDelegate() = default;
    virtual void didTapAddLegButton() {}
    // The row's displayed origin city, destination city, time, passengers, origin id,
    // destination id, origin airport and destination airport.
    virtual void didTapComeBackLegWithStartCity(const QString &startCity, const QString &desCity,
                                                const QString &startTime, const QString &peopleNum,
                                                const QString &staId, const QString &desId,
                                                const QString &startAirport, const QString &desAirport)
    {
        Q_UNUSED(startCity) Q_UNUSED(desCity) Q_UNUSED(startTime) Q_UNUSED(peopleNum)
        Q_UNUSED(staId) Q_UNUSED(desId) Q_UNUSED(startAirport) Q_UNUSED(desAirport)
    }
    virtual void didTapDeleteLegButtonWithIndexPath(const platform::IndexPath &indexPath) { Q_UNUSED(indexPath) }
    virtual void shouldBeginInputCityWith(VQCharterPlaneCell *cell) { Q_UNUSED(cell) }
    virtual void didChangedInfomationAtIndexPath(const platform::IndexPath &indexPath, const QString &startCity,
                                                 const QString &desCity, const QString &startTime,
                                                 const QString &peopleNum, const QString &staId,
                                                 const QString &desId, const QString &startAirport,
                                                 const QString &desAirport)
    {
        Q_UNUSED(indexPath) Q_UNUSED(startCity) Q_UNUSED(desCity) Q_UNUSED(startTime) Q_UNUSED(peopleNum)
        Q_UNUSED(staId) Q_UNUSED(desId) Q_UNUSED(startAirport) Q_UNUSED(desAirport)
    }
    virtual void shouldSelectPeopleNumWithCell(VQCharterPlaneCell *cell, const QString &defaultString)
    {
        Q_UNUSED(cell) Q_UNUSED(defaultString)
    }
    // defaultDateString: the shown time, or none.
    virtual void shouldSelectDateAndTimeWithCell(VQCharterPlaneCell *cell,
                                                 const std::optional<QString> &defaultDateString)
    {
        Q_UNUSED(cell) Q_UNUSED(defaultDateString)
    }
};

// One editable leg of the charter request: origin and destination airports, departure time
// and passengers; the last row also offers "add a leg" and "return leg".
class VQCharterPlaneCell final : public QWidget,
                                 public VQSelectAirportDelegate,
                                 public VQSelectedDateDelegate,
                                 public VQPeopleNumPickerDelegate
{
    Q_OBJECT
public:
    explicit VQCharterPlaneCell(QWidget *parent = nullptr);

    QWidget *superBackgroundView = nullptr;
    QLabel *numLabel = nullptr;
    VQTapField *startCityTextField = nullptr;
    VQTapField *desCityTextField = nullptr;
    VQTapView *startTimeView = nullptr;
    VQTapView *peopleNumberView = nullptr;
    VQTapView *comeBackLegView = nullptr;
    VQTapView *addLegView = nullptr;
    QLabel *startTimeLabel = nullptr;
    QLabel *peopleNumberLabel = nullptr;
    QLabel *noTimeLabel = nullptr;
    QLabel *noPeopleLabel = nullptr;
    QPushButton *deleteButton = nullptr;
    QLabel *startAirportLabel = nullptr;
    QLabel *startCityLabel = nullptr;
    QLabel *desAirportLabel = nullptr;
    QLabel *desCityLabel = nullptr;

    platform::IndexPath indexPath;
    QString staAirId;
    QString desAirId;
    bool isStart = true; // which airport field was tapped last

    void setDelegate(VQCharterPlaneCellDelegate *delegate) { m_delegate.set(delegate); }
    VQCharterPlaneCellDelegate *delegate() const { return m_delegate.get(); }

    // Fills the labels from a leg entry (the table's display of the row).
    void showEntry(const QJsonObject &entry);
    // What the row shows, as a leg.
    CharterLegEntry::Values shownValues() const;

    void didSelectAirportWith(const QJsonObject &airport) override;
    void didSelectedDateWith(const QString &dateString) override;
    void didSelectedPeopleNumWith(const QString &text) override;

private:
    void report();
    void tapAirportField(bool start);
    void updatePeopleHint();
    // The tap areas and the picture button read as buttons named for what they show.
    void updateSpokenNames();
    platform::WeakDelegate<VQCharterPlaneCellDelegate> m_delegate;
};
