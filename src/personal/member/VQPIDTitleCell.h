#pragma once

#include "VQPIDEditorCell.h"

#include <QJsonValue>

// The name row (row 1) and the e-mail row (row 3) of the member details, each with its
// own editor that sends the change itself.
class VQPIDTitleCell final : public VQPIDEditorCell
{
    Q_OBJECT
public:
    explicit VQPIDTitleCell(QWidget *parent = nullptr);

    QLabel *titleLabel = nullptr;
    QLabel *contentLabel = nullptr;
    QWidget *lineView = nullptr;
    QLineEdit *contentTextField = nullptr;

    void initCellWithTitle(const QString &title, const QJsonValue &content, bool flag);
    void tapSaveButton() override;
    void updateMemberBasicInfomationDelagate(const QJsonObject &reply) override;

private:
    QString m_sent; // the value the pending update carries
};
