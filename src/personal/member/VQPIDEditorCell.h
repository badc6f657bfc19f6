#pragma once

#include "TableView.h"
#include "VQDownloadManagerDelegate.h"
#include "VQPIDCellDelegate.h"
#include "WeakDelegate.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <functional>

class VQDownloadManager;
class VQPendingGuard;

namespace platform {
class ViewController;
}

// What the member details rows share: the row's index path, the screen as delegate, the
// change button of the showing form, and the editing area with its save button. A row
// that sends a request is the shared client's delegate until another object claims it.
// The screen's save guard allows one save at a time over all rows and the avatar: while it
// waits, the rows' save and code buttons ignore taps, so the reply can only reach the row
// that sent it.
class VQPIDEditorCell : public QWidget, public VQDownloadManagerDelegate
{
    Q_OBJECT
public:
    explicit VQPIDEditorCell(QWidget *parent = nullptr);
    ~VQPIDEditorCell() override;

    platform::IndexPath indexPath;
    // The screen's one-save-at-a-time guard; set with the index path.
    QPointer<VQPendingGuard> saveGuard;
    void setDelegate(VQPIDCellDelegate *delegate) { m_delegate.set(delegate); }
    VQPIDCellDelegate *delegate() const { return m_delegate.get(); }

    QPushButton *updateButton = nullptr;
    QWidget *updateView = nullptr;
    QPushButton *saveButton = nullptr;

    void tapUpdateButton();
    virtual void tapSaveButton() = 0;

protected:
    // Builds the change button at the right of the top 44 points and the editing area below.
    void buildFrame(int editingHeight);
    // Shows one form or the other. The change button stays in the editing form, titled
    // "取消", so an edit can be closed without saving.
    void showForm(bool editing);
    QLineEdit *addField(const QString &name, const QRect &geometry);
    QPushButton *addButton(QWidget *parent, const QString &name, const QString &title, const QRect &geometry);
    VQDownloadManager *claimClient();
    // Whether a save of any row (or the avatar) is waiting for its reply.
    bool saveWaiting() const;
    // Sends this row's change through the save guard, this row as the delegate.
    bool sendSave(const std::function<void(VQDownloadManager &)> &request);
    // Inside the update callback: whether the reply answers the save this row sent.
    bool answersSave() const;
    // The screen the rows belong to, for the forced logout.
    platform::ViewController *screen() const;
    // The standard check of an update reply; 200 reports the accepted content to the screen.
    bool handleUpdateReply(const QJsonObject &reply, const QString &content);

private:
    platform::WeakDelegate<VQPIDCellDelegate> m_delegate;
};
