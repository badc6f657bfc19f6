#pragma once

#include "VQPIDEditorCell.h"

#include <QJsonValue>
#include <QPointer>

namespace platform {
class Timer;
}

// The mobile-number row of the member details: a new number, an SMS code with a 60-second
// countdown, and the change sent with the code for the server to check.
class VQPIDCellPhoneCell final : public VQPIDEditorCell
{
    Q_OBJECT
public:
    explicit VQPIDCellPhoneCell(QWidget *parent = nullptr);

    QLabel *contentLabel = nullptr;
    QLineEdit *cellPhoneTextField = nullptr;
    QLineEdit *validateTextField = nullptr;
    QPushButton *validateCodeButton = nullptr;
    // The countdown; a child of the row, so it stops when the row goes away.
    QPointer<platform::Timer> timeer;
    int secs = 0;

    void initCellWithTitle(const QString &title, const QJsonValue &content, bool flag);
    void tapSaveButton() override;
    void tapValidateCodeButton();

    void updateMemberBasicInfomationDelagate(const QJsonObject &reply) override;
    void sendVerificationCodeDelegate(const QJsonObject &reply) override;

private:
    bool checkValidateCodeAndPassword();
    void tick();
    QString m_sent;
};
