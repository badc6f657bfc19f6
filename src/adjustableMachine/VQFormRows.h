#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QScrollArea;
class QWidget;

// The rows of the contact forms (special-price leg, hosting and purchase enquiries): a 20-point
// picture at the left and a frameless field beside it, alone or in a framed box of their own.
namespace VQFormRows {

// The row's picture at (10, y).
QLabel *rowIcon(QWidget *parent, const QString &objectName, const char *picture, int y);
// The row's field at (40, y), width wide and 40 tall.
QLineEdit *rowField(QWidget *parent, const char *objectName, const QString &placeholder, int y, int width);
// A framed box the form's width at (10, y), 44 tall, holding one row; the box's picture is
// named after the box. The field is handed back through field.
QWidget *fieldBox(QWidget *parent, const char *boxName, const char *fieldName, const char *icon,
                  const QString &placeholder, int y, QLineEdit **field);

// The scrolling page of a form on the screen's background: a touch-scrolled area
// ("superScrollView") and the content it scrolls, handed back through content. The screen
// watches the content's events (a tap beside the fields closes the keyboard); the caller sets
// the content on the area once it is laid out.
QScrollArea *page(QWidget *screen, const char *contentName, QWidget **content);

} // namespace VQFormRows
