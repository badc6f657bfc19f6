#pragma once

#include <QPixmap>
#include <QPointer>
#include <QStringList>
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

    // A tip box may take the window's width but this much on each side.
    static constexpr int kSideMargin = 30;
    static constexpr int kBoxPadding = 16;
    // The lines a tip shows in, as a phone's toast breaks them: one line when the text fits
    // maxWidth, else the fewest lines that fit, as even in length as the text allows.
    static QStringList toastLines(const QString &text, const QFont &font, int maxWidth);
    int maximumLabelWidth() const;
    QWidget *box() const { return m_box; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static QStringList breakToastLines(const QString &text, const QFont &font, int maxWidth);
    void relayout();
    Mode m_mode = SpinnerAndLabel;
    bool m_laidOut = false;
    QWidget *m_box;
    QWidget *m_spinner;
    QLabel *m_label;
    QString m_text;
    QPointer<Timer> m_hideTimer;
    QPixmap m_boxDrawn; // the box's shape, as last drawn
};

} // namespace platform
