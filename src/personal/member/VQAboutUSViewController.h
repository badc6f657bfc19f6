/*
 * Declares the about screen, which shows a logo and the application's version.
 */
#pragma once

#include "VQBaseViewController.h"

#include <QLabel>

// Shows the application's version.
class VQAboutUSViewController final : public VQBaseViewController
{
    Q_OBJECT
public:
    explicit VQAboutUSViewController(QWidget *parent = nullptr);

    QLabel *versionLabel = nullptr;

    void viewDidLoad() override;
};
