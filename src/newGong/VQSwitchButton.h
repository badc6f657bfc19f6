#pragma once

#include <QPushButton>

// An on/off switch as the phone draws it: a rounded track, purple when on, with a white knob
// on the side of its state. A tap toggles it.
class VQSwitchButton final : public QPushButton
{
    Q_OBJECT
public:
    explicit VQSwitchButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
