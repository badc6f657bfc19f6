/*
 * Builds a fixed sample card with three label-and-value rows, 130 high, using the shared member
 * card style, and then frames it. It reads no data.
 */
#include "VQWXGZJHCell.h"

#include "VQMemberCardStyle.h"

VQWXGZJHCell::VQWXGZJHCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQWXGZJHCell"));
    introduceView = VQMemberCardStyle::sampleCard(this, QStringLiteral("维修工作"), {
        {QStringLiteral("工作内容"), QStringLiteral("起落架润滑")},
        {QStringLiteral("计划日期"), QStringLiteral("2016-12-15")},
        {QStringLiteral("状态"), QStringLiteral("待执行")},
    }, 130);
    VQMemberCardStyle::frame(introduceView);
}
