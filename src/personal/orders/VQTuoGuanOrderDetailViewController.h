#pragma once

#include "VQOrderDetailViewController.h"

#include <QLabel>

class VQPendingGuard;

// One aircraft-management order: customer, contact, aircraft type, the day management starts,
// submission time, number and state, with the one action button. Whatever record the opener
// hands over, the order is read again, through the management-order list filtered by its id;
// only the entry with that id is shown.
class VQTuoGuanOrderDetailViewController final : public VQOrderDetailViewController
{
    Q_OBJECT
public:
    explicit VQTuoGuanOrderDetailViewController(QWidget *parent = nullptr);

    QWidget *cardView = nullptr;
    QLabel *cusNameLabel = nullptr;
    QLabel *contactPeopleLabel = nullptr;
    QLabel *contactPhoneLabel = nullptr;
    QLabel *emailLabel = nullptr;
    QLabel *planeTypeLabel = nullptr;
    QLabel *tuoguanDateLabel = nullptr;
    QLabel *orderDateLabel = nullptr;

    qint64 actionOrderId() const override;
    // Whether the read found the order.
    bool hasOrder() const { return m_found; }

    void viewDidLoad() override;
    void selectedTuoguanLiebiaoDelegate(const QJsonObject &reply) override;

private:
    void initView();
    void layoutPage();
    VQPendingGuard *m_read = nullptr;
    bool m_found = false;
};
