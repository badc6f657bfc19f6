#pragma once

#include "VQPIDEditorCell.h"

#include "VQCodeCountdown.h"

#include <QJsonValue>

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
    // A child of the row, so it stops when the row goes away.
    VQCodeCountdown *countdown = nullptr;

    void initCellWithTitle(const QString &title, const QJsonValue &content, bool flag);
    void tapSaveButton() override;
    void tapValidateCodeButton();

    void updateMemberBasicInfomationDelagate(const QJsonObject &reply) override;
    void sendVerificationCodeDelegate(const QJsonObject &reply) override;

private:
    bool checkValidateCodeAndPassword();
    QString m_sent;
};
