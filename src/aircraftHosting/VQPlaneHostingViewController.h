#pragma once

#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"
#include "VQSelectedDateViewController.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

class OrderMemberGate;
class VQPendingGuard;
namespace platform {
class Timer;
}

// The enquiry of an aircraft owner who wants the operator to manage the aircraft: customer,
// the day management is to start (from the date picker only), aircraft type and contact.
// It passes the member gate, sends the enquiry and opens the new management order's detail.
class VQPlaneHostingViewController final : public VQBaseViewController,
                                           public VQDownloadManagerDelegate,
                                           public VQSelectedDateDelegate
{
    Q_OBJECT
public:
    explicit VQPlaneHostingViewController(QWidget *parent = nullptr);
    ~VQPlaneHostingViewController() override;

    bool isLogin() const;

    QScrollArea *superScrollView = nullptr;
    QWidget *backgroundView = nullptr;
    QWidget *customerNameView = nullptr;
    QLineEdit *customerNameTextField = nullptr;
    QWidget *expectDateView = nullptr;
    QLineEdit *hostExpectDateTextFiled = nullptr;
    QWidget *planeTypeView = nullptr;
    QLineEdit *planeTypeTextField = nullptr;
    QWidget *contactNameView = nullptr;
    QLineEdit *contactNameTextField = nullptr;
    QWidget *contactPhoneView = nullptr;
    QLineEdit *contactPhoneTextField = nullptr;
    QWidget *emailView = nullptr;
    QLineEdit *emailTextField = nullptr;
    QPushButton *anzinzhixuanLabel = nullptr;
    QPushButton *tuoguanliuchengLabel = nullptr;
    QPushButton *commitButton = nullptr;

    void viewDidLoad() override;
    // The managed-date field never edits: a touch opens the date picker.
    bool textFieldShouldBeginEditing();
    void didSelectedDateWith(const QString &dateString) override;
    void tapAnxinzhixuanLabel();
    void tapTuoguanliuchengLabel();
    void tapResignFirstView();
    bool checkTextField();
    void tapCommitButton();
    void addPlaneHostingDelagate(const QJsonObject &reply) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openDocument(const QString &title, int type);

    OrderMemberGate *m_gate = nullptr;
    VQPendingGuard *m_order = nullptr; // the enquiry on its way
};
