#pragma once

#include "WeakDelegate.h"

#include <QDate>
#include <QList>
#include <QPushButton>
#include <QWidget>

class VQCalendarView;

// Hears the day chosen on a month calendar.
class VQCalendarViewDelegate
{
public:
    virtual ~VQCalendarViewDelegate() = default;
    // A day touched, or chosen with selectDate.
    virtual void calendarViewDateSelected(VQCalendarView *calendar, const QDate &date)
    {
        Q_UNUSED(calendar) Q_UNUSED(date)
    }
    // The calendar changed its month by itself (this one never does).
    virtual void calendarViewSwitchedToMonth(VQCalendarView *calendar, int month, int targetHeight, bool animated)
    {
        Q_UNUSED(calendar) Q_UNUSED(month) Q_UNUSED(targetHeight) Q_UNUSED(animated)
    }
};

// One month as a 7 x 6 grid of days, weeks starting on Sunday. Days of the neighbouring
// months fill the grid greyed; they, and the days before today (platform clock), cannot be
// chosen, and touching them neither selects nor turns the month.
class VQCalendarView final : public QWidget
{
    Q_OBJECT
public:
    explicit VQCalendarView(QWidget *parent = nullptr);

    void setDelegate(VQCalendarViewDelegate *delegate) { m_delegate.set(delegate); }

    // The shown month, as its first day.
    QDate currentMonth() const { return m_month; }
    void setCurrentMonth(const QDate &dateInMonth);
    void showPreviousMonth();
    void showNextMonth();
    // Selects that day of the shown month and reports it; false (nothing reported) for a day
    // outside the month or before today.
    bool selectDate(int day);
    QDate selectedDate() const { return m_selected; }

    // The grid's button of a day of the shown month, or nullptr.
    QPushButton *buttonForDay(int day) const;
    QList<QPushButton *> dayButtons() const { return m_cells; }
    static QDate today();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void tapCell(int index);
    bool canChoose(const QDate &date) const;
    QDate dateAt(int index) const;

    platform::WeakDelegate<VQCalendarViewDelegate> m_delegate;
    QList<QPushButton *> m_cells;
    QList<QWidget *> m_weekdays;
    QDate m_month;
    QDate m_selected;
};
