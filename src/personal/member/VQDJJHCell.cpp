/*
 * Shows a fixed sample card: an inspection-item title over four caption–value pairs, all literal
 * text rather than data, framed by VQMemberCardStyle::frame.
 */
#include "VQDJJHCell.h"

#include "VQMemberCardStyle.h"

VQDJJHCell::VQDJJHCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQDJJHCell"));
    introduceView = VQMemberCardStyle::sampleCard(this, QStringLiteral("定检项目"), {
        {QStringLiteral("检查级别"), QStringLiteral("A检")},
        {QStringLiteral("计划日期"), QStringLiteral("2017-01-10")},
        {QStringLiteral("预计工时"), QStringLiteral("36小时")},
        {QStringLiteral("执行基地"), QStringLiteral("北京")},
    }, 160);
    VQMemberCardStyle::frame(introduceView);
}
