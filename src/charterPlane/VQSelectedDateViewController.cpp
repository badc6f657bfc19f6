/*
 * A day-and-time picker made of a month calendar under a header with the month title and
 * previous/next buttons, an hour and minute wheel shown when showTimeView is set, and 确定 in the
 * bar. viewDidLoad starts the calendar at defaultDateString's month and day when that string
 * parses, otherwise at today, and sets the wheel to the current time. Calendar taps store the day
 * in selectedDateString, and the month buttons move the calendar and refresh the header.
 * tapRightButton joins the day and the wheel time as "yyyy-MM-dd HH:mm", hands the result to the
 * delegate once and pops the screen.
 */
#include "VQSelectedDateViewController.h"

#include "Accessible.h"
#include "Clock.h"
#include "Images.h"
#include "NavigationController.h"
#include "Palette.h"

#include <QDateTime>
#include <QListWidget>

namespace {
constexpr int kHeaderHeight = 64;   // month title and buttons above the calendar
constexpr int kCalendarHeight = 306;
const QString kFormat = QStringLiteral("yyyy-MM-dd HH:mm");

// Builds zero-padded labels from "00" up to count minus one, so each wheel row's index is also its
// value: numbers(24) gives "00" to "23".
QStringList numbers(int count)
{
    QStringList rows;
    for (int i = 0; i < count; ++i)
        rows.append(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    return rows;
}
} // namespace

VQSelectedDateViewController::VQSelectedDateViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQSelectedDateViewController"));
}

void VQSelectedDateViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    platform::setPaletteColor(this, QPalette::Window, Qt::white);

    rightButton->setText(QStringLiteral("确定"));
    rightButton->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;"
                                              "color:rgb(137,137,137);font-size:16px;}"));

    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("monthHeader"));
    platform::fillBackground(m_header, Qt::white);
    preusButton = new QPushButton(m_header);
    preusButton->setObjectName(QStringLiteral("preusButton"));
    preusButton->setIcon(platform::imageNamed(QStringLiteral("monthPrevious"), QSize(24, 24)));
    preusButton->setIconSize(QSize(24, 24));
    preusButton->setAccessibleName(QStringLiteral("上个月"));
    preusButton->setFlat(true);
    preusButton->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    connect(preusButton, &QPushButton::clicked, this, [this] { tapPreButton(); });
    nextButton = new QPushButton(m_header);
    nextButton->setObjectName(QStringLiteral("nextButton"));
    nextButton->setIcon(platform::imageNamed(QStringLiteral("monthNext"), QSize(24, 24)));
    nextButton->setIconSize(QSize(24, 24));
    nextButton->setAccessibleName(QStringLiteral("下个月"));
    nextButton->setFlat(true);
    nextButton->setStyleSheet(preusButton->styleSheet());
    connect(nextButton, &QPushButton::clicked, this, [this] { tapNextButton(); });
    textLabel = new QLabel(m_header);
    textLabel->setObjectName(QStringLiteral("textLabel"));
    textLabel->setAlignment(Qt::AlignCenter);
    textLabel->setStyleSheet(QStringLiteral("color:rgb(51,51,51);font-size:18px;font-weight:bold;"));

    datePicker = new platform::PickerView(this);
    datePicker->setObjectName(QStringLiteral("datePicker"));
    datePicker->setComponents({numbers(24), numbers(60)});
    datePicker->setComponentNames({QStringLiteral("小时"), QStringLiteral("分钟")});
    // showTimeView is read only here, so it has to be set before the view loads.
    datePicker->setVisible(showTimeView);
    // Return on the hour or minute wheel takes the day and time, as 确定 does.
    connect(datePicker, &platform::PickerView::returnPressed, this, [this] { tapRightButton(); });

    calendar = new VQCalendarView(this);
    calendar->setDelegate(this);

    // The wheel starts at the time it is now, with or without a default: a default gives the
    // month and the day only.
    const QTime start = platform::Clock::instance().now().time();
    if (defaultDateString) {
        const QDateTime d = QDateTime::fromString(*defaultDateString, kFormat);
        // A string that does not match kFormat leaves the calendar at its own starting month, and
        // this code chooses no day.
        if (d.isValid()) {
            calendar->setCurrentMonth(d.date());
            calendar->selectDate(d.date().day());
        }
        updateMonthControls();
    } else {
        preusButton->hide();
        updateMonthControls();
        // Without a default, today counts as chosen, so confirming without tapping a day answers
        // today.
        selectedDateString = VQCalendarView::today().toString(QStringLiteral("yyyy-MM-dd"));
    }
    setWheelTime(start);
}

