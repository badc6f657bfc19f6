#pragma once

#include "LoginGate.h"
#include "TableView.h"
#include "VQBaseViewController.h"
#include "VQCharterHistoryLegsViewController.h"
#include "VQCharterPlaneCell.h"
#include "VQCharterPlaneFooterView.h"

#include <QJsonArray>
#include <QPointer>

namespace platform {
class Timer;
}

// The first step of a charter request: one editable row per leg, then the aircraft-type
// chooser with the remark and the submit button. Submitting checks the legs, sends a visitor
// to the login screen, and pushes the confirmation that quotes and submits the order.
class VQCharterPlaneViewController final : public VQBaseViewController,
                                           public platform::TableViewSource,
                                           public VQCharterPlaneCellDelegate,
                                           public VQCharterPlaneFooterViewDelegate,
                                           public VQCharterHistoryLegsViewControllerDelegate
{
    Q_OBJECT
public:
    explicit VQCharterPlaneViewController(QWidget *parent = nullptr);

    static constexpr int kLegRowHeight = 190;

    QJsonArray dataArray; // CharterLegEntry objects, in leg order
    qint64 maxPeople = 2;
    platform::TableView *tableView = nullptr;
    VQCharterPlaneFooterView *tableViewFooterView = nullptr;
    LoginGate *loginGate = nullptr;

    bool isLogin() const { return loginGate && loginGate->isLogin(); }

    void viewDidLoad() override;
    void tapRightButton() override;
    bool checkOption();
    bool checkLogin();
    void taptap();

    // The row shown for a leg (nullptr when out of range).
    VQCharterPlaneCell *legCell(int row) const;

    // Leg rows.
    void didTapAddLegButton() override;
    void didTapComeBackLegWithStartCity(const QString &startCity, const QString &desCity, const QString &startTime,
                                        const QString &peopleNum, const QString &staId, const QString &desId,
                                        const QString &startAirport, const QString &desAirport) override;
    void didTapDeleteLegButtonWithIndexPath(const platform::IndexPath &indexPath) override;
    void shouldBeginInputCityWith(VQCharterPlaneCell *cell) override;
    void didChangedInfomationAtIndexPath(const platform::IndexPath &indexPath, const QString &startCity,
                                         const QString &desCity, const QString &startTime, const QString &peopleNum,
                                         const QString &staId, const QString &desId, const QString &startAirport,
                                         const QString &desAirport) override;
    void shouldSelectPeopleNumWithCell(VQCharterPlaneCell *cell, const QString &defaultString) override;
    void shouldSelectDateAndTimeWithCell(VQCharterPlaneCell *cell,
                                         const std::optional<QString> &defaultDateString) override;

    // The chooser.
    void changeFooterViewFrameWithHeight(double height) override;
    void didTapCommitButtonWithPlaneTypeArray(const QJsonArray &planeTypeArray, const QString &remark) override;
    void scrollToFooter() override;

    // Earlier orders.
    void didAddLegsWithArray(const QJsonValue &details) override;
    // What a reader is told the history chosen did to the legs (before) of the request.
    static QString historyFilledText(const QJsonArray &before, const QJsonArray &legs);

    // The table.
    int numberOfSections(platform::TableView *) override { return 2; }
    int numberOfRows(platform::TableView *, int section) override;
    QWidget *cellForRow(platform::TableView *, const platform::IndexPath &ip) override;
    int heightForRow(platform::TableView *, const platform::IndexPath &ip) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The keyboard's focus to the leg in that row (added, or filled from a history).
    void focusNewLeg(int row);
    void updateLargestCount();
    void layoutTable();
    int m_keyboardHeight = 0;
};
