/*
 * Builds an information card of up to seven label lines and swaps in one of several fixed sample
 * texts by type. The constructor draws a flight-statistics card with six caption and value pairs,
 * a seventh value-only line, and a hairline under each line. initCell overwrites the title and the
 * first lines for types 0, 2 and 3. It then hides the hairlines from a per-type position on.
 */
#include "VQJBXXCell.h"

#include "Palette.h"
#include "VQMemberCardStyle.h"
#include "VQMyPlaneViewController.h"
#include "Window.h"

VQJBXXCell::VQJBXXCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQJBXXCell"));
    // The card is the window's width less 10 on each side.
    constexpr int w = platform::Window::kWidth - 20;
    introduceView = new QWidget(this);
    introduceView->setObjectName(QStringLiteral("introduceView"));
    introduceView->setGeometry(10, 10, w, 360);
    VQMemberCardStyle::frame(introduceView);

    // The card as drawn before initCell: a flight-statistics sample, which the rows
    // initCell does not fill keep.
    titleLabel = VQMemberCardStyle::label(introduceView, QStringLiteral("titleLabel"), QStringLiteral("飞行统计"),
                                          QRect(10, 5, w - 20, 30), 15, QColor(120, 47, 151));
    const char *const captions[6] = {"累计飞行小时", "累计起降次数", "本年飞行小时", "本月飞行小时", "上次飞行日期",
                                     "下次计划飞行"};
    const char *const values[7] = {"3215小时", "1862次", "286小时", "32小时", "2016-11-28", "2016-12-20",
                                   "数据更新至2016-12-01"};
    for (int i = 0; i < 7; ++i) {
        // Lines are 30 apart, starting from y = 40, so the seventh starts at 40 + 6 * 30 = 220.
        const int y = 40 + i * 30;
        // Only the first six lines get a caption label; the seventh has a value alone.
        if (i < 6)
            leftLabels[i] = VQMemberCardStyle::label(introduceView, QStringLiteral("left%1Label").arg(i + 1),
                                                     QString::fromUtf8(captions[i]), QRect(10, y, 130, 22), 13,
                                                     QColor(102, 102, 102));
        rightLabels[i] = VQMemberCardStyle::label(introduceView, QStringLiteral("right%1Label").arg(i + 1),
                                                  QString::fromUtf8(values[i]), QRect(140, y, w - 150, 22), 13);
        // A hairline under each line of the card.
        weiding[i] = new QWidget(introduceView);
        weiding[i]->setObjectName(QStringLiteral("weiding%1").arg(i + 1));
        // Each hairline sits 4 points under its 22-high label, at y + 26.
        weiding[i]->setGeometry(10, y + 26, w - 20, 1);
        platform::fillBackground(weiding[i], QColor(201, 202, 203));
    }
}

void VQJBXXCell::initCell()
{
    struct Sample
    {
        QString title;
        QList<QPair<QString, QString>> lines;
        int firstHidden; // weiding views from this one (1-based) on are hidden
    };
    // Filled by the switch; the default case returns before s is used.
    Sample s;
    switch (type) {
    case 0:
        s = {QStringLiteral("飞机概况"),
             {{QStringLiteral("注册号"), VQMyPlaneViewController::sampleRegistrationMark()},
              {QStringLiteral("机型"), QStringLiteral("湾流550")},
              {QStringLiteral("飞机出厂日期"), QStringLiteral("2006-10-20")},
              {QStringLiteral("飞机生产厂家"), QStringLiteral("湾流")},
              {QStringLiteral("发动机生产厂家"), QStringLiteral("罗罗")},
              {QStringLiteral("停场基地"), QStringLiteral("北京")}},
             4};
        break;
    case 2:
        s = {QStringLiteral("证件有效期"),
             {{QStringLiteral("国籍登记证"), QStringLiteral("长期有效")},
              {QStringLiteral("电台证"), QStringLiteral("2016-12-13")},
              {QStringLiteral("适航证"), QStringLiteral("2016-12-13")}},
             1};
        break;
    case 3:
        s = {QStringLiteral("协议有效期"),
             {{QStringLiteral("托管管理协议"), QStringLiteral("2014-9-9至2015-9-8")},
              {QStringLiteral("机身包修协议"), QStringLiteral("无")},
              {QStringLiteral("发动机包修协议"), QStringLiteral("无")},
              {QStringLiteral("APU包修协议"), QStringLiteral("无")}},
             2};
        break;
    default:
        return; // rows 1 and 4 show the card as drawn
    }
    titleLabel->setText(s.title);
    for (int i = 0; i < s.lines.size(); ++i) {
        leftLabels[i]->setText(s.lines[i].first);
        rightLabels[i]->setText(s.lines[i].second);
    }
    // firstHidden is 1-based, hence i - 1. Type 2 uses 1 and hides all seven hairlines, type 3
    // uses 2 and keeps only the first, and type 0 uses 4 and keeps the first three.
    for (int i = s.firstHidden; i <= 7; ++i)
        weiding[i - 1]->hide();
}
