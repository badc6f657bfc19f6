#include "TestEnv.h"

#include "Keyboard.h"
#include "Paths.h"
#include "PhoneStyle.h"
#include "SecureStore.h"
#include "Services.h"
#include "Tips.h"
#include "UserDefaults.h"
#include "VQBaseViewController.h"
#include "VQNavigationController.h"
#include "zrAllTools.h"
#include "zrPersonalInfomation.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QBuffer>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace vqtest {

TestEnv::TestEnv()
    : m_clock(new platform::ManualClock)
{
    platform::Clock::setInstance(m_clock);
    // Set before the reload below, so the defaults are read from the fresh folder.
    platform::Paths::setDataDir(m_dir.path());
    platform::UserDefaults::standard().reload();
    platform::SecureStore::instance().setServiceName({});
    // Every URL the code under test opens is reported as opened; the handler does nothing else.
    platform::UrlOpener::instance().setHandler([](const QUrl &) { return true; });
    zrAllTools::installTipPresenter();
    platform::installKeyboardNotifications();
    platform::installPhoneStyle(); // as the application's start does
    reset();
}

TestEnv::~TestEnv()
{
    // The window and the screens it holds go while the manual clock is still installed; only then
    // is the clock slot emptied.
    m_window.reset();
    platform::Clock::setInstance(nullptr);
}

void TestEnv::reset()
{
    zrPersonalInfomation::sharedPersonalInfomation()->reset();
    auto &defaults = platform::UserDefaults::standard();
    // Deleting the file before reload() leaves the defaults empty instead of holding what the last
    // test wrote.
    QFile::remove(defaults.filePath());
    defaults.reload();
    auto &store = platform::SecureStore::instance();
    for (const QString &key : {zrPersonalInfomation::kRememberedPasswordKey, QStringLiteral("paymentPartnerId"),
                               QStringLiteral("paymentSigningKey")})
        store.remove(key);
    platform::Analytics::instance().reset();
    platform::PushService::instance().reset();
    platform::MessagingApp::instance().reset();
    platform::UrlOpener::instance().reset();
    // A desktop's hardware keyboard unless a test puts an on-screen one in.
    platform::setOnScreenKeyboard(false);

    // The new window is built before the assignment destroys the last test's window with its
    // screens.
    m_window = std::make_unique<platform::Window>();
    m_window->makeKey();
    auto *root = new VQBaseViewController;
    root->setObjectName(QStringLiteral("testRoot"));
    m_window->setRootViewController(new VQNavigationController(root));
    m_window->show();
    QCoreApplication::processEvents();
}

void TestEnv::advance(int ms)
{
    m_clock->advance(ms);
    QCoreApplication::processEvents();
}

platform::NavigationController *TestEnv::nav() const
{
    // nullptr when the window's root is not a navigation controller, which root() allows for.
    return qobject_cast<platform::NavigationController *>(m_window->rootViewController());
}

platform::ViewController *TestEnv::root() const
{
    auto *n = nav();
    // The bottom screen of the stack, or nullptr with no navigation controller or an empty stack.
    return n && !n->viewControllers().isEmpty() ? n->viewControllers().constFirst() : nullptr;
}

void TestEnv::push(platform::ViewController *screen)
{
    nav()->pushViewController(screen, false);
    QCoreApplication::processEvents();
}

void TestEnv::setRoot(platform::ViewController *screen)
{
    m_window->setRootViewController(new VQNavigationController(screen));
    QCoreApplication::processEvents();
}

QString TestEnv::tipText() const
{
    platform::ProgressHUD *hud = zrAllTools::overlay();
    return hud && hud->isVisible() ? hud->labelText() : QString();
}

bool TestEnv::overlayVisible() const
{
    platform::ProgressHUD *hud = zrAllTools::overlay();
    return hud && hud->isVisible();
}

void flushDeletes()
{
    // processEvents() alone does not deliver deleteLater() requests posted at the current loop
    // level, so they are sent explicitly first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void logIn(const QString &phone, const QString &password)
{
    auto *s = zrPersonalInfomation::sharedPersonalInfomation();
    s->loginName = phone;
    s->password = password;
    s->accessToken = QStringLiteral("token-1");
    s->hostName = QStringLiteral("老王");
    s->email = QStringLiteral("wang@example.com");
    s->rememberMember();
}

QImage solidImage(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

QByteArray imageBytes(const QImage &image, const char *format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed save leaves the array empty; a quality of -1 keeps the writer's default.
    image.save(&buffer, format, quality);
    return bytes;
}

void tap(QWidget *widget)
{
    // A failed check marks the test failed and returns from tap() before any click is sent.
    QVERIFY2(widget, "nothing to tap");
    QVERIFY2(widget->isEnabled(), qPrintable(QStringLiteral("%1 is disabled").arg(widget->objectName())));
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    QCoreApplication::processEvents();
}

namespace {
void typeKeys(QWidget *input, const QString &text)
{
    // For example, "13800138000" is sent key by key; any character at U+0080 or above sends the
    // whole text as one commit.
    const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        QTest::keyClicks(input, text);
    } else {
        // Chinese text arrives the way an input method commits it.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(input, &commit);
    }
    QCoreApplication::processEvents();
}
} // namespace

void typeInto(QWidget *input, const QString &text)
{
    QVERIFY2(input, "nothing to type into");
    input->setFocus(Qt::OtherFocusReason);
    // Only these three editors are emptied first; any other widget gets the text on top of what it
    // holds.
    if (auto *le = qobject_cast<QLineEdit *>(input))
        le->clear();
    else if (auto *te = qobject_cast<QTextEdit *>(input))
        te->clear();
    else if (auto *pe = qobject_cast<QPlainTextEdit *>(input))
        pe->clear();
    typeKeys(input, text);
}

void tapAndType(QWidget *input, const QString &text)
{
    QVERIFY2(input, "nothing to type into");
    auto *area = qobject_cast<QAbstractScrollArea *>(input);
    // A text edit is a scroll area whose viewport takes the mouse, so the tap goes to the viewport
    // to give the editor focus.
    tap(area ? area->viewport() : input);
    QVERIFY2(input->hasFocus(), "the tap gave the field no keyboard");
    typeKeys(input, text);
}

} // namespace vqtest
