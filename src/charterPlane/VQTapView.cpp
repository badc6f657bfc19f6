#include "VQTapView.h"

#include "Accessible.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTextDocument>

VQTapView::VQTapView(QWidget *parent, Kind kind)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground, true);
    if (kind == Background) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    setCursor(Qt::PointingHandCursor);
    platform::setAccessibleRole(this, QAccessible::Button);
}

QString VQTapView::accessibleText() const
{
    QStringList shown;
    for (const QLabel *label : findChildren<QLabel *>()) {
        if (!label->isVisibleTo(this))
            continue;
        const bool rich = label->textFormat() == Qt::RichText
                          || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        shown.append(rich ? platform::plainText(label->text()) : label->text());
    }
    return platform::spokenText(shown);
}

void VQTapView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void VQTapView::mouseReleaseEvent(QMouseEvent *event)
{
    if (rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

void VQTapView::paintEvent(QPaintEvent *)
{
    // Lets a style sheet draw the frame and background.
    QStyleOption opt;
    opt.initFrom(this);
    QPainter p(this);
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
}

VQTapField::VQTapField(QWidget *parent)
    : QLineEdit(parent)
{
    platform::readAsChooser(this);
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void VQTapField::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void VQTapField::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    // A centred line edit hides its hint while it has the focus, for the caret; this field takes
    // no typing, so the keyboard's focus leaves it as it shows without (the hint drawn where and
    // as QLineEdit draws it).
    if (!hasFocus() || !text().isEmpty() || placeholderText().isEmpty() || !(alignment() & Qt::AlignHCenter))
        return;
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    QPainter p(this);
    p.setClipRect(r);
    const QFontMetrics fm = fontMetrics();
    const int h = qMax(fm.boundingRect(placeholderText()).height(), fm.height());
    constexpr int kMargin = 2; // QLineEdit's own, left and right of its text
    const QRect line(r.x() + kMargin, r.y() + (r.height() - h + 1) / 2, r.width() - 2 * kMargin, h);
    p.setPen(palette().placeholderText().color());
    p.drawText(line, QStyle::visualAlignment(layoutDirection(), alignment()),
               fm.elidedText(placeholderText(), Qt::ElideRight, line.width()));
}

void VQTapField::mouseReleaseEvent(QMouseEvent *event)
{
    if (rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

