/*
 * Runs the mobile-number row's change: the closed form shows the current number, the open form
 * takes a new number and an SMS code. Asking for a code checks the number, starts the countdown
 * and claims the shared client, so the code reply lands in sendVerificationCodeDelegate here.
 * Saving sends the number with the code through the base class's save guard and keeps the number,
 * so the matching update reply can report it to the screen.
 */
#include "VQPIDCellPhoneCell.h"

#include "PhoneNumberField.h"
#include "Clock.h"
#include "JsonText.h"
#include "ReplyCheck.h"
#include "VQDownloadManager.h"
#include "Window.h"
#include "zrAllTools.h"

VQPIDCellPhoneCell::VQPIDCellPhoneCell(QWidget *parent)
    : VQPIDEditorCell(parent)
{
    // Positions are in points of the fixed window width; buildFrame(132) leaves an 88-point
    // editing area for two 30-point rows at y 7 and 51.
    constexpr int w = platform::Window::kWidth;
    setObjectName(QStringLiteral("VQPIDCellPhoneCell"));
    auto *title = new QLabel(QStringLiteral("手机号码"), this);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setGeometry(15, 0, 80, 44);
    contentLabel = new QLabel(this);
    contentLabel->setObjectName(QStringLiteral("contentLabel"));
    contentLabel->setTextFormat(Qt::PlainText);
    contentLabel->setGeometry(95, 0, w - 95 - 70, 44);
    contentLabel->setStyleSheet(QStringLiteral("color:rgb(102,102,102);"));
    buildFrame(132);
    cellPhoneTextField = addField(QStringLiteral("cellPhoneTextField"), QRect(15, 7, w - 145, 30));
    validateCodeButton = addButton(updateView, QStringLiteral("validateCodeButton"), QStringLiteral("获取验证码"),
                                   QRect(w - 120, 7, 105, 30));
    validateTextField = addField(QStringLiteral("validateTextField"), QRect(15, 51, w - 105, 30));
    // Built after both fields exist, since it is handed the code button and the code field.
    countdown = new VQCodeCountdown(validateCodeButton, validateTextField, this);
    saveButton = addButton(updateView, QStringLiteral("saveButton"), QStringLiteral("保存"), QRect(w - 75, 51, 60, 30));
    platform::makePhoneNumberField(cellPhoneTextField);
    // Named by what they take: the row's title is not beside them.
    cellPhoneTextField->setAccessibleName(QStringLiteral("手机号码"));
    validateTextField->setAccessibleName(QStringLiteral("验证码"));
    validateTextField->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(validateCodeButton, &QPushButton::clicked, this, [this] { tapValidateCodeButton(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { tapSaveButton(); });
}

void VQPIDCellPhoneCell::initCellWithTitle(const QString &title, const QJsonValue &content, bool flag)
{
    Q_UNUSED(title) // this row shows its own fixed title
    const bool present = content.isString() && !content.toString().isEmpty()
                         && content.toString() != QLatin1String("<null>");
    showForm(flag);
    // The closed form shows the number through shownText with the editor hidden; the open form
    // hides the label and fills the field instead.
    if (!flag) {
        contentLabel->setText(present ? shownText(content.toString()) : QString());
        return;
    }
    contentLabel->hide();
    validateTextField->setPlaceholderText(QStringLiteral("请输入验证码"));
    if (present)
        cellPhoneTextField->setText(content.toString());
    else
        cellPhoneTextField->setPlaceholderText(QStringLiteral("请输入手机号"));
}

void VQPIDCellPhoneCell::tapValidateCodeButton()
{
    // Asking for a code makes this row the delegate, which would take a waiting save's reply.
    if (saveWaiting())
        return;
    const QString phone = cellPhoneTextField->text();
    if (!zrAllTools::checkTel(phone))
        return; // checkTel showed its tip
    // The countdown starts before the request, and claimClient then makes this row the client's
    // delegate for the code reply.
    countdown->start();
    claimClient()->sendVerificationCodeWithCellPhoneNumber(phone);
}

void VQPIDCellPhoneCell::sendVerificationCodeDelegate(const QJsonObject &reply)
{
    // The countdown decides when the button comes back, whatever the reply says.
    validateCodeButton->setEnabled(false);
    reply::check(reply, screen(), false);
}

bool VQPIDCellPhoneCell::checkValidateCodeAndPassword()
{
    if (validateTextField->text().isEmpty()) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("请输入验证码!"));
        return false;
    }
    return true;
}

void VQPIDCellPhoneCell::tapSaveButton()
{
    if (saveWaiting())
        return; // one save at a time on this screen
    if (!checkValidateCodeAndPassword())
        return;
    // The server checks the code; the number was checked when the code was asked for.
    m_sent = cellPhoneTextField->text();
    const QString code = validateTextField->text();
    // The lambda holds the locals by reference; m_sent is set first, so the reply reports the
    // number that was sent rather than what the field holds later.
    sendSave([&](VQDownloadManager &c) { c.updateMemberBasicInfomationWithType(3, {}, m_sent, {}, {}, {}, {}, code); });
    cellPhoneTextField->clearFocus();
    validateTextField->clearFocus();
}

void VQPIDCellPhoneCell::updateMemberBasicInfomationDelagate(const QJsonObject &reply)
{
    // A reply that does not answer this row's own save is dropped, leaving the form untouched.
    if (!answersSave())
        return;
    // On success the screen receives the sent number through didModifiedInfomationWith.
    handleUpdateReply(reply, m_sent);
}
