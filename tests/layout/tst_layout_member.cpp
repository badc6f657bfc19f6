// The account screens and the member centre.
// Laid out at the phone's size with empty and with full data (LayoutFixture.h).
#include "LayoutFixture.h"

#include "VQAboutUSViewController.h"
#include "VQCouponListViewController.h"
#include "VQEditContactsViewController.h"
#include "VQFeedBackViewController.h"
#include "VQImageCropperViewController.h"
#include "VQIntegralViewController.h"
#include "VQLoginViewController.h"
#include "VQMyPlaneInfoViewController.h"
#include "VQMyPlaneViewController.h"
#include "VQPersonalCareLegsViewController.h"
#include "VQPersonalDetailViewController.h"
#include "VQPersonalMessageViewController.h"
#include "VQPersonalOpportunityViewController.h"
#include "VQPersonalSetViewController.h"
#include "VQPersonalViewController.h"
#include "VQRegisterAndFoundPasswordViewController.h"
#include "VQRegisterDelegateViewController.h"
#include "Window.h"

#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <QTest>

using namespace vqtest;

// Besides the rows, adds one slot that checks the settings rows line up.
class TestLayoutMember final : public LayoutTest
{
    Q_OBJECT

protected:
    QList<ScreenRow> screenRows() const override
    {
        return {
            {QStringLiteral("login"), plain<VQLoginViewController>(QStringLiteral("登录")), {}},
            {QStringLiteral("register"), plain<VQRegisterAndFoundPasswordViewController>(QStringLiteral("注册")), {}},
            {QStringLiteral("recovery"),
             [](LayoutWorld &, Data) {
                 auto *screen = new VQRegisterAndFoundPasswordViewController;
                 screen->setTitle(QStringLiteral("忘记密码"));
                 // isRegister false makes the controller the register row also uses show the
                 // recovery form instead.
                 screen->isRegister = false;
                 return screen;
             },
             {}},
            {QStringLiteral("agreement"),
             [](LayoutWorld &, Data) {
                 auto *screen = new VQRegisterDelegateViewController;
                 screen->setTitle(QStringLiteral("注册协议"));
                 // The agreement row reuses the web controller with type RegisterAgreement and
                 // sets no URL.
                 screen->type = VQRegisterDelegateViewController::RegisterAgreement;
                 return screen;
             },
             {}},
            {QStringLiteral("memberCentre"), plain<VQPersonalViewController>(QStringLiteral("我")),
             {{QStringLiteral("member/query_member_overview"), {}}}},
            {QStringLiteral("memberDetails"), plain<VQPersonalDetailViewController>(QStringLiteral("会员信息")),
             {{QStringLiteral("member/query_member_basic"), {}}}},
            {QStringLiteral("settings"), plain<VQPersonalSetViewController>(QStringLiteral("设置")), {}},
            {QStringLiteral("about"), plain<VQAboutUSViewController>(QStringLiteral("关于我们")), {}},
            {QStringLiteral("feedback"), plain<VQFeedBackViewController>(QStringLiteral("意见反馈")), {}},
            {QStringLiteral("messages"), plain<VQPersonalMessageViewController>(QStringLiteral("消息")),
             {{QStringLiteral("member/query_message"), {}}}},
            {QStringLiteral("careLegs"), plain<VQPersonalCareLegsViewController>(QStringLiteral("关注航段")),
             {{QStringLiteral("member/query_careLegs_list"), {}}}},
            {QStringLiteral("coupons"), plain<VQCouponListViewController>(QStringLiteral("我的优惠券")),
             {{QStringLiteral("member/query_coupon_list"), {{QStringLiteral("type"), 1}}}}},
            {QStringLiteral("points"), plain<VQIntegralViewController>(QStringLiteral("我的积分")),
             {{QStringLiteral("member/query_integral_list"), {}}}},
            {QStringLiteral("passengers"), plain<VQPersonalOpportunityViewController>(QStringLiteral("常用乘机人")), {}},
            {QStringLiteral("passengerEditor"), plain<VQEditContactsViewController>(QStringLiteral("新增乘机人")), {}},
            {QStringLiteral("myAircraft"), plain<VQMyPlaneViewController>(QStringLiteral("我的飞机")), {}},
            {QStringLiteral("myAircraftInfo"), plain<VQMyPlaneInfoViewController>(QStringLiteral("飞机信息")), {}},
            {QStringLiteral("cropper"),
             [](LayoutWorld &, Data data) {
                 // Full data gives a 3000x2000 picture and empty data a 40x40 one, both a solid
                 // dark cyan, so the cropper is laid out at both extremes.
                 const QSize size = data == Data::Full ? QSize(3000, 2000) : QSize(40, 40);
                 // The crop square starts 100 down and is as wide and as tall as the window.
                 return new VQImageCropperViewController(solidImage(size, Qt::darkCyan),
                                                         QRect(0, 100, platform::Window::kWidth, platform::Window::kWidth),
                                                         3.0);
             },
             {},
             Placement::WindowRoot},
        };
    }

private Q_SLOTS:
    // The settings rows read as one column: each row's text starts as far from the left edge
    // as the others ("消息推送" above the buttons included).
    void settingsTextsStartInOneColumn()
    {
        // The QPointer turns null if the screen is deleted, so QVERIFY stops the test instead of
        // using a dead screen.
        const QPointer<platform::ViewController> screen = open(row(QStringLiteral("settings")), Data::Full);
        QVERIFY(screen);
        QList<int> lefts;
        const QStringList names{QStringLiteral("pushRow"), QStringLiteral("aboutUsButton"),
                                QStringLiteral("contactUsButton"), QStringLiteral("feedBackButton")};
        for (const QString &name : names) {
            // Rows are found by object name, and each must exist and be visible before it is
            // measured.
            auto *rowWidget = screen->findChild<QWidget *>(name);
            QVERIFY2(rowWidget && rowWidget->isVisible(), qPrintable(name));
            // The row is grabbed on its own, so the ink column is measured from the row's own left
            // edge.
            const int ink = inkLeft(rowWidget->grab().toImage());
            // inkLeft gives -1 when the left half holds no dark pixel.
            QVERIFY2(ink >= 0, qPrintable(name + QStringLiteral(" shows no text")));
            // Where the text's pen starts: the first character's ink begins its left bearing
            // after it, and that differs from character to character.
            const QString text = name == QStringLiteral("pushRow") ? QStringLiteral("消息推送")
                                                                   : qobject_cast<QPushButton *>(rowWidget)->text();
            // Subtracting the first character's left bearing turns the ink column into the pen
            // start: ink at column 21 with a bearing of 2 means the text starts at 19.
            lefts << ink - QFontMetrics(rowWidget->font()).boundingRect(text.left(1)).left();
        }
        // Every row is compared with the first, pushRow, and a mismatch reports both names and
        // their columns.
        for (int i = 1; i < lefts.size(); ++i)
            QVERIFY2(lefts.at(i) == lefts.at(0), qPrintable(QStringLiteral("%1 starts at %2, %3 at %4")
                                                                .arg(names.at(0))
                                                                .arg(lefts.at(0))
                                                                .arg(names.at(i))
                                                                .arg(lefts.at(i))));
    }

private:
    // The first column from the left, in the row's left half, where dark text is drawn.
    static int inkLeft(const QImage &row)
    {
        // Columns are scanned left to right, each from top to bottom, stopping at half the width,
        // so nothing drawn in the right half counts.
        for (int x = 0; x < row.width() / 2; ++x) {
            for (int y = 0; y < row.height(); ++y) {
                // A pixel is dark when its grey value is below 160 of 255: black (0) counts, a
                // light grey of 200 does not.
                if (qGray(row.pixel(x, y)) < 160)
                    return x;
            }
        }
        // No dark pixel in the left half.
        return -1;
    }
};

QTEST_MAIN(TestLayoutMember)
#include "tst_layout_member.moc"
