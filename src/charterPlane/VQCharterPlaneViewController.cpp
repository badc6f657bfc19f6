/*
 * Drives the first step of a charter request as a two-section table. Section 0 holds one editable
 * row per leg in dataArray, and section 1 holds a single row hosting the one long-lived footer
 * chooser. Leg cells report additions, deletions, edits and picker requests here. Each change
 * rewrites dataArray, and when the legs' largest passenger count moves, the footer refilters its
 * aircraft types. The footer's submit checks the legs, then login, and pushes the confirmation
 * with the chosen types, legs and remark. The history screen can replace every leg at once.
 */
#include "VQCharterPlaneViewController.h"

#include "Accessible.h"
#include "CharterLegEntry.h"
#include "Images.h"
#include "Keyboard.h"
#include "KeyboardFocus.h"
#include "NavigationController.h"
#include "VQCharterPlaneCommitViewController.h"
#include "Window.h"
#include "zrAllTools.h"

#include <QScrollBar>

namespace {
constexpr int kFooterHeight = 225;
} // namespace

VQCharterPlaneViewController::VQCharterPlaneViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQCharterPlaneViewController"));
}

void VQCharterPlaneViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    // filterThePlaneTypeWithpeopleNum runs only when the legs' largest count differs from
    // maxPeople, so the value set here decides whether the footer gets filtered at all.
    maxPeople = 2;
    loginGate = new LoginGate(this);
    connect(loginGate, &LoginGate::loggedIn, this,
            [] { zrAllTools::showTipTextOnWindow(QStringLiteral("登录成功，请继续")); });

    rightButton->setIcon(platform::imageNamed(QStringLiteral("legHistorys.png"), QSize(44, 44)));
    rightButton->setIconSize(QSize(44, 44));
    rightButton->setAccessibleName(QStringLiteral("历史航段"));
    rightButton->setToolTip(QStringLiteral("历史航段"));

    tableView = new platform::TableView(platform::TableView::Plain, this);
    tableView->setBackgroundColor(backgroundColor());
    tableView->setSeparatorsVisible(false);
    tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tableView->setSource(this);

    tableViewFooterView = new VQCharterPlaneFooterView(this);
    tableViewFooterView->setDelegate(this);
    tableViewFooterView->initView();

    // The request opens with one empty leg. Row 0 is protected from deletion, so this first leg
    // stays through later edits.
    dataArray = QJsonArray{CharterLegEntry::empty()};
    tableView->reloadData();
    layoutTable();

    // Shrinking the table by the keyboard's height keeps the lower rows, including the remark box,
    // scrollable above the keyboard.
    platform::observeKeyboardHeight(this, [this](int keyboardHeight) {
        m_keyboardHeight = keyboardHeight;
        layoutTable();
    });
}

void VQCharterPlaneViewController::resizeEvent(QResizeEvent *event)
{
    VQBaseViewController::resizeEvent(event);
    layoutTable();
}

void VQCharterPlaneViewController::layoutTable()
{
    // tableView is null until viewDidLoad, but resize events can arrive earlier. qMax stops a
    // keyboard taller than the view from giving a negative height.
    if (tableView)
        tableView->setGeometry(0, 0, width(), qMax(0, height() - m_keyboardHeight));
}

int VQCharterPlaneViewController::numberOfRows(platform::TableView *, int section)
{
    // Section 0 has one row per leg; section 1 is always the single footer row.
    return section == 0 ? int(dataArray.size()) : 1;
}

int VQCharterPlaneViewController::heightForRow(platform::TableView *, const platform::IndexPath &ip)
{
    if (ip.section == 0)
        return kLegRowHeight;
    // When the type panel is shown, a pHeight of 300 gives a 524-pixel footer row; otherwise the
    // row stays at 225.
    return tableViewFooterView->isShowPlaneTypeView ? int(tableViewFooterView->pHeight) + 224 : kFooterHeight;
}

QWidget *VQCharterPlaneViewController::cellForRow(platform::TableView *, const platform::IndexPath &ip)
{
    if (ip.section == 0) {
        auto *cell = new VQCharterPlaneCell;
        cell->setDelegate(this);
        cell->indexPath = ip;
        cell->showEntry(dataArray.at(ip.row).toObject());
        // The first leg has no delete button and only the last leg offers add and return-leg
        // buttons, matching the deletion guard and the use of dataArray.last() when adding.
        cell->deleteButton->setVisible(ip.row != 0);
        const bool last = ip.row == dataArray.size() - 1;
        cell->addLegView->setVisible(last);
        cell->comeBackLegView->setVisible(last);
        return cell;
    }
    // The chooser outlives the rows: it moves into each new row before the old one goes.
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("footerHolder"));
    platform::TableView::setFormCell(holder); // 机型 and the remark are the stops, not the row
    const int h = heightForRow(tableView, ip);
    holder->setFixedHeight(h);
    // Reparenting moves the single footer into each new holder, so its chosen types and remark
    // survive every reloadData.
    tableViewFooterView->setParent(holder);
    tableViewFooterView->setGeometry(0, 0, platform::Window::kWidth, h);
    tableViewFooterView->show();
    return holder;
}

