#pragma once

#include "TableView.h"
#include "WeakDelegate.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

class VQCredentialsCell;

// Hears what happens in one identity-document row.
class VQCredentialsCellDelegate
{
public:
    virtual ~VQCredentialsCellDelegate() = default;
    virtual void keyboardWillShowWith(const platform::IndexPath &indexPath) { Q_UNUSED(indexPath); }
    virtual void selectCredentialType(const platform::IndexPath &indexPath, VQCredentialsCell *cell)
    {
        Q_UNUSED(indexPath);
        Q_UNUSED(cell);
    }
    virtual void subtractCredentialsCellWithIndexPath(const platform::IndexPath &indexPath) { Q_UNUSED(indexPath); }
    virtual void selectCredentialNum(const platform::IndexPath &indexPath, const QString &certificateNumStr)
    {
        Q_UNUSED(indexPath);
        Q_UNUSED(certificateNumStr);
    }
};

// One identity document of a passenger: its kind (chosen on a picker, never typed) and number.
class VQCredentialsCell final : public QWidget
{
    Q_OBJECT
public:
    explicit VQCredentialsCell(QWidget *parent = nullptr);
    ~VQCredentialsCell() override;

    QWidget *introduceView = nullptr;
    QLineEdit *documentType = nullptr;
    QLineEdit *certificateNum = nullptr;
    QPushButton *deleteImageView = nullptr; // the delete control with its picture
    platform::IndexPath indexPath;

    void setDelegate(VQCredentialsCellDelegate *delegate) { m_delegate.set(delegate); }
    void deleteCell();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    platform::WeakDelegate<VQCredentialsCellDelegate> m_delegate;
};
