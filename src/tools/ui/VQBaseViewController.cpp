#include "VQBaseViewController.h"

#include "Images.h"
#include "NavigationController.h"
#include "Palette.h"

VQBaseViewController::VQBaseViewController(QWidget *parent)
    : platform::ViewController(parent)
{
    platform::setPaletteColor(this, QPalette::Window, backgroundColor());
}

void VQBaseViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    initTopBar();
}

void VQBaseViewController::initTopBar()
{
    auto *left = new QWidget(this);
    left->setObjectName(QStringLiteral("leftBarItem"));
    left->setFixedSize(44, 44);
    leftButton = new QPushButton(left);
    leftButton->setObjectName(QStringLiteral("leftButton"));
    leftButton->setGeometry(0, 0, 44, 44);
    leftButton->setFlat(true);
    leftButton->setIcon(platform::imageNamed(QStringLiteral("backs")));
    leftButton->setIconSize(QSize(44, 44));
    leftButton->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    connect(leftButton, &QPushButton::clicked, this, [this] { tapBackButton(); });
    redFlagImageView = new QLabel(left);
    redFlagImageView->setObjectName(QStringLiteral("redFlagImageView"));
    redFlagImageView->setGeometry(30, 8, 6, 6);
    redFlagImageView->setPixmap(platform::imageNamed(QStringLiteral("redFlag.png"), QSize(6, 6)));
    redFlagImageView->setScaledContents(true);
    redFlagImageView->hide();
    navigationItem()->setLeftView(left);

    auto *right = new QWidget(this);
    right->setObjectName(QStringLiteral("rightBarItem"));
    right->setFixedSize(44, 44);
    rightButton = new QPushButton(right);
    rightButton->setObjectName(QStringLiteral("rightButton"));
    rightButton->setGeometry(0, 0, 44, 44);
    rightButton->setFlat(true);
    rightButton->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    connect(rightButton, &QPushButton::clicked, this, [this] { tapRightButton(); });
    rightRedFlagImageView = new QLabel(right);
    rightRedFlagImageView->setObjectName(QStringLiteral("rightRedFlagImageView"));
    rightRedFlagImageView->setGeometry(30, 8, 6, 6);
    rightRedFlagImageView->setPixmap(platform::imageNamed(QStringLiteral("redFlag.png"), QSize(6, 6)));
    rightRedFlagImageView->setScaledContents(true);
    rightRedFlagImageView->hide();
    rightRedFlagButton = new QPushButton(right);
    rightRedFlagButton->setObjectName(QStringLiteral("rightRedFlagButton"));
    rightRedFlagButton->setGeometry(7, 8, 16, 16);
    rightRedFlagButton->setFlat(true);
    rightRedFlagButton->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    connect(rightRedFlagButton, &QPushButton::clicked, this, [this] { tapRightButton(); });
    navigationItem()->setRightView(right);
}

void VQBaseViewController::tapBackButton()
{
    if (auto *nav = navigationController())
        nav->popViewController(true);
}

void VQBaseViewController::popToOrderStart()
{
    platform::NavigationController *nav = navigationController();
    if (!nav)
        return;
    const QList<platform::ViewController *> stack = nav->viewControllers();
    if (stack.size() > 2)
        nav->popToViewController(stack.at(1), true);
    else
        nav->popViewController(true);
}
