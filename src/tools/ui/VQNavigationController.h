#pragma once

#include "NavigationController.h"

// The portrait-only controller at the root of the window.
class VQNavigationController final : public platform::NavigationController
{
    Q_OBJECT
public:
    explicit VQNavigationController(platform::ViewController *root, QWidget *parent = nullptr)
        : platform::NavigationController(root, parent)
    {
    }
    bool shouldAutorotate() const override { return true; }
    Qt::ScreenOrientations supportedInterfaceOrientations() const override { return Qt::PortraitOrientation; }
};

// The controller without an orientation lock, in which full-screen viewers are presented.
class VQTESHUNavigationController final : public platform::NavigationController
{
    Q_OBJECT
public:
    explicit VQTESHUNavigationController(platform::ViewController *root, QWidget *parent = nullptr)
        : platform::NavigationController(root, parent)
    {
    }
    bool shouldAutorotate() const override { return true; }
};
