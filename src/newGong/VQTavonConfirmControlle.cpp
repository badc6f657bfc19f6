/*
 * Adds a departure-time row and a note box to the order form. Tapping the row opens the date
 * picker, and the date it hands back replaces the grey prompt. buildSection lays both out from the
 * y it is given and returns the height they take.
 */
#include "VQTavonConfirmControlle.h"

#include "NavigationController.h"
#include "TouchScrolling.h"
#include "Window.h"

namespace {
constexpr int kW = platform::Window::kWidth;
}

VQTavonConfirmControlle::VQTavonConfirmControlle(QWidget *parent)
    : VQMallOrderForm(parent)
{
    setObjectName(QStringLiteral("VQTavonConfirmControlle"));
}

// Returns 124: the 44 px time row, a 10 px gap, then the 70 px note box that starts at y + 54.
int VQTavonConfirmControlle::buildSection(QWidget *parent, int y)
{
    estimateTimeView = new QPushButton(parent);
    estimateTimeView->setObjectName(QStringLiteral("estimateTimeView"));
    estimateTimeView->setAccessibleName(QStringLiteral("预计出发时间"));
    estimateTimeView->setGeometry(10, y, kW - 20, 44);
    estimateTimeView->setStyleSheet(QStringLiteral(
        "QPushButton{background:white;border:1px solid rgb(170,170,170);border-radius:0;}"));
    auto *caption = new QLabel(QStringLiteral("预计出发时间"), estimateTimeView);
    caption->setGeometry(10, 0, 100, 44);
    // Clicks pass through the labels to the button beneath, so a tap anywhere on the row opens the
    // picker.
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    noTimeLabel = new QLabel(QStringLiteral("请选择 ›"), estimateTimeView);
    noTimeLabel->setObjectName(QStringLiteral("noTimeLabel"));
    noTimeLabel->setGeometry(110, 0, kW - 150, 44);
    noTimeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    noTimeLabel->setStyleSheet(QStringLiteral("color:rgb(170,170,170);"));
    noTimeLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    estimateTimeLabel = new QLabel(estimateTimeView);
    estimateTimeLabel->setObjectName(QStringLiteral("estimateTimeLabel"));
    // The chosen date string is shown literally and is never read as rich text.
    estimateTimeLabel->setTextFormat(Qt::PlainText);
    estimateTimeLabel->setGeometry(110, 0, kW - 150, 44);
    estimateTimeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    estimateTimeLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Stays hidden until a date is chosen; until then noTimeLabel fills the same place.
    estimateTimeLabel->hide();
    connect(estimateTimeView, &QPushButton::clicked, this, [this] { tapSelectedDate(); });

    nodeTextView = new QPlainTextEdit(parent);
    nodeTextView->setObjectName(QStringLiteral("nodeTextView"));
    nodeTextView->setPlaceholderText(QStringLiteral("备注（航班号、上车地点等）"));
    nodeTextView->setAccessibleDescription(nodeTextView->placeholderText()); // as a line edit gives its hint
    nodeTextView->setGeometry(10, y + 54, kW - 20, 70);
    nodeTextView->setStyleSheet(QStringLiteral("QPlainTextEdit{background:white;border:1px solid rgb(170,170,170);}"));
    platform::applyTouchScrolling(nodeTextView);
    return 124;
}

void VQTavonConfirmControlle::tapSelectedDate()
{
    tapBackView();
    auto *picker = new VQSelectedDateViewController;
    picker->setTitle(QStringLiteral("选择出发时间"));
    picker->showTimeView = true;
    picker->setDelegate(this);
    // A date chosen before becomes the picker's starting value. Before any choice this label is
    // hidden and empty, so nothing is passed.
    if (estimateTimeLabel->isVisible() || !estimateTimeLabel->text().isEmpty())
        picker->defaultDateString = estimateTimeLabel->text();
    // Without a navigation controller the picker is never shown.
    if (auto *nav = navigationController())
        nav->pushViewController(picker, true);
}

void VQTavonConfirmControlle::didSelectedDateWith(const QString &dateString)
{
    // Once a date is shown, the prompt does not come back; a later choice only replaces the text.
    noTimeLabel->hide();
    estimateTimeLabel->setText(dateString);
    estimateTimeLabel->show();
}
