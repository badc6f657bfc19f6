#pragma once

#include "VQBaseViewController.h"

#include <QJsonArray>
#include <QLabel>
#include <QPointer>

// An aircraft's pictures full screen on black, one per page with its number, laid out for the
// window's orientation (in portrait a 31:40 band across the middle, in landscape pages between
// 100-point margins). A tap anywhere closes it. Presented in a rotating navigation controller;
// rebuilt from the first picture after each turn.
class VQViewLargerController final : public VQBaseViewController
{
    Q_OBJECT
public:
    explicit VQViewLargerController(QWidget *parent = nullptr);

    QJsonArray array;           // the picture addresses
    QPointer<QLabel> imgVIew;   // the card picture that was tapped; left as it is

    QWidget *backView = nullptr; // the black view of the current build

    void viewDidLoad() override;
    void showImageWithArray(const QJsonArray &pictures, QLabel *image);
    void hideImage();
    void didRotateFromInterfaceOrientation(Qt::ScreenOrientation from) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSize screenSize() const;
};
