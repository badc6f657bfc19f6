#include "VQFormRows.h"

#include "Images.h"
#include "Palette.h"
#include "TouchScrolling.h"
#include "VQBaseViewController.h"
#include "VQLegCardViews.h"
#include "VQLoginKit.h"
#include "Window.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

namespace VQFormRows {

namespace {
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
    area->setWidgetResizable(false);
    platform::applyTouchScrolling(area);
    platform::setPaletteColor(area->viewport(), QPalette::Window, VQBaseViewController::backgroundColor());
    *content = new QWidget;
    (*content)->setObjectName(QString::fromLatin1(contentName));
    platform::fillBackground(*content, VQBaseViewController::backgroundColor());
    (*content)->installEventFilter(screen);
    return area;
}

} // namespace VQFormRows
