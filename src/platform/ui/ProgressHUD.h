#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

namespace platform {

class Timer;

// The progress indicator overlay: a dark box in the middle of the window with an
// optional spinner above its label. It lets touches through to the screen below.
class ProgressHUD final : public QWidget
{
    Q_OBJECT
public:
    enum Mode { SpinnerAndLabel, LabelOnly };

    explicit ProgressHUD(QWidget *parent = nullptr);

    void setMode(Mode mode);
    Mode mode() const { return m_mode; }
    void setLabelText(const QString &text);
    QString labelText() const;
    void showAnimated();
    void hideAnimated();
    // Hides after ms on the platform clock; a later call or cancelPendingHide() replaces it.
    void hideAfter(int ms);
    void cancelPendingHide();
    bool isSpinnerVisible() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void relayout();
    Mode m_mode = SpinnerAndLabel;
    QWidget *m_box;
    QWidget *m_spinner;
    QLabel *m_label;
    QPointer<Timer> m_hideTimer;
};

} // namespace platform
