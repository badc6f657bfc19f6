#pragma once

#include "ViewController.h"

#include <QLabel>
#include <QPushButton>

// Base of nearly every screen: a back button on the left, a right button each screen
// dresses as it needs, and red-dot badges on both.
class VQBaseViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit VQBaseViewController(QWidget *parent = nullptr);

    QPushButton *leftButton = nullptr;
    QPushButton *rightButton = nullptr;
    QPushButton *rightRedFlagButton = nullptr;
    QLabel *redFlagImageView = nullptr;
    QLabel *rightRedFlagImageView = nullptr;

    // Subclasses call this first when they override it, so the bar items exist.
    void viewDidLoad() override;
    void initTopBar();
    virtual void tapBackButton();
    virtual void tapRightButton() {}
    // Back past the screens an order opened on top of the one it started from (the second on
    // the stack); one step back when there is nothing under this screen but the root.
    void popToOrderStart();

    // Screen and list background used across the application.
    static QColor backgroundColor() { return QColor(238, 239, 240); }
};
