/*
 * Builds the passenger's first row as three captioned line edits on a framed card, and reports
 * each field's text to the delegate when that field loses focus. The cell watches its own fields
 * through an event filter, so the delegate hears about an edit only after it ends.
 */
#include "VQBasicInformationCell.h"

#include "PhoneNumberField.h"
#include "VQMemberCardStyle.h"

#include <QEvent>

VQBasicInformationCell::VQBasicInformationCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQBasicInformationCell"));
    introduceView = new QWidget(this);
    introduceView->setObjectName(QStringLiteral("introduceView"));
    introduceView->setGeometry(0, 10, 355, 125);
    VQMemberCardStyle::frame(introduceView, QColor(202, 201, 204));

    // Each field gets a caption on the left and its line edit 5 points lower on the right; rows at
    // 0, 42 and 84 fill the 125-point card.
    auto field = [this](const QString &name, const QString &caption, const QString &placeholder, int y) {
        VQMemberCardStyle::label(introduceView, name + QStringLiteral("Caption"), caption, QRect(10, y, 80, 40));
        auto *f = new QLineEdit(introduceView);
        f->setObjectName(name);
        f->setGeometry(90, y + 5, 255, 30);
        f->setFrame(false);
        f->setPlaceholderText(placeholder);
        f->installEventFilter(this);
        return f;
    };
    contactPeopleTextField = field(QStringLiteral("contactPeopleTextField"), QStringLiteral("姓名"),
                                   QStringLiteral("请填写乘机人姓名"), 0);
    contactPhoneTextField = field(QStringLiteral("contactPhoneTextField"), QStringLiteral("手机号码"),
                                  QStringLiteral("请填写手机号码"), 42);
    contactNumTextField = field(QStringLiteral("contactNumTextField"), QStringLiteral("紧急联系人"),
                                QStringLiteral("请填写紧急联系人电话"), 84);
    platform::makePhoneNumberField(contactPhoneTextField);
}

VQBasicInformationCell::~VQBasicInformationCell()
{
    // The fields lose focus while they are destroyed; this cell must not hear that half-gone.
    for (QLineEdit *f : {contactPeopleTextField, contactPhoneTextField, contactNumTextField})
        f->removeEventFilter(this);
}

bool VQBasicInformationCell::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        // When there is no delegate, or it is already gone, the text is not reported anywhere.
        if (auto *d = m_delegate.get()) {
            if (watched == contactPhoneTextField)
                d->selectWithContactPhoneStr(contactPhoneTextField->text());
            else if (watched == contactPeopleTextField)
                d->selectWithContactPeopleStr(contactPeopleTextField->text());
            else if (watched == contactNumTextField)
                d->selectWithContactNumStr(contactNumTextField->text());
        }
    }
    // The event is never consumed here, so the field still handles its own focus change.
    return QWidget::eventFilter(watched, event);
}
