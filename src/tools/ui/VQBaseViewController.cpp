#include "VQBaseViewController.h"

#include "Accessible.h"
#include "Images.h"
#include "NavigationController.h"
#include "Palette.h"

#include <QApplication>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {
// A bar button shows its picture (or text) and nothing around it. It draws just that, as a
// borderless transparent style sheet would, without the sheet's parsing and polishing on
// every screen that opens; a screen that gives it a style sheet of its own gets the sheet.
class BarButton final : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (style() != QApplication::style()) {
            QPushButton::paintEvent(event);
            return;
        }
        QStylePainter p(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        p.drawControl(QStyle::CE_PushButtonLabel, option);
    }
};
} // namespace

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
    leftButton = new BarButton(left);
    leftButton->setObjectName(QStringLiteral("leftButton"));
    leftButton->setGeometry(0, 0, 44, 44);
    leftButton->setFlat(true);
    leftButton->setIcon(platform::imageNamed(QStringLiteral("backs")));
    leftButton->setIconSize(QSize(44, 44));
    // The bar buttons show pictures: their names say what they do. A screen that dresses the
    // right button in a picture names it there.
    leftButton->setAccessibleName(QStringLiteral("返回"));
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
    rightButton = new BarButton(right);
    rightButton->setObjectName(QStringLiteral("rightButton"));
    rightButton->setGeometry(0, 0, 44, 44);
    rightButton->setFlat(true);
    connect(rightButton, &QPushButton::clicked, this, [this] { tapRightButton(); });
    rightRedFlagImageView = new QLabel(right);
    rightRedFlagImageView->setObjectName(QStringLiteral("rightRedFlagImageView"));
    rightRedFlagImageView->setGeometry(30, 8, 6, 6);
    rightRedFlagImageView->setPixmap(platform::imageNamed(QStringLiteral("redFlag.png"), QSize(6, 6)));
    rightRedFlagImageView->setScaledContents(true);
    rightRedFlagImageView->hide();
    rightRedFlagButton = new BarButton(right);
    rightRedFlagButton->setObjectName(QStringLiteral("rightRedFlagButton"));
    rightRedFlagButton->setGeometry(7, 8, 16, 16);
    rightRedFlagButton->setFlat(true);
    connect(rightRedFlagButton, &QPushButton::clicked, this, [this] { tapRightButton(); });
    // Most screens leave the right button and its count empty: nothing to offer a screen
    // reader until a screen gives them a picture, a title or a count.
    for (QPushButton *b : {leftButton, rightButton, rightRedFlagButton})
        platform::offerOnlyWhileShowing(b);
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
