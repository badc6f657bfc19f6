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

#include <QTest>

using namespace vqtest;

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
                 screen->isRegister = false;
                 return screen;
             },
             {}},
            {QStringLiteral("agreement"),
             [](LayoutWorld &, Data) {
                 auto *screen = new VQRegisterDelegateViewController;
                 screen->setTitle(QStringLiteral("注册协议"));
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
                 const QSize size = data == Data::Full ? QSize(3000, 2000) : QSize(40, 40);
                 return new VQImageCropperViewController(solidImage(size, Qt::darkCyan),
                                                         QRect(0, 100, platform::Window::kWidth, platform::Window::kWidth),
                                                         3.0);
             },
             {},
             Placement::WindowRoot},
        };
    }
};

QTEST_MAIN(TestLayoutMember)
#include "tst_layout_member.moc"
