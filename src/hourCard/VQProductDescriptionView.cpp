/*
 * Draws a laid-out description document and exposes its plain text as the accessible name.
 */
#include "VQProductDescriptionView.h"

#include "Accessible.h"
#include "ProductRecord.h"
#include "VQRichText.h"

#include <QPainter>

VQProductDescriptionView::VQProductDescriptionView(QWidget *parent)
    : QWidget(parent)
{
    // Mouse events pass through to the widgets beneath, such as the card.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    platform::setAccessibleRole(this, QAccessible::StaticText);
}

void VQProductDescriptionView::setServerHtml(const QString &html, int width)
{
    if (html.isEmpty())
        m_document.reset();
    else
        m_document = VQRichText::layout(html, ProductRecord::descriptionFont(), width);
    setAccessibleName(plainText());
    update();
}

QString VQProductDescriptionView::plainText() const
{
    return m_document ? m_document->toPlainText() : QString();
}

void VQProductDescriptionView::paintEvent(QPaintEvent *)
{
    if (!m_document)
        return;
    QPainter p(this);
    // The clip keeps text taller than the widget from drawing outside it.
    p.setClipRect(rect());
    m_document->drawContents(&p, QRectF(rect()));
}
