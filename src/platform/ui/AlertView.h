#pragma once

#include <QAccessible>
#include <QStringList>
#include <QWidget>
#include <functional>

class QColor;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace platform {

// A button of a question on an overlay: flat, 44 points high, 17-pixel text in the colour
// given, a hairline above it.
QPushButton *makeOverlayButton(const QString &title, QWidget *parent, const QColor &color, bool bold);

// What alerts and action sheets share: buttons answered by index on a dimmed overlay of the
// key window. Nothing waits for the answer: it arrives through clicked() (or the handler),
// and the overlay removes itself first.
class ChoiceOverlay : public QWidget, private QAccessible::ActivationObserver
{
    Q_OBJECT
public:
    ~ChoiceOverlay() override;

    void setHandler(std::function<void(int)> handler) { m_handler = std::move(handler); }
    void setTag(int tag) { m_tag = tag; }
    int tag() const { return m_tag; }
    int cancelButtonIndex() const { return m_cancelIndex; }
    int numberOfButtons() const { return int(m_buttons.size()); }
    QString buttonTitleAtIndex(int index) const;

    void show();               // on the key window
    void tapButton(int index); // what a tap on that button does

Q_SIGNALS:
    void clicked(int index);

protected:
    explicit ChoiceOverlay(QWidget *parent);
    // The button for the next index, named namePrefix + index; a tap on it answers that index.
    QPushButton *addButton(const QString &title, const QString &namePrefix, bool bold, bool destructive);
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

    QWidget *m_box;
    int m_cancelIndex = -1;
    bool m_announced = false; // an alert is read out as it shows; a sheet is where the tap was

private:
    void accessibilityActiveChanged(bool active) override;
    void giveReaderTheFocus();

    QList<QPushButton *> m_buttons;
    int m_tag = 0;
    std::function<void(int)> m_handler;
};

// A modal-looking but non-blocking question on the window, answered by button index.
class AlertView final : public ChoiceOverlay
{
    Q_OBJECT
public:
    // Button indexes: the cancel button (when given) is 0, the others follow in order.
    AlertView(const QString &title, const QString &message, const QString &cancelButtonTitle,
              const QStringList &otherButtonTitles, QWidget *parent = nullptr);

    QString title() const;
    QString message() const;

    static AlertView *current(); // the topmost alert on the key window

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QVBoxLayout *m_boxLayout;
    QLabel *m_title;
    QLabel *m_message;
};

// A list of choices that rises from the bottom of the window, answered by button index.
class ActionSheet final : public ChoiceOverlay
{
    Q_OBJECT
public:
    // Button indexes: destructive (when given) first, then the others, then cancel (when given).
    ActionSheet(const QString &title, const QString &cancelButtonTitle, const QString &destructiveButtonTitle,
                const QStringList &otherButtonTitles, QWidget *parent = nullptr);

    int destructiveButtonIndex() const { return m_destructiveIndex; }

    static ActionSheet *current();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int m_destructiveIndex = -1;
};

} // namespace platform
