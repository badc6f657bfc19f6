#pragma once

#include "ViewController.h"
#include "WeakDelegate.h"

#include <QPointer>

class QGraphicsOpacityEffect;
class QLabel;

namespace platform {
class Timer;
}

// Told once by either launch screen when it has finished.
class VQQiDongYeViewControllerDelegate
{
public:
    virtual ~VQQiDongYeViewControllerDelegate() = default;
    virtual void didEndAnimation() {}
};

// The animated launch page for a returning member: the launch picture fades out while the
// launch logo fades in, about 5 s in all, then the delegate hears didEndAnimation.
class VQQiDongYeViewController final : public platform::ViewController
{
    Q_OBJECT
public:
    explicit VQQiDongYeViewController(QWidget *parent = nullptr);

    // Non-owning; the delegate must be a QObject and reads as nullptr once it is gone.
    void setDelegate(VQQiDongYeViewControllerDelegate *delegate);
    VQQiDongYeViewControllerDelegate *delegate() const;

    QLabel *mivoraeImageView = nullptr;
    QWidget *layerView = nullptr;
    QLabel *yearImageView = nullptr;
    QLabel *tYearImageView = nullptr;

    void viewDidLoad() override;
    void qidongImage();
    void startMivoraAnimation();
    void startyearAnimation();
    void endAnimation();

    bool shouldAutorotate() const override { return true; }
    Qt::ScreenOrientations supportedInterfaceOrientations() const override { return Qt::PortraitOrientation; }

    static qreal alphaOf(const QWidget *view);

    static constexpr int kPictureFadeMs = 5000;
    static constexpr int kLogoDelayMs = 2000;
    static constexpr int kLogoFadeMs = 3000;

private:
    static void setAlpha(QWidget *view, qreal alpha);

    platform::WeakDelegate<VQQiDongYeViewControllerDelegate> m_delegate;
    bool m_ended = false;
};
