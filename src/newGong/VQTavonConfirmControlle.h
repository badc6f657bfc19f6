#pragma once

#include "VQMallOrderForm.h"
#include "VQSelectedDateViewController.h"

#include <QPlainTextEdit>

// The Tavon line's airport-transfer order ("确认订单"): the chosen transfer, quantity, contact,
// and the estimated departure time from the shared date picker with a note.
class VQTavonConfirmControlle final : public VQMallOrderForm, public VQSelectedDateDelegate
{
    Q_OBJECT
public:
    explicit VQTavonConfirmControlle(QWidget *parent = nullptr);

    QPushButton *estimateTimeView = nullptr;
    QLabel *estimateTimeLabel = nullptr;
    QLabel *noTimeLabel = nullptr;
    QPlainTextEdit *nodeTextView = nullptr;

    void tapSelectedDate();
    void didSelectedDateWith(const QString &dateString) override;

protected:
    int buildSection(QWidget *parent, int y) override;
    QString detailTitle() const override { return QStringLiteral("商城订单详情"); }
    bool detailPanel() const override { return false; }
};
