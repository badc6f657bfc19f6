/*
 * Builds the two fixed-size strips around each section of the order list: a header with a coloured
 * mark, the kind's name on the left and a right-aligned count, and a footer holding one centred
 * button. The footer keeps a section index and a delegate, and a click goes through tapMoreButton
 * to the delegate's didTapMoreButtonWithSection with that index.
 */
#include "VQOrderCellHeaderView.h"

#include "Palette.h"
#include "Window.h"

namespace {
// Both strips span the whole window width, so the count label and the button are placed from this
// width and not from the parent's size.
constexpr int kW = platform::Window::kWidth;
}

VQOrderCellHeaderView::VQOrderCellHeaderView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQOrderCellHeaderView"));
    setFixedSize(kW, 40);
    auto *mark = new QWidget(this);
    mark->setGeometry(10, 14, 4, 14);
    platform::fillBackground(mark, QColor(120, 47, 151));
    sectionName = new QLabel(this);
    sectionName->setObjectName(QStringLiteral("sectionName"));
    sectionName->setTextFormat(Qt::PlainText);
    sectionName->setGeometry(20, 10, 200, 22);
    QFont f = sectionName->font();
    f.setPixelSize(15);
    f.setBold(true);
    sectionName->setFont(f);
    platform::setPaletteColor(sectionName, QPalette::WindowText, QColor(51, 51, 51));
    numLabel = new QLabel(this);
    numLabel->setObjectName(QStringLiteral("numLabel"));
    numLabel->setTextFormat(Qt::PlainText);
    // The right edge sits 10 px in from the strip's edge: with width 100 the label starts at kW -
    // 110.
    numLabel->setGeometry(kW - 110, 10, 100, 22);
    numLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont n = numLabel->font();
    n.setPixelSize(13);
    numLabel->setFont(n);
    platform::setPaletteColor(numLabel, QPalette::WindowText, QColor(153, 153, 153));
}

VQMyOrderFooterView::VQMyOrderFooterView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQMyOrderFooterView"));
    setFixedSize(kW, 40);
    moreButton = new QPushButton(QStringLiteral("加载更多"), this);
    moreButton->setObjectName(QStringLiteral("moreButton"));
    // Centred. For a 375 px wide window the button starts at (375 - 140) / 2 = 117.
    moreButton->setGeometry((kW - 140) / 2, 6, 140, 28);
    moreButton->setStyleSheet(QStringLiteral(
        "QPushButton{color:rgb(120,47,151);border:1px solid rgb(120,47,151);border-radius:5px;background:white;}"));
    QFont f = moreButton->font();
    f.setPixelSize(13);
    moreButton->setFont(f);
    connect(moreButton, &QPushButton::clicked, this, [this] { tapMoreButton(); });
}

void VQMyOrderFooterView::tapMoreButton()
{
    // With no delegate set, or one that is gone, the click is ignored. section is 0 unless it was
    // set.
    if (m_delegate)
        m_delegate->didTapMoreButtonWithSection(section);
}
