/*
 * Builds a fixed sample card of three caption/value lines inside a 130-high row, then frames it
 * with the default grey border.
 */
#include "VQJGPQDCell.h"

#include "VQMemberCardStyle.h"

VQJGPQDCell::VQJGPQDCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQJGPQDCell"));
    introduceView = VQMemberCardStyle::sampleCard(this, QStringLiteral("机供品"), {
        {QStringLiteral("餐食"), QStringLiteral("按航班配备")},
        {QStringLiteral("饮品"), QStringLiteral("矿泉水、果汁、红酒")},
        {QStringLiteral("洗漱用品"), QStringLiteral("已配备")},
    }, 130);
    VQMemberCardStyle::frame(introduceView);
}
