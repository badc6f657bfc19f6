#pragma once

#include "WeakDelegate.h"

#include <QLineEdit>
#include <QWidget>

// Hears the passenger's name, phone and third field once their editing has ended.
class VQBasicInformationCellDelegate
{
public:
    virtual ~VQBasicInformationCellDelegate() = default;
    virtual void selectWithContactPeopleStr(const QString &text) { Q_UNUSED(text); }
    virtual void selectWithContactPhoneStr(const QString &text) { Q_UNUSED(text); }
    virtual void selectWithContactNumStr(const QString &text) { Q_UNUSED(text); }
};

// First row of the passenger's basic information: name, phone and a third field.
class VQBasicInformationCell final : public QWidget
{
    Q_OBJECT
public:
    explicit VQBasicInformationCell(QWidget *parent = nullptr);
    ~VQBasicInformationCell() override;

    QWidget *introduceView = nullptr;
    QLineEdit *contactPeopleTextField = nullptr;
    QLineEdit *contactPhoneTextField = nullptr;
    QLineEdit *contactNumTextField = nullptr;

    void setDelegate(VQBasicInformationCellDelegate *delegate) { m_delegate.set(delegate); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    platform::WeakDelegate<VQBasicInformationCellDelegate> m_delegate;
};
