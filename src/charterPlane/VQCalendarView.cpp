/*
 * Shows one month as a grid of 42 day buttons under a weekday header, with Sunday first. m_month
 * holds the first day of the shown month. Each change to it or to m_selected goes through rebuild,
 * which restyles and enables every button from dateAt. A tap goes through tapCell to selectDate,
 * which validates the day, stores it, rebuilds and then tells the delegate. resizeEvent only
 * places the widgets and changes no state.
 */
#include "VQCalendarView.h"

#include "Accessible.h"
#include "Clock.h"
#include "KeyboardFocus.h"

#include <QLabel>

namespace {
constexpr int kHeaderHeight = 30;
// Six weeks of seven days covers any month: a lead of at most 6 plus at most 31 days is 37 cells.
constexpr int kCells = 42;
} // namespace

VQCalendarView::VQCalendarView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("calendar"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#calendar{background:white;}"));
    const QStringList names{QStringLiteral("日"), QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
                            QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六")};
    for (const QString &n : names) {
        auto *l = new QLabel(n, this);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("color:rgb(137,137,137);font-size:13px;"));
        m_weekdays.append(l);
    }
    for (int i = 0; i < kCells; ++i) {
        auto *b = new QPushButton(this);
        b->setObjectName(QStringLiteral("calendarDay"));
        b->setFlat(true);
        // The cell's index is captured, not a date, so a tap is read through dateAt for whatever
        // month is shown at that moment.
        connect(b, &QPushButton::clicked, this, [this, i] { tapCell(i); });
        m_cells.append(b);
    }
    // The days are one Tab stop; the arrows move through them and Return or Space chooses.
    platform::setChoiceGroup(this);
    // m_selected starts as a null QDate, so no day is highlighted until one is chosen.
    setCurrentMonth(today());
}

QDate VQCalendarView::today()
{
    // The platform clock is the one source of "today" for canChoose, rebuild and the past-day
    // styling.
    return platform::Clock::instance().now().date();
}

void VQCalendarView::setCurrentMonth(const QDate &dateInMonth)
{
    // An invalid date leaves the month unchanged and does not rebuild.
    if (!dateInMonth.isValid())
        return;
    // Normalised to the first day, because dateAt counts the grid from it.
    m_month = QDate(dateInMonth.year(), dateInMonth.month(), 1);
    rebuild();
}

void VQCalendarView::showPreviousMonth()
{
    // Stepping from the first day is always valid. For example, Jan 1 steps back to Dec 1 of the
    // previous year.
    setCurrentMonth(m_month.addMonths(-1));
}

void VQCalendarView::showNextMonth()
{
    setCurrentMonth(m_month.addMonths(1));
}

QDate VQCalendarView::dateAt(int index) const
{
    // dayOfWeek gives 1 for Monday through 7 for Sunday, and %7 turns Sunday into 0. For example,
    // a month starting on Wednesday has lead 3: index 0 is three days before the 1st, and index 3
    // is the 1st.
    const int lead = m_month.dayOfWeek() % 7; // Sunday first
    return m_month.addDays(index - lead);
}

bool VQCalendarView::canChoose(const QDate &date) const
{
    // The date must be in the shown year and month and not before today.
    return date.isValid() && date.year() == m_month.year() && date.month() == m_month.month() && date >= today();
}

bool VQCalendarView::selectDate(int day)
{
    // qBound keeps the constructor's day in 1..31. A day below 1 is still rejected on the next
    // line, because clamping alone would turn 0 into the 1st. An impossible date such as Feb 30
    // yields an invalid QDate and is refused.
    const QDate date(m_month.year(), m_month.month(), qBound(1, day, 31));
    if (day < 1 || !date.isValid() || date.month() != m_month.month() || !canChoose(date))
        return false;
    // The date is stored and the buttons restyled before the delegate hears, so a delegate reading
    // selectedDate sees the new day.
    m_selected = date;
    rebuild();
    if (VQCalendarViewDelegate *d = m_delegate.get())
        d->calendarViewDateSelected(this, date);
    return true;
}

QPushButton *VQCalendarView::buttonForDay(int day) const
{
    for (int i = 0; i < kCells; ++i) {
        const QDate d = dateAt(i);
        if (d.month() == m_month.month() && d.day() == day)
            return m_cells.at(i);
    }
    return nullptr;
}

void VQCalendarView::tapCell(int index)
{
    const QDate date = dateAt(index);
    // Only the month is compared. The grid never reaches beyond the adjoining months.
    if (date.month() != m_month.month())
        return; // a day of a neighbouring month: no month jump
    selectDate(date.day());
}

void VQCalendarView::rebuild()
{
    const QDate now = today();
    for (int i = 0; i < kCells; ++i) {
        const QDate d = dateAt(i);
        QPushButton *b = m_cells.at(i);
        const bool inMonth = d.month() == m_month.month();
        b->setText(QString::number(d.day()));
        b->setProperty("inMonth", inMonth);
        // Enabled matches canChoose: days of the shown month, today or later.
        b->setEnabled(inMonth && d >= now);
        platform::setAccessibleSelected(b, inMonth && d == m_selected);
        QString color = QStringLiteral("rgb(51,51,51)");
        QString background = QStringLiteral("transparent");
        // Styling precedence: other-month grey, then past-day grey, then the selected fill, then
        // today's purple text.
        if (!inMonth)
            color = QStringLiteral("rgb(215,216,218)");
        else if (d < now)
            color = QStringLiteral("rgb(180,181,183)");
        else if (d == m_selected) {
            color = QStringLiteral("white");
            background = QStringLiteral("rgb(120,47,151)");
        } else if (d == now)
            color = QStringLiteral("rgb(120,47,151)");
        // Today gets an outline only while it is not the selected day, which is drawn filled
        // instead.
        const bool outlined = inMonth && d == now && d != m_selected;
        b->setStyleSheet(QStringLiteral("QPushButton{color:%1;background:%2;border:%3;border-radius:18px;"
                                        "font-size:15px;}")
                             .arg(color, background,
                                  outlined ? QStringLiteral("1px solid rgb(120,47,151)") : QStringLiteral("none")));
    }
}

void VQCalendarView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    // For example, a width of 375 gives cellW 53 and left (375 - 371) / 2 = 2, which centres the
    // leftover pixels.
    const int cellW = w / 7;
    const int left = (w - cellW * 7) / 2;
    for (int c = 0; c < 7; ++c)
        m_weekdays.at(c)->setGeometry(left + c * cellW, 0, cellW, kHeaderHeight);
    // Six rows share the height below the header. qMax keeps a row at least 1 px tall on a very
    // short widget.
    const int rowH = qMax(1, (height() - kHeaderHeight) / 6);
    // Capped at 36 px and kept 4 px under the smaller of the cell width and row height. With
    // border-radius 18, a 36 px button is a circle.
    const int side = qMin(36, qMin(cellW, rowH) - 4);
    for (int i = 0; i < kCells; ++i) {
        const int r = i / 7;
        const int c = i % 7;
        m_cells.at(i)->setGeometry(left + c * cellW + (cellW - side) / 2, kHeaderHeight + r * rowH + (rowH - side) / 2,
                                   side, side);
    }
}