void VQSelectedDateViewController::resizeEvent(QResizeEvent *event)
{
    VQBaseViewController::resizeEvent(event);
    // Before viewDidLoad has built the header there is nothing to place.
    if (!m_header)
        return;
    const int w = width();
    m_header->setGeometry(0, 0, w, kHeaderHeight);
    preusButton->setGeometry(20, 10, 44, 44);
    nextButton->setGeometry(w - 64, 10, 44, 44);
    textLabel->setGeometry(70, 10, w - 140, 44);
    calendar->setGeometry(0, kHeaderHeight, w, kCalendarHeight);
    const int top = kHeaderHeight + kCalendarHeight;
    // The wheel keeps its own height and sits right under the calendar, 370 points from the top.
    datePicker->setGeometry(60, top, w - 120, datePicker->height());
}

void VQSelectedDateViewController::updateMonthControls()
{
    const QDate shown = calendar->currentMonth();
    const QDate now = VQCalendarView::today();
    // Going back is offered only when a month after the current one is showing. In month 3,
    // showing month 4 of this year makes the button appear; showing month 3 itself hides it.
    preusButton->setVisible(shown.year() > now.year()
                            || (shown.year() == now.year() && shown.month() > now.month()));
    textLabel->setText(monthTitle(shown));
}

// The days read by their numbers alone: the month they now belong to is told as it changes,
// after the days are numbered anew (Orca, with fifty events waiting, prunes a notification
// queued ahead of them) and before 上个月 may go (back at this month) and take the focus
// elsewhere.
void VQSelectedDateViewController::tapPreButton()
{
    calendar->showPreviousMonth();
    platform::tellChange(monthTitle(calendar->currentMonth()));
    updateMonthControls();
}

void VQSelectedDateViewController::tapNextButton()
{
    calendar->showNextMonth();
    platform::tellChange(monthTitle(calendar->currentMonth()));
    updateMonthControls();
}

QString VQSelectedDateViewController::monthTitle(const QDate &month)
{
    return month.toString(QStringLiteral("yyyy年MM月"));
}

void VQSelectedDateViewController::calendarViewDateSelected(VQCalendarView *, const QDate &date)
{
    selectedDateString = date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString VQSelectedDateViewController::wheelTime() const
{
    // Rows map straight to numbers because the labels start at 00, so rows 9 and 5 give "09:05".
    return QStringLiteral("%1:%2")
        .arg(datePicker->selectedRow(0), 2, 10, QLatin1Char('0'))
        .arg(datePicker->selectedRow(1), 2, 10, QLatin1Char('0'));
}

void VQSelectedDateViewController::setWheelTime(const QTime &time)
{
    // The row index equals the hour or the minute, and the second argument picks which wheel.
    datePicker->selectRow(time.hour(), 0);
    datePicker->selectRow(time.minute(), 1);
}

void VQSelectedDateViewController::tapRightButton()
{
    // Both 确定 and Return on the wheel land here. The flag keeps a second press during the pop from
    // answering twice.
    if (m_confirmed)
        return; // told once
    m_confirmed = true;
    // A default day before today leaves no day chosen: today is answered, so the text keeps its form.
    const QString day = selectedDateString.isEmpty() ? VQCalendarView::today().toString(QStringLiteral("yyyy-MM-dd"))
                                                     : selectedDateString;
    // The day comes first, then the wheel time: with rows 14 and 30, the result is the day
    // followed by " 14:30".
    const QString result = QStringLiteral("%1 %2").arg(day, wheelTime());
    if (VQSelectedDateDelegate *d = delegate())
        d->didSelectedDateWith(result);
    // The screen leaves only when it sits in a navigation stack; the delegate has already been
    // told either way.
    if (auto *nav = navigationController())
        nav->popViewController(true);
}
