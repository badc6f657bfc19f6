/*
 * A 60-high footer with one full-row button. A click calls addCertificate, which asks the delegate
 * for another document row if the delegate still exists, then logs.
 */
#include "VQaddCertificatesView.h"

#include "Log.h"

VQaddCertificatesView::VQaddCertificatesView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQaddCertificatesView"));
    setFixedHeight(60);
    addButton = new QPushButton(QStringLiteral("+ 添加证件"), this);
    addButton->setObjectName(QStringLiteral("addCertificateButton"));
    addButton->setGeometry(0, 10, 355, 40);
    addButton->setStyleSheet(QStringLiteral("QPushButton{color:rgb(129,58,145);background:white;"
                                            "border:0.5px solid rgb(202,201,204);border-radius:5px;}"));
    connect(addButton, &QPushButton::clicked, this, [this] { addCertificate(); });
}

// With no delegate set, or with the delegate object already gone, the tap only logs.
void VQaddCertificatesView::addCertificate()
{
    if (auto *d = m_delegate.get())
        d->addCertificatesCell();
    qCDebug(lcUi) << "add certificate row";
}
