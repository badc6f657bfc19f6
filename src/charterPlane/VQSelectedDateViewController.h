#pragma once

#include "PickerView.h"
#include "VQBaseViewController.h"
#include "VQCalendarView.h"
#include "WeakDelegate.h"

#include <QLabel>
#include <QPushButton>
#include <optional>

// Hears the chosen day and time as "yyyy-MM-dd HH:mm".
class VQSelectedDateDelegate
{
public:
    virtual ~VQSelectedDateDelegate() = default;
    virtual void didSelectedDateWith(const QString &dateString) { Q_UNUSED(dateString) }
};

// The shared day (and time of day) picker: a month calendar with its own title and month
// buttons, a time wheel under it, and "确定" in the navigation bar.
class VQSelectedDateViewController final : public VQBaseViewController, public VQCalendarViewDelegate
{
    Q_OBJECT
public:
    explicit VQSelectedDateViewController(QWidget *parent = nullptr);

    bool showTimeView = false;
    // "yyyy-MM-dd HH:mm" to start from, or none.
    std::optional<QString> defaultDateString;
    // The chosen day as "yyyy-MM-dd"; empty while none is chosen.
    QString selectedDateString;

    void setDelegate(VQSelectedDateDelegate *delegate) { m_delegate.set(delegate); }
    VQSelectedDateDelegate *delegate() const { return m_delegate.get(); }

    VQCalendarView *calendar = nullptr;
    platform::PickerView *datePicker = nullptr; // hours and minutes
    QPushButton *preusButton = nullptr;
    QPushButton *nextButton = nullptr;
    QLabel *textLabel = nullptr;

    void viewDidLoad() override;
    void tapRightButton() override;
    void tapPreButton();
    void tapNextButton();

    void calendarViewDateSelected(VQCalendarView *calendar, const QDate &date) override;

    // The wheel's time as "HH:mm".
    QString wheelTime() const;
    void setWheelTime(const QTime &time);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateMonthControls();
    static QString monthTitle(const QDate &month); // "2026年12月"
    platform::WeakDelegate<VQSelectedDateDelegate> m_delegate;
    QWidget *m_header = nullptr;
    bool m_confirmed = false;
};
