/*
 * Builds the rows and the scrolling page shared by the contact forms. rowIcon and rowField place a
 * row's picture and field, and fieldBox frames one such pair in a box of its own. page makes the
 * touch-scrolled area and its content widget, and has the screen filter the content's events. A
 * filter on the area's viewport turns a press outside the content into a press on the content, so
 * the screen's filter sees taps below a short form too.
 */
#include "VQFormRows.h"

#include "Images.h"
#include "Palette.h"
#include "TouchScrolling.h"
#include "VQBaseViewController.h"
#include "VQLegCardViews.h"
#include "VQLoginKit.h"
#include "Window.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

namespace VQFormRows {

namespace {

// A tap on the area below a short form is a tap on the form's background: the content is told
// of it, so that the screen watching the content ends the editing there too.
class TapsBelowContent final : public QObject
{
public:
    TapsBelowContent(QWidget *viewport, QWidget *content)
        : QObject(content)
        , m_content(content)
    {
        viewport->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The flag stops a loop: if the content ignores the forwarded press, Qt passes it up to
        // the viewport, and it must not be caught and forwarded again.
        if (event->type() == QEvent::MouseButtonPress && !m_forwarding) {
            auto *press = static_cast<QMouseEvent *>(event);
            auto *viewport = static_cast<QWidget *>(watched);
            const QPoint at = press->position().toPoint();
            // The content's geometry is in viewport coordinates. For example, with content 600
            // tall in an 800-tall viewport, a press at y 700 is forwarded and mapped into the
            // content's own coordinates.
            if (!m_content->geometry().contains(at)) {
                QMouseEvent onContent(QEvent::MouseButtonPress, m_content->mapFrom(viewport, press->position()),
                                      press->scenePosition(), press->globalPosition(), press->button(),
                                      press->buttons(), press->modifiers());
                onContent.setTimestamp(press->timestamp());
                m_forwarding = true;
                QCoreApplication::sendEvent(m_content, &onContent);
                m_forwarding = false;
                return true; // handed on from the content as any press on it would be
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_content;
    bool m_forwarding = false;
};
constexpr int kBoxWidth = platform::Window::kWidth - 20;
}

QLabel *rowIcon(QWidget *parent, const QString &objectName, const char *picture, int y)
{
    auto *icon = new QLabel(parent);
    icon->setObjectName(objectName);
    icon->setGeometry(10, y, 20, 20);
    icon->setPixmap(platform::imageNamed(QString::fromLatin1(picture), QSize(20, 20))
                        .scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return icon;
}

QLineEdit *rowField(QWidget *parent, const char *objectName, const QString &placeholder, int y, int width)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(objectName));
    field->setGeometry(40, y, width, 40);
    field->setPlaceholderText(placeholder);
    VQLoginKit::plainField(field);
    return field;
}

QWidget *fieldBox(QWidget *parent, const char *boxName, const char *fieldName, const char *icon,
                  const QString &placeholder, int y, QLineEdit **field)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QString::fromLatin1(boxName));
    // The box is the form's width, the window less 20, and starts 10 points in.
    box->setGeometry(10, y, kBoxWidth, 44);
    VQLegCardViews::frame(box, VQLegCardViews::cardBorder());
    rowIcon(box, QString::fromLatin1(boxName) + QStringLiteral("Icon"), icon, 12);
    *field = rowField(box, fieldName, placeholder, 2, kBoxWidth - 50);
    return box;
}

QScrollArea *page(QWidget *screen, const char *contentName, QWidget **content)
{
    auto *area = new QScrollArea(screen);
    area->setObjectName(QStringLiteral("superScrollView"));
    area->setFrameShape(QFrame::NoFrame);
    // The content keeps the size the caller gives it instead of following the viewport.
    area->setWidgetResizable(false);
    platform::applyTouchScrolling(area);
    platform::setPaletteColor(area->viewport(), QPalette::Window, VQBaseViewController::backgroundColor());
    *content = new QWidget;
    (*content)->setObjectName(QString::fromLatin1(contentName));
    platform::fillBackground(*content, VQBaseViewController::backgroundColor());
    (*content)->installEventFilter(screen);
    // The filter is a child of the content, so it is destroyed along with it.
    new TapsBelowContent(area->viewport(), *content);
    return area;
}

} // namespace VQFormRows
