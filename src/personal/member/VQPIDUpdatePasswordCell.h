#pragma once

#include "VQPIDEditorCell.h"

// The password row of the member details: old password, new password and its repetition.
class VQPIDUpdatePasswordCell final : public VQPIDEditorCell
{
    Q_OBJECT
public:
    explicit VQPIDUpdatePasswordCell(QWidget *parent = nullptr);

    QLineEdit *oldPwdTextField = nullptr;
    QLineEdit *pwdTextField = nullptr;
    QLineEdit *enPwdTextField = nullptr;
    QPushButton *showPasswordButton = nullptr;

    void initCellWithTitle(const QString &title, bool flag);
    void tapSaveButton() override;
    void tapShowPasswordButton();

    void updateMemberBasicInfomationDelagate(const QJsonObject &reply) override;

private:
    QString m_sentPassword; // the new password of the pending change, in memory only
};
