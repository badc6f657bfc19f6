/*
 * Runs the password row, whose closed form shows only a fixed mask. The open form takes the old
 * password, the new one and its repetition, checks them in order and sends old and new through the
 * base class's save guard. When the server accepts, the session password and the remembered one
 * both take the new value before the screen is told, with a null content.
 */
#include "VQPIDUpdatePasswordCell.h"

#include "ReplyCheck.h"
#include "VQDownloadManager.h"
#include "Window.h"
#include "zrAllTools.h"
#include "zrPersonalInfomation.h"

VQPIDUpdatePasswordCell::VQPIDUpdatePasswordCell(QWidget *parent)
    : VQPIDEditorCell(parent)
{
    constexpr int w = platform::Window::kWidth;
    setObjectName(QStringLiteral("VQPIDUpdatePasswordCell"));
    auto *title = new QLabel(QStringLiteral("登录密码"), this);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setGeometry(15, 0, 80, 44);
    auto *masked = new QLabel(QStringLiteral("******"), this);
    masked->setObjectName(QStringLiteral("contentLabel"));
    masked->setGeometry(95, 0, 120, 44);
    masked->setStyleSheet(QStringLiteral("color:rgb(102,102,102);"));
    // buildFrame(220) leaves a 176-point editing area: three fields 37 points apart from y 7, then
    // the toggle and save buttons at y 124.
    buildFrame(220);
    oldPwdTextField = addField(QStringLiteral("oldPwdTextField"), QRect(15, 7, w - 30, 30));
    pwdTextField = addField(QStringLiteral("pwdTextField"), QRect(15, 44, w - 30, 30));
    enPwdTextField = addField(QStringLiteral("enPwdTextField"), QRect(15, 81, w - 30, 30));
    // All three start hidden, so the toggle below flips them together.
    for (QLineEdit *field : {oldPwdTextField, pwdTextField, enPwdTextField})
        field->setEchoMode(QLineEdit::Password);
    showPasswordButton = addButton(updateView, QStringLiteral("showPasswordButton"), QStringLiteral("显示密码"),
                                   QRect(15, 124, 90, 30));
    showPasswordButton->setStyleSheet(QStringLiteral("QPushButton{color:rgb(120,47,151);border:none;"
                                                     "background:transparent;text-align:left;}"));
    saveButton = addButton(updateView, QStringLiteral("saveButton"), QStringLiteral("保存"), QRect(w - 75, 124, 60, 30));
    connect(showPasswordButton, &QPushButton::clicked, this, [this] { tapShowPasswordButton(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { tapSaveButton(); });
}

void VQPIDUpdatePasswordCell::initCellWithTitle(const QString &title, bool flag)
{
    Q_UNUSED(title)
    showForm(flag);
    if (!flag)
        return;
    // Looked up by name, since the constructor keeps no pointer to the mask.
    findChild<QLabel *>(QStringLiteral("contentLabel"))->hide();
    oldPwdTextField->setPlaceholderText(QStringLiteral("  请输入旧密码"));
    pwdTextField->setPlaceholderText(QStringLiteral("  请输入新密码"));
    enPwdTextField->setPlaceholderText(QStringLiteral("  确认新密码"));
}

void VQPIDUpdatePasswordCell::tapShowPasswordButton()
{
    for (QLineEdit *field : {oldPwdTextField, pwdTextField, enPwdTextField})
        field->setEchoMode(field->echoMode() == QLineEdit::Password ? QLineEdit::Normal : QLineEdit::Password);
}

void VQPIDUpdatePasswordCell::tapSaveButton()
{
    if (saveWaiting())
        return; // one save at a time on this screen
    const QString oldPwd = oldPwdTextField->text();
    const QString pwd = pwdTextField->text();
    const QString enPwd = enPwdTextField->text();
    // Checks stop at the first failure with one tip: empty old, empty new, empty repetition, then
    // a mismatch; a new "abc" with a repetition "abd" stops at the mismatch before any rule check.
    if (oldPwd.isEmpty()) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("  请输入旧密码！"));
        return;
    }
    if (pwd.isEmpty()) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("  请输入新密码！"));
        return;
    }
    if (enPwd.isEmpty()) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("  请确认新密码！"));
        return;
    }
    if (pwd != enPwd) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("新密码和确认密码不一致！"));
        return;
    }
    // The password rule is checked on all three, the old one included.
    if (!zrAllTools::checkPassword(pwd) || !zrAllTools::checkPassword(oldPwd) || !zrAllTools::checkPassword(enPwd))
        return; // checkPassword showed its tip
    // Kept until the reply, as the fields may change before it comes.
    m_sentPassword = pwd;
    sendSave([&](VQDownloadManager &c) { c.updateMemberBasicInfomationWithType(5, {}, {}, {}, pwd, oldPwd, {}, {}); });
    for (QLineEdit *field : {oldPwdTextField, pwdTextField, enPwdTextField})
        field->clearFocus();
}

void VQPIDUpdatePasswordCell::updateMemberBasicInfomationDelagate(const QJsonObject &reply)
{
    if (!answersSave())
        return; // only the answer to this row's own change may touch the remembered password
    // Only an accepted change with a known new password touches the session; any other code leaves
    // the remembered password as it was.
    if (reply::code(reply) == 200 && !m_sentPassword.isEmpty()) {
        // The next automatic login must use the password the server now holds.
        auto *session = zrPersonalInfomation::sharedPersonalInfomation();
        session->password = m_sentPassword;
        session->updateRememberedPassword(m_sentPassword);
    }
    handleUpdateReply(reply, QString());
}
