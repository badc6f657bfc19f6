/*
 * Gives the member details rows their shared frame and their shared save path. A row builds its
 * change button and editing area with buildFrame, then its fields and buttons with addField and
 * addButton, and switches forms with showForm. Requests go through the one shared client claimed
 * by claimClient; saves go through sendSave, and their replies are filtered with answersSave and
 * finished by handleUpdateReply.
 */
#include "VQPIDEditorCell.h"

#include "Palette.h"
#include "ReplyCheck.h"
#include "VQDownloadManager.h"
#include "VQFramedStyle.h"
#include "VQPendingGuard.h"
#include "ViewController.h"
#include "Window.h"

VQPIDEditorCell::VQPIDEditorCell(QWidget *parent)
    : QWidget(parent)
{
    platform::fillBackground(this, Qt::white);
}

VQPIDEditorCell::~VQPIDEditorCell()
{
    // The client is shared, so a destroyed row must not stay its delegate; a claim held by another
    // object is left alone. The cast yields this object's delegate base, the pointer the client
    // holds.
    auto *client = VQDownloadManager::sharedDownloadManager();
    if (client->delegate() == static_cast<VQDownloadManagerDelegate *>(this))
        client->setDelegate(nullptr);
}

void VQPIDEditorCell::buildFrame(int editingHeight)
{
    constexpr int w = platform::Window::kWidth;
    updateButton = addButton(this, QStringLiteral("updateButton"), QStringLiteral("修改"), QRect(w - 65, 7, 50, 30));
    updateButton->setStyleSheet(QStringLiteral("QPushButton{color:rgb(120,47,151);border:none;background:transparent;"
                                               "font-size:14px;}"));
    connect(updateButton, &QPushButton::clicked, this, [this] { tapUpdateButton(); });
    updateView = new QWidget(this);
    updateView->setObjectName(QStringLiteral("updateView"));
    updateView->setGeometry(0, 44, w, editingHeight - 44);
    auto *line = new QWidget(this);
    line->setObjectName(QStringLiteral("separator"));
    line->setGeometry(15, 43, w - 15, 1);
    line->setStyleSheet(QStringLiteral("background:rgb(230,230,230);"));
}

QLineEdit *VQPIDEditorCell::addField(const QString &name, const QRect &geometry)
{
    // Fields go into the editing area, where showForm finds them to style them; buildFrame must
    // run first, or updateView is still null.
    auto *field = new QLineEdit(updateView);
    field->setObjectName(name);
    field->setGeometry(geometry);
    return field;
}

QPushButton *VQPIDEditorCell::addButton(QWidget *parent, const QString &name, const QString &title,
                                        const QRect &geometry)
{
    auto *button = new QPushButton(title, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

void VQPIDEditorCell::showForm(bool editing)
{
    updateView->setVisible(editing);
    updateButton->setText(editing ? QStringLiteral("取消") : QStringLiteral("修改"));
    // Every row has its "修改": each says which field it opens.
    if (const auto *title = findChild<QLabel *>(QStringLiteral("titleLabel"), Qt::FindDirectChildrenOnly))
        updateButton->setAccessibleName((editing ? QStringLiteral("取消修改") : QStringLiteral("修改")) + title->text());
    if (!editing)
        return;
    // Styling is applied each time the form opens; the show-password toggle keeps its own link
    // look.
    for (QLineEdit *field : updateView->findChildren<QLineEdit *>())
        VQFramedStyle::applyField(field);
    for (QPushButton *button : updateView->findChildren<QPushButton *>())
        if (button->objectName() != QLatin1String("showPasswordButton"))
            VQFramedStyle::applyButton(button);
}

void VQPIDEditorCell::tapUpdateButton()
{
    if (auto *d = delegate())
        d->didTapUpdateButtonDelegateWithIndexPath(indexPath);
}

VQDownloadManager *VQPIDEditorCell::claimClient()
{
    auto *client = VQDownloadManager::sharedDownloadManager();
    // The last row to claim the client gets its replies; an earlier claimer gets none after that.
    client->setDelegate(this);
    return client;
}

bool VQPIDEditorCell::saveWaiting() const
{
    return saveGuard && saveGuard->isPending();
}

bool VQPIDEditorCell::sendSave(const std::function<void(VQDownloadManager &)> &request)
{
    // Without a guard the request goes out at once and counts as sent.
    if (!saveGuard) {
        request(*claimClient());
        return true;
    }
    return saveGuard->send(this, request);
}

bool VQPIDEditorCell::answersSave() const
{
    // Without a guard every update reply counts as this row's.
    return !saveGuard || saveGuard->isAnswering();
}

platform::ViewController *VQPIDEditorCell::screen() const
{
    // Null when the delegate is not a view controller.
    return dynamic_cast<platform::ViewController *>(delegate());
}

bool VQPIDEditorCell::handleUpdateReply(const QJsonObject &reply, const QString &content)
{
    if (!reply::check(reply, screen(), false))
        return false; // the row stays open with what was typed
    if (auto *d = delegate())
        d->didModifiedInfomationWith(indexPath, content);
    return true;
}
