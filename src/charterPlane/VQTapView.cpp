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

void VQTapField::mouseReleaseEvent(QMouseEvent *event)
{
    if (rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

