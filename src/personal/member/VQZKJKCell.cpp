/*
 * Builds a fixed sample card with eight label-and-value rows, 260 high, using the shared member
 * card style, and then frames it. All values are constants, so the card never changes after it is
 * constructed.
 */
#include "VQZKJKCell.h"

#include "VQMemberCardStyle.h"

VQZKJKCell::VQZKJKCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQZKJKCell"));
    introduceView = VQMemberCardStyle::sampleCard(this, QStringLiteral("飞机状况"), {
        {QStringLiteral("当前状态"), QStringLiteral("适航")},
        {QStringLiteral("当前位置"), QStringLiteral("北京首都机场")},
        {QStringLiteral("燃油余量"), QStringLiteral("62%")},
        {QStringLiteral("发动机状态"), QStringLiteral("正常")},
        {QStringLiteral("APU状态"), QStringLiteral("正常")},
        {QStringLiteral("客舱系统"), QStringLiteral("正常")},
        {QStringLiteral("最近检查"), QStringLiteral("2016-12-01")},
        {QStringLiteral("下次检查"), QStringLiteral("2016-12-31")},
    }, 260);
    VQMemberCardStyle::frame(introduceView);
}
