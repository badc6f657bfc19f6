/*
 * Declares the document-kind picker and the delegate that hears the chosen kind and the picker's
 * closing.
 */
#pragma once

#include "WeakDelegate.h"

#include <QPushButton>
#include <QWidget>

// Hears the chosen document kind and that the picker has closed.
class VQCertificatesPickerViewDelegate
{
public:
    virtual ~VQCertificatesPickerViewDelegate() = default;
    // Called only for a kind button, and before the picker closes.
    virtual void selectedPeopleCertificate(const QString &certificateType) { Q_UNUSED(certificateType); }
    // Called at most once per picker, after it closes in any way, including after a kind is
    // chosen.
    virtual void didSelectedKeyboardWillHide() {}
};

// Covers the screen with the four document kinds and a cancel button; any answer closes it.
class VQCertificatesPickerView final : public QWidget
{
    Q_OBJECT
public:
    explicit VQCertificatesPickerView(QWidget *parent = nullptr);

    QWidget *introduceView = nullptr;
    QPushButton *cancelButton = nullptr;

    void setDelegate(VQCertificatesPickerViewDelegate *delegate) { m_delegate.set(delegate); }
    void initView();

    void shenfenzhengClick() { choose(QStringLiteral("身份证")); }
    void huzhaoClick() { choose(QStringLiteral("护照")); }
    void gatxzClick() { choose(QStringLiteral("港澳通行证")); }
    void rutaizhengClick() { choose(QStringLiteral("入台证")); }
    // Cancel and hideKeyboard close the picker without reporting any kind.
    void cancelClick() { keyboardHide(); }
    void hideKeyboard() { keyboardHide(); }
    void keyboardHide();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void choose(const QString &certificateType);
    platform::WeakDelegate<VQCertificatesPickerViewDelegate> m_delegate;
    // Set by the first keyboardHide; any later call returns at once.
    bool m_closed = false;
};
