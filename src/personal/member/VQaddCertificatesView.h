#pragma once

#include "WeakDelegate.h"

#include <QPushButton>
#include <QWidget>

// Told when the member asks for another identity-document row.
class VQaddCertificatesViewDelegate
{
public:
    virtual ~VQaddCertificatesViewDelegate() = default;
    virtual void addCertificatesCell() {}
};

// Footer of the basic-information table with the add-document button.
class VQaddCertificatesView final : public QWidget
{
    Q_OBJECT
public:
    explicit VQaddCertificatesView(QWidget *parent = nullptr);

    QPushButton *addButton = nullptr;
    void setDelegate(VQaddCertificatesViewDelegate *delegate) { m_delegate.set(delegate); }
    void addCertificate();

private:
    platform::WeakDelegate<VQaddCertificatesViewDelegate> m_delegate;
};