VQCharterPlaneCell *VQCharterPlaneViewController::legCell(int row) const
{
    return tableView ? qobject_cast<VQCharterPlaneCell *>(tableView->cellForRow({0, row})) : nullptr;
}

void VQCharterPlaneViewController::didTapAddLegButton()
{
    // The new leg is derived from the current last leg. Reloading before focusing lets rowWidget
    // find the new row.
    dataArray.append(CharterLegEntry::nextLeg(dataArray.last().toObject()));
    tableView->reloadData();
    focusNewLeg(int(dataArray.size()) - 1);
}

void VQCharterPlaneViewController::didTapComeBackLegWithStartCity(const QString &startCity, const QString &desCity,
                                                                  const QString &startTime, const QString &peopleNum,
                                                                  const QString &staId, const QString &desId,
                                                                  const QString &startAirport,
                                                                  const QString &desAirport)
{
    dataArray.append(CharterLegEntry::returnLeg(
        {startCity, desCity, startTime, peopleNum, staId, desId, startAirport, desAirport}));
    tableView->reloadData();
    focusNewLeg(int(dataArray.size()) - 1);
}

void VQCharterPlaneViewController::focusNewLeg(int row)
{
    // From the keyboard, the leg a choice added or filled is where the person goes on.
    if (platform::keyboardInUse())
        platform::focusLedTo(tableView->rowWidget({0, row}));
}

void VQCharterPlaneViewController::didTapDeleteLegButtonWithIndexPath(const platform::IndexPath &indexPath)
{
    // Indexes outside dataArray, and row 0, are ignored.
    if (indexPath.row <= 0 || indexPath.row >= dataArray.size())
        return; // the first leg stays
    const qint64 removed = CharterLegEntry::count(dataArray.at(indexPath.row).toObject());
    dataArray.removeAt(indexPath.row);
    // Only removing a leg that held maxPeople can lower it. With counts 2, 5, 3 and maxPeople 5,
    // removing the 5 makes largestCount return 3, so the footer refilters for 3.
    if (removed == maxPeople) {
        const qint64 largest = CharterLegEntry::largestCount(dataArray);
        if (largest != maxPeople) {
            maxPeople = largest;
            tableViewFooterView->filterThePlaneTypeWithpeopleNum(maxPeople);
        }
    }
    // The reload comes after any refilter, so the footer row is laid out with the updated type
    // panel.
    tableView->reloadData();
}

void VQCharterPlaneViewController::shouldBeginInputCityWith(VQCharterPlaneCell *cell)
{
    auto *search = new VQSelectAirportViewController;
    search->setTitle(cell->isStart ? QStringLiteral("出发机场") : QStringLiteral("到达机场")); // read, not shown
    search->setDelegate(cell);
    // The cell is the search's delegate, so the chosen airport goes straight to that cell, which
    // then reports the edit through didChangedInfomationAtIndexPath.
    presentViewController(search, true);
}

void VQCharterPlaneViewController::didChangedInfomationAtIndexPath(
    const platform::IndexPath &indexPath, const QString &startCity, const QString &desCity, const QString &startTime,
    const QString &peopleNum, const QString &staId, const QString &desId, const QString &startAirport,
    const QString &desAirport)
{
    if (indexPath.row < 0 || indexPath.row >= dataArray.size())
        return;
    // The whole entry is replaced from the cell's values. There is no reloadData here, so the cell
    // being edited stays in place.
    dataArray.replace(indexPath.row, CharterLegEntry::make({startCity, desCity, startTime, peopleNum, staId, desId,
                                                            startAirport, desAirport}));
    updateLargestCount();
}

void VQCharterPlaneViewController::updateLargestCount()
{
    const qint64 largest = CharterLegEntry::largestCount(dataArray);
    if (largest != maxPeople) {
        maxPeople = largest;
        tableViewFooterView->filterThePlaneTypeWithpeopleNum(maxPeople);
    }
}

void VQCharterPlaneViewController::shouldSelectPeopleNumWithCell(VQCharterPlaneCell *cell,
                                                                 const QString &defaultString)
{
    auto *picker = new VQPeopleNumPickerView;
    picker->keXuanZuo = 30;
    picker->defaultString = defaultString;
    picker->initView();
    picker->setDelegate(cell);
    // The picker is shown over this view, anchored to the cell's passenger-count field, and it
    // reports its choice to the cell.
    picker->showOver(this, cell->peopleNumberView);
}

void VQCharterPlaneViewController::shouldSelectDateAndTimeWithCell(VQCharterPlaneCell *cell,
                                                                   const std::optional<QString> &defaultDateString)
{
    auto *picker = new VQSelectedDateViewController;
    picker->setTitle(QStringLiteral("选择出发时间"));
    picker->showTimeView = true;
    picker->setDelegate(cell);
    picker->defaultDateString = defaultDateString;
    if (auto *nav = navigationController())
        nav->pushViewController(picker, true);
}

