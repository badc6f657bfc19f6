/*
 * Runs the name and e-mail rows, told apart only by the row of their index path. The closed form
 * shows the value; the open form takes a new one, checks it by row and sends it through the base
 * class's save guard, keeping it so the matching update reply can report it to the screen. Rows
 * other than these two show the form but never send.
 */
#include "VQPIDTitleCell.h"

#include "JsonText.h"
#include "VQDownloadManager.h"
#include "Window.h"
#include "zrAllTools.h"

namespace {
constexpr int kNameRow = 1;
constexpr int kEmailRow = 3;

bool isPresent(const QJsonValue &v)
{
    // A non-string value, an empty text or the literal text "<null>" counts as no value.
    return v.isString() && !v.toString().isEmpty() && v.toString() != QLatin1String("<null>");
}
} // namespace

VQPIDTitleCell::VQPIDTitleCell(QWidget *parent)
    : VQPIDEditorCell(parent)
{
    constexpr int w = platform::Window::kWidth;
    setObjectName(QStringLiteral("VQPIDTitleCell"));
    titleLabel = new QLabel(this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setGeometry(15, 0, 80, 44);
    contentLabel = new QLabel(this);
    contentLabel->setObjectName(QStringLiteral("contentLabel"));
    contentLabel->setTextFormat(Qt::PlainText);
    contentLabel->setGeometry(95, 0, w - 95 - 70, 44);
    contentLabel->setStyleSheet(QStringLiteral("color:rgb(102,102,102);"));
    buildFrame(88);
    // Found by the object name buildFrame gives the separator, so it must come after buildFrame.
    lineView = findChild<QWidget *>(QStringLiteral("separator"));
    contentTextField = addField(QStringLiteral("contentTextField"), QRect(15, 7, w - 105, 30));
    saveButton = addButton(updateView, QStringLiteral("saveButton"), QStringLiteral("保存"), QRect(w - 75, 7, 60, 30));
    connect(saveButton, &QPushButton::clicked, this, [this] { tapSaveButton(); });
}

void VQPIDTitleCell::initCellWithTitle(const QString &title, const QJsonValue &content, bool flag)
{
    // Set before showForm, which reads this label to name the change button.
    titleLabel->setText(title);
    contentTextField->setAccessibleName(title); // the title sits above the open row, not beside the field
    showForm(flag);
    if (!flag) {
        contentLabel->setText(isPresent(content) ? shownText(content.toString()) : QString());
        return;
    }
    contentLabel->hide();
    if (isPresent(content))
        contentTextField->setText(content.toString());
    else
        contentTextField->setPlaceholderText(QStringLiteral("请输入内容"));
}

void VQPIDTitleCell::tapSaveButton()
{
    if (saveWaiting())
        return; // one save at a time on this screen
    const QString text = contentTextField->text(); // as typed, untrimmed
    if (indexPath.row == kNameRow) {
        if (text.isEmpty()) {
            zrAllTools::showTipTextOnWindow(QStringLiteral("请输入姓名"));
            return;
        }
        if (!zrAllTools::checkContactPeopleLength(text)) {
            zrAllTools::showTipTextOnWindow(QStringLiteral("输入姓名不能超过16个汉字!"));
            return;
        }
        // Kept before sending, so the reply reports the checked value even if the field changes
        // meanwhile.
        m_sent = text;
        sendSave([&](VQDownloadManager &c) { c.updateMemberBasicInfomationWithType(2, text, {}, {}, {}, {}, {}, {}); });
    } else if (indexPath.row == kEmailRow) {
        if (text.isEmpty()) {
            zrAllTools::showTipTextOnWindow(QStringLiteral("请输入邮箱"));
            return;
        }
        if (!zrAllTools::validateEmail(text)) {
            zrAllTools::showTipTextOnWindow(QStringLiteral("邮箱格式错误"));
            return;
        }
        m_sent = text;
        sendSave([&](VQDownloadManager &c) { c.updateMemberBasicInfomationWithType(4, {}, {}, text, {}, {}, {}, {}); });
    } else {
        // Any other row cannot save, and its field keeps focus.
        return;
    }
    contentTextField->clearFocus();
}

void VQPIDTitleCell::updateMemberBasicInfomationDelagate(const QJsonObject &reply)
{
    // Replies to other saves are dropped.
    if (!answersSave())
        return;
    handleUpdateReply(reply, m_sent);
}
