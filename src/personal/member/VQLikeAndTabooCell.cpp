#include "VQLikeAndTabooCell.h"

#include "Palette.h"

#include <QEvent>

VQLikeAndTabooCell::VQLikeAndTabooCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQLikeAndTabooCell"));
    platform::fillBackground(this, Qt::white);

    lATLab = new QLabel(this);
    lATLab->setObjectName(QStringLiteral("lATLab"));
    lATLab->setTextFormat(Qt::PlainText);
    lATLab->setGeometry(15, 10, 110, 30);
    QFont f = lATLab->font();
    f.setPixelSize(14);
    lATLab->setFont(f);

    likeTextField = new QLineEdit(this);
    likeTextField->setObjectName(QStringLiteral("likeTextField"));
    likeTextField->setGeometry(125, 10, 235, 30);
    likeTextField->setFont(f);
    likeTextField->setPlaceholderText(QStringLiteral("请填写"));
    likeTextField->setFrame(false);
    // Editing ends when the field loses focus, changed or not (editingFinished skips unchanged text).
    likeTextField->installEventFilter(this);
}

VQLikeAndTabooCell::~VQLikeAndTabooCell()
{
    // The field loses focus while it is destroyed; this cell must not hear that half-gone.
    likeTextField->removeEventFilter(this);
}

bool VQLikeAndTabooCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == likeTextField && event->type() == QEvent::FocusOut)
        textFieldDidEndEditing();
    return QWidget::eventFilter(watched, event);
}

void VQLikeAndTabooCell::textFieldDidEndEditing()
{
    if (auto *d = m_delegate.get())
        d->selectLikeAndTabooWillShowWith(indexPath, likeTextField->text());
}
