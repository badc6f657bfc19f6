/*
 * A screen for writing feedback and sending it through the shared download manager. viewDidLoad
 * builds a text box prefilled with a grey placeholder and a commit button under it. It also
 * subscribes to keyboard notifications that animate the box's height to fit above the keyboard.
 * tapCommitButton rejects empty, placeholder-only or over-long text, makes this controller the
 * manager's delegate and sends. addFeedBackDelegate takes the reply and, on success, pops the
 * screen.
 */
#include "VQFeedBackViewController.h"

#include "Clock.h"
#include "NavigationController.h"
#include "Keyboard.h"
#include "NotificationCenter.h"
#include "ReplyCheck.h"
#include "TouchScrolling.h"
#include "VQDownloadManager.h"
#include "VQFramedStyle.h"
#include "Window.h"
#include "zrAllTools.h"

#include <QMouseEvent>

// The box holds this text whenever nothing has been typed, so it is compared against the box's
// text to tell the hint from real input.
const QString VQFeedBackViewController::kPlaceholder =
    QStringLiteral("请在这里写下您的意见，意见被采纳后，您将获得一份精美礼品。");

namespace {
constexpr int kW = platform::Window::kWidth;
constexpr int kH = platform::Window::kHeight;
constexpr int kAnimationMs = 250;
// The screen's area starts under the bar; the phone's frames count from the top of the
// window, 64 points higher (status bar and navigation bar).
constexpr int kTopInset = 64;
} // namespace

VQFeedBackViewController::VQFeedBackViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
}

VQFeedBackViewController::~VQFeedBackViewController()
{
    auto *client = VQDownloadManager::sharedDownloadManager();
    // Another screen may have taken the delegate since; clearing it only when it is still this one
    // leaves that screen's replies alone.
    if (client->delegate() == this)
        client->setDelegate(nullptr);
}

void VQFeedBackViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();

    feedBackTextView = new QPlainTextEdit(this);
    feedBackTextView->setObjectName(QStringLiteral("feedBackTextView"));
    // The y here is 74 - 64 = 10 in this widget's coordinates.
    feedBackTextView->setGeometry(10, 74 - kTopInset, kW - 20, 300);
    platform::applyTouchScrolling(feedBackTextView);
    QFont f = feedBackTextView->font();
    f.setPixelSize(15);
    feedBackTextView->setFont(f);
    feedBackTextView->setPlainText(kPlaceholder);
    setTextColor(Qt::gray);

    commitButton = new QPushButton(QStringLiteral("提交"), this);
    commitButton->setObjectName(QStringLiteral("commitButton"));
    // The button sits 20 points under the 300-point box: 10 + 300 + 20 = 330.
    commitButton->setGeometry(10, 74 - kTopInset + 300 + 20, kW - 20, 44);
    VQFramedStyle::applyButton(commitButton);
    connect(commitButton, &QPushButton::clicked, this, [this] { tapCommitButton(); });

    auto &center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, platform::kKeyboardWillShowNotification, [this](const QVariantMap &info) {
        keyboardWillShow(info.value(platform::kKeyboardHeightKey).toInt());
    });
    center.addObserver(this, platform::kKeyboardWillHideNotification,
                       [this](const QVariantMap &) { keyboardWillHide(); });
    // keepHint runs after the placeholder and grey colour are set, so it finds the hint as the
    // current text and marks it as showing.
    VQFramedStyle::keepHint(feedBackTextView, kPlaceholder);
}

void VQFeedBackViewController::setTextColor(const QColor &color)
{
    VQFramedStyle::apply(feedBackTextView, VQFramedStyle::fieldBorder(), color);
}

void VQFeedBackViewController::moveTextView(const QRect &to)
{
    // Stopping the running move first lets a quick show-then-hide start the new move from wherever
    // the box is now.
    if (m_animation)
        m_animation->stop();
    const QRect from = feedBackTextView->geometry();
    m_animation = platform::animate(this, kAnimationMs, [this, from, to](qreal t) {
        // At t = 0.5, a height going from 300 to 200 becomes 300 + qRound(-50) = 250.
        auto lerp = [t](int a, int b) { return a + qRound((b - a) * t); };
        feedBackTextView->setGeometry(lerp(from.x(), to.x()), lerp(from.y(), to.y()),
                                      lerp(from.width(), to.width()), lerp(from.height(), to.height()));
    });
}

void VQFeedBackViewController::keyboardWillShow(int keyboardHeight)
{
    if (!isVisibleOnScreen())
        return; // another screen's field
    // The new height leaves 64 + 84 points beside the keyboard. With a 568-point window and a
    // 216-point keyboard, that gives 568 - 216 - 148 = 204.
    moveTextView(QRect(10, 74 - kTopInset, kW - 20, kH - keyboardHeight - 64 - 84));
}

void VQFeedBackViewController::keyboardWillHide()
{
    if (!isVisibleOnScreen())
        return;
    moveTextView(QRect(10, 74 - kTopInset, kW - 20, 300));
}

void VQFeedBackViewController::tapCancelResponder()
{
    platform::endEditing(this);
}

void VQFeedBackViewController::mousePressEvent(QMouseEvent *event)
{
    tapCancelResponder();
    VQBaseViewController::mousePressEvent(event);
}

void VQFeedBackViewController::tapCommitButton()
{
    const QString text = feedBackTextView->toPlainText();
    // Placeholder-only text counts as empty, because the box shows the placeholder whenever
    // nothing was typed.
    if (text.isEmpty() || text == kPlaceholder) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("请输入你的意见"));
        return;
    }
    if (text.length() > kMaxLength) { // UTF-16 code units
        zrAllTools::showTipTextOnWindow(QStringLiteral("反馈内容不能超过500字"));
        return;
    }
    auto *client = VQDownloadManager::sharedDownloadManager();
    // The delegate is set before sending, so the reply arrives at addFeedBackDelegate.
    client->setDelegate(this);
    client->addFeedBackWithContent(text); // as written, untrimmed
}

void VQFeedBackViewController::addFeedBackDelegate(const QJsonObject &reply)
{
    if (!reply::check(reply, this, false))
        return; // the text stays for another attempt
    zrAllTools::showTipTextOnWindow(QStringLiteral("意见反馈提交成功"));
    // The screen pops only while it is still on top, so a late reply cannot pop a screen the user
    // moved on to.
    if (auto *nav = navigationController(); nav && nav->topViewController() == this)
        nav->popViewController(true);
}