void VQCharterPlaneViewController::changeFooterViewFrameWithHeight(double)
{
    // The height argument is ignored. reloadData re-asks heightForRow, which reads
    // isShowPlaneTypeView and pHeight directly, and cellForRow rehomes the footer in a holder of
    // the new height.
    tableView->reloadData();
}

bool VQCharterPlaneViewController::checkOption()
{
    // An empty string from firstProblem means every leg passed; any other text is shown as the
    // tip.
    const QString problem = CharterLegEntry::firstProblem(dataArray);
    if (problem.isEmpty())
        return true;
    zrAllTools::showTipTextOnWindow(problem);
    return false;
}

bool VQCharterPlaneViewController::checkLogin()
{
    return loginGate->checkLogin();
}

void VQCharterPlaneViewController::didTapCommitButtonWithPlaneTypeArray(const QJsonArray &planeTypeArray,
                                                                       const QString &remark)
{
    // Legs are checked first, so a visitor is only sent to log in once the request itself is
    // complete.
    if (!checkOption() || !checkLogin())
        return;
    auto *commit = new VQCharterPlaneCommitViewController;
    commit->dataDictionary = QJsonObject{{QStringLiteral("planeTypeArray"), planeTypeArray},
                                         {QStringLiteral("legArray"), dataArray},
                                         {QStringLiteral("remark"), remark}};
    commit->setTitle(QStringLiteral("确认包机订单"));
    if (auto *nav = navigationController())
        nav->pushViewController(commit, true);
}

void VQCharterPlaneViewController::scrollToFooter()
{
    // With three legs, 3 × 190 − 10 = 560 scrolls to just above the footer. When the type panel is
    // shown, its height is added so the view lands past it, nearer the remark and the submit
    // button.
    int offset = int(dataArray.size()) * kLegRowHeight - 10;
    if (tableViewFooterView->isShowPlaneTypeView)
        offset += tableViewFooterView->planeTypeView->height();
    tableView->verticalScrollBar()->setValue(offset);
}

void VQCharterPlaneViewController::didAddLegsWithArray(const QJsonValue &details)
{
    const std::optional<QJsonArray> legs = CharterLegEntry::fromOrderDetails(details);
    // A nullopt from fromOrderDetails means the order had no usable legs.
    if (!legs) {
        // Nothing to copy: the request keeps the legs it has.
        zrAllTools::showTipTextOnWindow(QStringLiteral("该订单没有可用的航段"));
        return;
    }
    // The spoken summary compares the old legs with the new ones, so it must be built before
    // dataArray is overwritten.
    const QString told = historyFilledText(dataArray, *legs);
    dataArray = *legs;
    tableView->reloadData();
    updateLargestCount(); // every copied leg carries "2人"
    focusNewLeg(0);
    // The summary is announced when this screen is returned to from the history screen.
    platform::tellChangeOnReturnTo(this, told);
}

QString VQCharterPlaneViewController::historyFilledText(const QJsonArray &before, const QJsonArray &legs)
{
    // Said as the request comes back: what the rows now hold, and that the legs there before
    // went (unless the request held only its first leg, empty).
    bool filled = before.size() > 1;
    for (const QJsonValue &v : before) {
        const CharterLegEntry::Values e = CharterLegEntry::values(v.toObject());
        filled = filled || !e.staCity.isEmpty() || !e.desCity.isEmpty() || !e.staTime.isEmpty()
                 || CharterLegEntry::isCountSet(e.peopleNum);
    }
    QStringList routes;
    for (int i = 0; i < legs.size(); ++i) {
        const CharterLegEntry::Values e = CharterLegEntry::values(legs.at(i).toObject());
        // Each copied leg is read as its number and route, for example 航段1 followed by its start
        // and destination cities.
        routes.append(QStringLiteral("航段%1 %2—%3").arg(i + 1).arg(e.staCity, e.desCity));
    }
    const QString opening = filled ? QStringLiteral("原有%1个航段已换为历史航段：").arg(before.size())
                                   : QStringLiteral("已填入历史航段：");
    // The passenger count is read from the first copied leg only; with no legs it is left blank.
    const QString count = legs.isEmpty() ? QString() : CharterLegEntry::values(legs.first().toObject()).peopleNum;
    return opening + routes.join(QStringLiteral("，")) + QStringLiteral("，乘客人数%1，出发时间待选").arg(count);
}

void VQCharterPlaneViewController::tapRightButton()
{
    auto *history = new VQCharterHistoryLegsViewController;
    history->setTitle(QStringLiteral("历史航段"));
    history->setDelegate(this);
    if (auto *nav = navigationController())
        nav->pushViewController(history, true);
}

void VQCharterPlaneViewController::taptap()
{
    // Ends editing inside the footer, such as in the remark box.
    platform::endEditing(tableViewFooterView);
}
