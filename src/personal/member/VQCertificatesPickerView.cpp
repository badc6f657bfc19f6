/*
 * Builds the document-kind picker: a dimmed overlay that swallows touches, with a card at its
 * bottom holding a title, four kind buttons and a cancel button. Every button, Escape and a tap
 * outside the card all lead to keyboardHide. That method detaches and deletes the picker and then
 * tells the delegate. Choosing a kind first reports it through selectedPeopleCertificate.
 */
#include "VQCertificatesPickerView.h"

#include "Accessible.h"
#include "KeyboardFocus.h"
#include "VQMemberCardStyle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

VQCertificatesPickerView::VQCertificatesPickerView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQCertificatesPickerView"));
    introduceView = new QWidget(this);
    introduceView->setObjectName(QStringLiteral("introduceView"));
    auto *layout = new QVBoxLayout(introduceView);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(6);
    auto *title = VQMemberCardStyle::label(introduceView, QStringLiteral("pickerTitle"), QStringLiteral("选择证件类型"),
                                           QRect(), 15);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    // Each entry pairs a button's object name and text with the member function it calls, so one
    // loop creates all four kind buttons.
    const struct
    {
        const char *name;
        QString text;
        void (VQCertificatesPickerView::*action)();
    } choices[] = {
        {"shenfenzhengButton", QStringLiteral("身份证"), &VQCertificatesPickerView::shenfenzhengClick},
        {"huzhaoButton", QStringLiteral("护照"), &VQCertificatesPickerView::huzhaoClick},
        {"gatxzButton", QStringLiteral("港澳通行证"), &VQCertificatesPickerView::gatxzClick},
        {"rutaizhengButton", QStringLiteral("入台证"), &VQCertificatesPickerView::rutaizhengClick},
    };
    for (const auto &c : choices) {
        auto *b = new QPushButton(c.text, introduceView);
        b->setObjectName(QLatin1String(c.name));
        b->setFixedHeight(36);
        connect(b, &QPushButton::clicked, this, [this, action = c.action] { (this->*action)(); });
        layout->addWidget(b);
    }
    cancelButton = new QPushButton(QStringLiteral("取消"), introduceView);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setFixedHeight(36);
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancelClick(); });
    platform::setCancelButton(cancelButton); // Escape cancels
    // Laid over the passenger's form as the window's top layer: a dialog named by its title.
    platform::setAccessibleRole(this, QAccessible::Dialog);
    setAccessibleName(title->text());
    layout->addWidget(cancelButton);
}

void VQCertificatesPickerView::initView()
{
    VQMemberCardStyle::frame(introduceView, QColor(202, 201, 204));
    cancelButton->setStyleSheet(QStringLiteral("QPushButton{background:white;border:0.5px solid rgb(202,201,204);"
                                               "border-radius:5px;}"));
    // Places the card for the current size at once, without waiting for a resize.
    resizeEvent(nullptr);
}

void VQCertificatesPickerView::choose(const QString &certificateType)
{
    // The delegate may destroy the picker while it handles the choice; the guard then skips
    // closing an object that is already deleted.
    QPointer<VQCertificatesPickerView> self(this);
    if (auto *d = m_delegate.get())
        d->selectedPeopleCertificate(certificateType);
    if (self)
        keyboardHide();
}

void VQCertificatesPickerView::keyboardHide()
{
    // A second close, such as a tap that arrives before deletion, does nothing and never notifies
    // the delegate twice.
    if (m_closed)
        return;
    m_closed = true;
    hide();
    // Detached from its parent at once, so the overlay leaves the window now; the object itself is
    // freed later, after the current event.
    setParent(nullptr);
    deleteLater();
    if (auto *d = m_delegate.get())
        d->didSelectedKeyboardWillHide();
}

void VQCertificatesPickerView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Semi-transparent black over the whole overlay dims the form beneath it.
    p.fillRect(rect(), QColor(0, 0, 0, 80));
}

void VQCertificatesPickerView::mousePressEvent(QMouseEvent *event)
{
    event->accept(); // nothing under the picker hears the touch
}

void VQCertificatesPickerView::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap on the dimmed area outside the card closes the picker, as cancel does.
    if (!introduceView->geometry().contains(event->position().toPoint()))
        hideKeyboard();
}

void VQCertificatesPickerView::resizeEvent(QResizeEvent *)
{
    // The card sits at the bottom, in the 256 points the basic-information table leaves free.
    const int h = 256;
    // Example: a 375 by 667 overlay gives a card at (10, 411), 355 wide and 246 high, leaving a
    // 10-point gap below it.
    introduceView->setGeometry(10, height() - h, width() - 20, h - 10);
}
