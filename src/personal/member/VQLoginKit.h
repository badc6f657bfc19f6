#pragma once

#include <QColor>
#include <QPointer>
#include <QString>

class QLineEdit;
class QObject;
class QPushButton;
class QWidget;
class VQDownloadManager;
class VQDownloadManagerDelegate;

namespace platform {
class Timer;
}

// What the login, registration and gate code share: the shared client under the reply
// routing rule, the framed look of their forms and the panel that moves with the keyboard.
class VQLoginKit final
{
public:
    VQLoginKit() = delete;

    // The shared client with the receiver made its delegate, immediately before a request.
    static VQDownloadManager *client(VQDownloadManagerDelegate *receiver);
    // Clears the shared client's delegate when it is still the receiver (destructors).
    static void releaseClient(VQDownloadManagerDelegate *receiver);

    // The height of a screen under the status and navigation bars.
    static int contentHeight();

    static QColor linkColor() { return QColor(31, 99, 225); }
    // A flat text button with its whole title underlined.
    static QPushButton *linkButton(const QString &title, const QColor &color, QWidget *parent);
    // A box with corners of radius 5 and a hairline border.
    static void frameBox(QWidget *box, const QColor &border);
    // A field that draws no frame of its own inside a framed box.
    static void plainField(QLineEdit *field);

    // Moves a form panel up while the keyboard is shown and back when it hides.
    static void slidePanel(QWidget *panel, bool keyboardShown, QPointer<platform::Timer> &animation);
};
