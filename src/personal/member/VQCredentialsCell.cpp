/*
 * Builds one identity-document row of a passenger form and reports its events, with the row's
 * indexPath, to a weakly held delegate. The kind field takes neither focus nor typing: the event
 * filter catches a click on it and passes it on as selectCredentialType. The number field reports
 * gaining focus as keyboardWillShowWith and losing it as selectCredentialNum with its text, so a
 * typed number reaches the delegate only when the field loses focus. The delete button sends
 * subtractCredentialsCellWithIndexPath.
 */
#include "VQCredentialsCell.h"

#include "Accessible.h"
#include "Images.h"
#include "VQMemberCardStyle.h"

#include <QEvent>

VQCredentialsCell::VQCredentialsCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQCredentialsCell"));
    introduceView = new QWidget(this);
    introduceView->setObjectName(QStringLiteral("introduceView"));
    introduceView->setGeometry(0, 10, 355, 90);
    VQMemberCardStyle::frame(introduceView, QColor(202, 201, 204));

    // Captions take the left 80 px, in two 44-high bands of the 90-high frame.
    VQMemberCardStyle::label(introduceView, QStringLiteral("documentTypeCaption"), QStringLiteral("证件类型"),
                             QRect(10, 0, 80, 44));
    documentType = new QLineEdit(introduceView);
    documentType->setObjectName(QStringLiteral("documentType"));
    documentType->setGeometry(90, 7, 200, 30);
    documentType->setFrame(false);
    // The kind is chosen on the picker: the field never edits, so no keyboard appears.
    platform::readAsChooser(documentType);
    documentType->setAccessibleName(QStringLiteral("证件类型"));
    documentType->setReadOnly(true);
    documentType->setFocusPolicy(Qt::NoFocus);
    // The filter is how a click on this read-only, unfocusable field is noticed at all.
    documentType->installEventFilter(this);

    VQMemberCardStyle::label(introduceView, QStringLiteral("certificateNumCaption"), QStringLiteral("证件号码"),
                             QRect(10, 45, 80, 44));
    certificateNum = new QLineEdit(introduceView);
    certificateNum->setObjectName(QStringLiteral("certificateNum"));
    certificateNum->setGeometry(90, 52, 255, 30);
    certificateNum->setFrame(false);
    certificateNum->setPlaceholderText(QStringLiteral("请填写证件号码"));
    certificateNum->installEventFilter(this);

    deleteImageView = new QPushButton(introduceView);
    deleteImageView->setObjectName(QStringLiteral("deleteImageView"));
    deleteImageView->setGeometry(315, 7, 30, 30);
    deleteImageView->setFlat(true);
    deleteImageView->setIcon(platform::imageNamed(QStringLiteral("deleteCredentials"), QSize(20, 20)));
    deleteImageView->setText(QStringLiteral("－"));
    deleteImageView->setAccessibleName(QStringLiteral("删除证件"));
    connect(deleteImageView, &QPushButton::clicked, this, [this] { deleteCell(); });
}

VQCredentialsCell::~VQCredentialsCell()
{
    // The fields lose focus while they are destroyed; this cell must not hear that half-gone.
    documentType->removeEventFilter(this);
    certificateNum->removeEventFilter(this);
}

void VQCredentialsCell::deleteCell()
{
    // With no delegate set, or one that is gone, the click does nothing.
    if (auto *d = m_delegate.get())
        d->subtractCredentialsCellWithIndexPath(indexPath);
}

bool VQCredentialsCell::eventFilter(QObject *watched, QEvent *event)
{
    auto *d = m_delegate.get();
    if (watched == documentType && event->type() == QEvent::MouseButtonRelease) {
        if (d)
            d->selectCredentialType(indexPath, this);
        // The release is consumed even without a delegate, so the field never handles the click
        // itself.
        return true;
    }
    // Focus events are only reported, not consumed: they still reach the field afterwards.
    if (watched == certificateNum && d) {
        if (event->type() == QEvent::FocusIn)
            d->keyboardWillShowWith(indexPath);
        else if (event->type() == QEvent::FocusOut)
            d->selectCredentialNum(indexPath, certificateNum->text());
    }
    return QWidget::eventFilter(watched, event);
}
