/*
 * Draws one 44 px row of the member centre menu, laid out in absolute positions from the window
 * width. From left to right it holds the icon, the title, a red dot hidden by default, a
 * right-aligned grey detail, and a "›" arrow, with a divider on its bottom pixel. The owner fills
 * the labels and decides when the dot shows. accessibleText joins the title, the detail and, while
 * the dot shows, a new-message phrase for assistive technology.
 */
#include "VQPersonalViewTableViewCell.h"

#include "Accessible.h"
#include "Images.h"
#include "Palette.h"
#include "Window.h"

VQPersonalViewTableViewCell::VQPersonalViewTableViewCell(QWidget *parent)
    : QWidget(parent)
{
    constexpr int w = platform::Window::kWidth;
    setObjectName(QStringLiteral("VQPersonalViewTableViewCell"));
    platform::fillBackground(this, Qt::white);
    // Fixed at 44 px, the same height the member centre returns from heightForRow.
    setFixedHeight(44);
    platform::setAccessibleRole(this, QAccessible::Button);

    tImageView = new QLabel(this);
    tImageView->setObjectName(QStringLiteral("tImageView"));
    tImageView->setGeometry(15, 10, 24, 24);
    tImageView->setScaledContents(true);

    tLabel = new QLabel(this);
    tLabel->setObjectName(QStringLiteral("tLabel"));
    tLabel->setTextFormat(Qt::PlainText);
    tLabel->setGeometry(50, 0, 120, 44);
    tLabel->setStyleSheet(QStringLiteral("font-size:15px;color:black;"));

    redFlagImageView = new QLabel(this);
    redFlagImageView->setObjectName(QStringLiteral("redFlagImageView"));
    // The dot sits at x 84–92, y 12–20, inside the title label's 50–170 span, just right of a
    // short title.
    redFlagImageView->setGeometry(84, 12, 8, 8);
    redFlagImageView->setPixmap(platform::imageNamed(QStringLiteral("redFlag.png"), QSize(8, 8)));
    redFlagImageView->setScaledContents(true);
    // Hidden until the owner calls setVisible on it.
    redFlagImageView->hide();

    cellDetailLabel = new QLabel(this);
    cellDetailLabel->setObjectName(QStringLiteral("cellDetailLabel"));
    cellDetailLabel->setTextFormat(Qt::PlainText);
    // The detail spans w-190 to w-30, which leaves the last 30 px for the arrow at w-24 to w-10.
    cellDetailLabel->setGeometry(w - 190, 0, 160, 44);
    cellDetailLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cellDetailLabel->setStyleSheet(QStringLiteral("font-size:14px;color:rgb(142,142,147);"));

    auto *arrow = new QLabel(QStringLiteral("›"), this);
    arrow->setObjectName(QStringLiteral("disclosure"));
    arrow->setGeometry(w - 24, 0, 14, 44);
    arrow->setStyleSheet(QStringLiteral("font-size:22px;color:rgb(199,199,204);"));

    dividingLineView = new QWidget(this);
    dividingLineView->setObjectName(QStringLiteral("dividingLineView"));
    // The divider runs from x 15 to the right edge on row y 43, the cell's last pixel row.
    dividingLineView->setGeometry(15, 43, w - 15, 1);
    platform::fillBackground(dividingLineView, QColor(230, 230, 230));
}

QString VQPersonalViewTableViewCell::accessibleText() const
{
    // A hidden dot contributes an empty string instead of the new-message phrase.
    return platform::spokenText({tLabel->text(), cellDetailLabel->text(),
                                 redFlagImageView->isHidden() ? QString() : QStringLiteral("有新消息")});
}
