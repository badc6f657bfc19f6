/*
 * Builds one 90-point square shortcut: a 46-point picture button centred across the top (22 + 46 +
 * 22 = 90) and a centred 13-pixel caption below it. A click reaches the delegate as an index,
 * which is worked out from the tag the strip gave this view.
 */
#include "VQBuyOverBottomModeView.h"

#include "Window.h"

#include <QLabel>
#include <QPushButton>

VQBuyOverBottomModeView::VQBuyOverBottomModeView(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(kSide, kSide);
    button = new QPushButton(this);
    button->setObjectName(QStringLiteral("button"));
    button->setGeometry(22, 8, 46, 46);
    button->setIconSize(QSize(46, 46));
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    titleLabel = new QLabel(this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setGeometry(0, 60, kSide, 22);
    titleLabel->setAlignment(Qt::AlignCenter);
    QFont f = titleLabel->font();
    f.setPixelSize(13);
    titleLabel->setFont(f);
    connect(button, &QPushButton::clicked, this, &VQBuyOverBottomModeView::tapButton);
}

void VQBuyOverBottomModeView::setDelegate(VQBuyOverBottomModeViewDelegate *delegate)
{
    m_delegate.set(delegate);
}

VQBuyOverBottomModeViewDelegate *VQBuyOverBottomModeView::delegate() const
{
    return m_delegate.get();
}

void VQBuyOverBottomModeView::tapButton()
{
    // With tag 80089 the delegate hears index 3. If there is no delegate, or it is gone, the tap
    // is dropped.
    if (VQBuyOverBottomModeViewDelegate *d = delegate())
        d->didTapButtonWithIndex(platform::tagOf(this) - kBaseTag);
}
