#pragma once

#include "Accessible.h"
#include "Keyboard.h"

#include <QColor>
#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

// The framed look of the member screens' inputs and buttons: corners of radius 5 and a
// hairline border (0.5 points on the phone, one pixel here).
class VQFramedStyle final
{
public:
    VQFramedStyle() = delete;

    static QColor fieldBorder() { return QColor(201, 202, 203); }
    static QColor brand() { return QColor(120, 47, 151); }

    static void apply(QWidget *view, const QColor &border, const QColor &text = Qt::black)
    {
        if (!view)
            return;
        const QString cls = QString::fromLatin1(view->metaObject()->className());
        view->setStyleSheet(
            QStringLiteral("%1{border:1px solid %2;border-radius:5px;background:white;color:%3;padding:0 4px;}"
                           "%1:disabled{color:rgb(160,160,160);}")
                .arg(cls, border.name(), text.name()));
    }
    static void applyField(QWidget *view) { apply(view, fieldBorder()); }
    static void applyButton(QWidget *view) { apply(view, brand(), brand()); }

    // A box whose hint is its own grey text: the hint goes when typing begins (with or without
    // an on-screen keyboard, or it would be sent in front of what was typed) and comes back
    // when editing ends with the box empty. A screen reader hears the hint as the box's name,
    // never as typed text.
    static void keepHint(QPlainTextEdit *box, const QString &hint)
    {
        if (box->accessibleName().isEmpty())
            box->setAccessibleName(hint); // no label beside it: a screen reader names it by its hint
        platform::setHintShowing(box, hint, box->toPlainText() == hint);
        platform::observeEditing(box, [box, hint](bool editing) {
            if (editing && box->toPlainText() == hint) {
                box->clear();
                apply(box, fieldBorder(), Qt::black);
                platform::setHintShowing(box, hint, false);
            } else if (!editing && box->toPlainText().isEmpty()) {
                platform::setHintShowing(box, hint, true);
                box->setPlainText(hint);
                apply(box, fieldBorder(), Qt::gray);
            }
        });
    }
};
