#pragma once

#include "WeakDelegate.h"

#include <QWidget>

class QLabel;
class QPushButton;

// Told which shortcut of the after-order strip was tapped.
class VQBuyOverBottomModeViewDelegate
{
public:
    virtual ~VQBuyOverBottomModeViewDelegate() = default;
    virtual void didTapButtonWithIndex(int index) { Q_UNUSED(index); }
};

// One shortcut of the after-order strip: a picture button and its caption. Its tag is
// kBaseTag plus its index.
class VQBuyOverBottomModeView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kBaseTag = 80086;
    static constexpr int kSide = 90;

    explicit VQBuyOverBottomModeView(QWidget *parent = nullptr);

    QPushButton *button = nullptr;
    QLabel *titleLabel = nullptr;

    // Non-owning; the delegate must be a QObject and reads as nullptr once it is gone.
    void setDelegate(VQBuyOverBottomModeViewDelegate *delegate);
    VQBuyOverBottomModeViewDelegate *delegate() const;

    void tapButton();

private:
    platform::WeakDelegate<VQBuyOverBottomModeViewDelegate> m_delegate;
};
