#pragma once

#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

// Settings: push state, about, the customer-service hotline, feedback and logout.
class VQPersonalSetViewController final : public VQBaseViewController, public VQDownloadManagerDelegate
{
    Q_OBJECT
public:
    explicit VQPersonalSetViewController(QWidget *parent = nullptr);
    ~VQPersonalSetViewController() override;

    QLabel *stateLabel = nullptr;
    QPushButton *aboutUsButton = nullptr;
    QPushButton *contactUsButton = nullptr;
    QPushButton *feedBackButton = nullptr;
    QPushButton *logoutButton = nullptr;
    // The navigation stack's root (the home page), told after a logout. Not owned.
    QPointer<platform::ViewController> datasource;

    void viewDidLoad() override;

    void tapAboutUs();
    void tapContactUs();
    void tapFeedBackView();
    void tapLogutView();

    void logOutDelegate(const QJsonObject &reply) override;
};
