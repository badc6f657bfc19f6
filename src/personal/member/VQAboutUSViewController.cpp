/*
 * Builds the about screen once its view loads: an 80-point logo centred near the top when the
 * image exists, and below it a centred line with the application's version.
 */
#include "VQAboutUSViewController.h"

#include "Images.h"
#include "Window.h"

#include <QCoreApplication>

VQAboutUSViewController::VQAboutUSViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
}

void VQAboutUSViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    constexpr int w = platform::Window::kWidth;

    if (platform::hasImageNamed(QStringLiteral("log.png"))) {
        auto *logo = new QLabel(this);
        logo->setObjectName(QStringLiteral("logoImageView"));
        // Centred horizontally at (kWidth − 80) / 2; the logo's bottom edge is at 140, so the
        // version label at y 155 sits just under it.
        logo->setGeometry((w - 80) / 2, 60, 80, 80);
        logo->setPixmap(platform::imageNamed(QStringLiteral("log.png"), QSize(80, 80)));
        logo->setScaledContents(true);
    }

    versionLabel = new QLabel(this);
    versionLabel->setObjectName(QStringLiteral("versionLabel"));
    versionLabel->setTextFormat(Qt::PlainText);
    versionLabel->setAlignment(Qt::AlignCenter);
    versionLabel->setGeometry(0, 155, w, 24);
    versionLabel->setStyleSheet(QStringLiteral("color:rgb(102,102,102);font-size:15px;"));
    // The build version stands in for the bundle's "CFBundleVersion".
    versionLabel->setText(QStringLiteral("当前版本%1").arg(QCoreApplication::applicationVersion()));
}
