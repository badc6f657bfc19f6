/*
 * Builds a white panel with a complete button and a one-column platform::PickerView, laid over a
 * dimmed backdrop, and passes the chosen text to the delegate. The constructor routes both the
 * button and the wheel's return key to tapCompleteButton, and routes wheel selections to
 * didSelectRow. The caller must set keXuanZuo or isModelPlane, pickerDataArray and defaultString
 * before initView, because initView fills the wheel and seeds selectedString from them.
 * tapCompleteButton reports selectedString, then removes and deletes the overlay, unless the
 * delegate already destroyed it.
 */
#include "VQPeopleNumPickerView.h"

#include "Accessible.h"
#include "Palette.h"
#include "Window.h"

#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {
// Height of the bottom panel; resizeEvent clips it to the overlay's height.
constexpr int kPanelHeight = 260;
}

VQPeopleNumPickerView::VQPeopleNumPickerView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQPeopleNumPickerView"));
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("pickerPanel"));
    platform::fillBackground(m_panel, Qt::white);

    completeButton = new QPushButton(QStringLiteral("完成"), m_panel);
    completeButton->setObjectName(QStringLiteral("completeButton"));
    // initView replaces this style with the framed one.
    completeButton->setStyleSheet(QStringLiteral("QPushButton{color:rgb(120,47,151);background:white;}"));
    connect(completeButton, &QPushButton::clicked, this, [this] { tapCompleteButton(); });

    pickerView = new platform::PickerView(m_panel);
    pickerView->setComponentNames({QStringLiteral("人数")});
    connect(pickerView, &platform::PickerView::didSelectRow, this, [this](int row, int) { didSelectRow(row); });
    connect(pickerView, &platform::PickerView::returnPressed, this, [this] { tapCompleteButton(); });
    platform::setAccessibleRole(this, QAccessible::Dialog);
}

void VQPeopleNumPickerView::showOver(QWidget *screen, QWidget *field)
{
    // The field's accessible name is copied only when none was set before. A null field, or one
    // without an accessible interface, leaves the name as it is.
    QAccessibleInterface *read = field ? QAccessible::queryAccessibleInterface(field) : nullptr;
    if (read && accessibleName().isEmpty())
        setAccessibleName(read->text(QAccessible::Name));
    platform::Window::showOverlayOver(this, screen, field);
}

void VQPeopleNumPickerView::initView()
{
    // Rounded, framed complete button in the brand colour.
    completeButton->setStyleSheet(QStringLiteral("QPushButton{color:rgb(120,47,151);background:white;"
                                                 "border:0.5px solid rgb(120,47,151);border-radius:5px;}"));
    if (isModelPlane) {
        pickerView->setComponentNames({QStringLiteral("机型")});
        pickerView->setComponents({pickerDataArray});
        // The wheel is not moved to the default; it only becomes the answer.
        if (defaultString)
            selectedString = *defaultString;
    } else {
        // Count mode discards any rows the caller set. For example, keXuanZuo 3 gives "1人", "2人",
        // "3人", and keXuanZuo 0 or less gives no rows.
        pickerDataArray.clear();
        for (int n = 1; n <= keXuanZuo; ++n)
            pickerDataArray.append(QStringLiteral("%1人").arg(n));
        pickerView->setComponents({pickerDataArray});
        if (defaultString) {
            // A default that is not one of the rows leaves the wheel where it is, yet it still
            // becomes the answer below.
            const int row = pickerDataArray.indexOf(*defaultString);
            if (row >= 0)
                pickerView->selectRow(row, 0, false);
        }
        // Count mode always has an answer: the default when given, otherwise "1人", the text of the
        // first row.
        selectedString = defaultString ? *defaultString : QStringLiteral("1人");
    }
    // Lays out the panel and the wheel now, as a resize may not follow. resizeEvent never reads
    // its argument, so nullptr is fine.
    resizeEvent(nullptr);
}

void VQPeopleNumPickerView::didSelectRow(int row)
{
    // A row outside pickerDataArray is ignored and the previous answer stays.
    if (row >= 0 && row < pickerDataArray.size())
        selectedString = pickerDataArray.at(row);
}

void VQPeopleNumPickerView::tapCompleteButton()
{
    // Becomes null if the delegate's handling deletes this overlay.
    QPointer<VQPeopleNumPickerView> self(this);
    if (VQPeopleNumPickerDelegate *d = delegate())
        d->didSelectedPeopleNumWith(selectedString.value_or(QString()));
    // The caller may have torn down its view, and this overlay with it, while it was told.
    if (!self)
        return;
    hide();
    // Hidden and detached at once, so the overlay leaves the screen now; the object itself is
    // freed later from the event loop.
    setParent(nullptr);
    deleteLater();
}

void VQPeopleNumPickerView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Black at alpha 100 of 255 dims everything behind; the white panel is drawn over it.
    p.fillRect(rect(), QColor(0, 0, 0, 100));
}

void VQPeopleNumPickerView::resizeEvent(QResizeEvent *)
{
    const int w = width();
    // Worked example: 375×800 gives a panel at y 540 sized 375×260, the button at x 305, and the
    // wheel at y 44 with height 216. With a height under 260, say 200, the panel fills the overlay
    // and the wheel starts at y −16.
    const int panelH = std::min(kPanelHeight, height());
    m_panel->setGeometry(0, height() - panelH, w, panelH);
    completeButton->setGeometry(w - 70, 7, 60, 30);
    pickerView->setGeometry(0, panelH - 216, w, 216);
}
