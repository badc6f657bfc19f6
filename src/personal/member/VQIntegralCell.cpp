/*
 * Builds one points-history row: a framed card 44 high, inset 10 from the row's edges. The
 * description and date stack on the left, and the amount sits right-aligned in brand colour on the
 * right. The labels start empty, and the table's source fills them per record.
 */
#include "VQIntegralCell.h"

#include "VQMemberCardStyle.h"
#include "Window.h"

VQIntegralCell::VQIntegralCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQIntegralCell"));
    constexpr int W = platform::Window::kWidth;
    backView = new QWidget(this);
    backView->setObjectName(QStringLiteral("backView"));
    backView->setGeometry(10, 10, W - 20, 44);
    VQMemberCardStyle::frame(backView);
    tNameLabel = VQMemberCardStyle::label(backView, QStringLiteral("tNameLabel"), QString(), QRect(10, 2, W - 140, 22), 14);
    tTimeLabel = VQMemberCardStyle::label(backView, QStringLiteral("tTimeLabel"), QString(), QRect(10, 24, W - 140, 18),
                                          11, QColor(153, 153, 153));
    tIntegralLabel = VQMemberCardStyle::label(backView, QStringLiteral("tIntegralLabel"), QString(),
                                              QRect(W - 130, 0, 100, 44), 16, QColor(120, 47, 151));
    tIntegralLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}
