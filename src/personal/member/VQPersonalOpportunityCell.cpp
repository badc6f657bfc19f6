/*
 * Builds a passenger card of fixed sample text and, in initCell, stretches it by num certificate
 * lines. The constructor lays out the three base lines and a bottom divider. initCell has to run
 * once, after num is set, because it grows the card from its current height and adds new line
 * views on every call.
 */
#include "VQPersonalOpportunityCell.h"

#include "Palette.h"
#include "VQMemberCardStyle.h"
#include "VQcredentialsView.h"
#include "Window.h"

namespace {
constexpr int W = platform::Window::kWidth;
constexpr int kLine = 22;
} // namespace

VQPersonalOpportunityCell::VQPersonalOpportunityCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQPersonalOpportunityCell"));
    platform::fillBackground(this, Qt::white);

    // The card as laid out before initCell sizes it: name and phone, then the certificate
    // number line under which the further certificate lines go.
    introduceView = new QWidget(this);
    introduceView->setObjectName(QStringLiteral("introduceView"));
    introduceView->setGeometry(0, 10, W, 3 * kLine);
    VQMemberCardStyle::label(introduceView, QStringLiteral("nameLabel"), QStringLiteral("测试乘机人"),
                             QRect(10, 0, 120, kLine), 14);
    VQMemberCardStyle::label(introduceView, QStringLiteral("phoneLabel"), QStringLiteral("13800000000"),
                             QRect(140, 0, W - 150, kLine), 14);
    credeNumLab = VQMemberCardStyle::label(introduceView, QStringLiteral("credeNumLab"),
                                           QStringLiteral("证件号码"), QRect(10, kLine, W - 20, kLine), 12);

    lineLabel = new QWidget(this);
    lineLabel->setObjectName(QStringLiteral("lineLabel"));
    platform::fillBackground(lineLabel, QColor(201, 202, 203));
    // The divider sits on the last pixel of the 476-high row the passenger list gives each card.
    lineLabel->setGeometry(10, 475, W - 20, 1);
}

void VQPersonalOpportunityCell::initCell()
{
    const QRect r = introduceView->geometry();
    // The base 66 already holds two lines, so the card grows by num - 2 lines and moves to the
    // top. With num 20 it is 66 + 440 - 44 = 462 high.
    introduceView->setGeometry(0, 0, r.width(), r.height() + kLine * num - 2 * kLine);
    const int y = credeNumLab->y();
    // Lines go under the certificate number line, one every 22 points. With num 20 that is 18
    // lines, from y 44 to y 418; there are none when num is 2 or less.
    for (int k = 1; k <= num - 2; ++k) {
        auto *line = new VQcredentialsView(QRect(0, y + kLine * k, introduceView->width(), kLine), introduceView);
        line->show();
    }
}
