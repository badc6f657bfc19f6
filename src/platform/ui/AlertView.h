#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace platform {

// A modal-looking but non-blocking question on the window, answered by button index.
// Nothing waits for it: the answer arrives through clicked() (or the handler) and the
// alert removes itself first.
class AlertView final : public QWidget
{
    Q_OBJECT
public:
    // Button indexes: the cancel button (when given) is 0, the others follow in order.
    AlertView(const QString &title, const QString &message, const QString &cancelButtonTitle,
              const QStringList &otherButtonTitles, QWidget *parent = nullptr);

    void setHandler(std::function<void(int)> handler) { m_handler = std::move(handler); }
    void setTag(int tag) { m_tag = tag; }
    int tag() const { return m_tag; }
    int cancelButtonIndex() const { return m_cancelIndex; }
    int numberOfButtons() const { return int(m_buttons.size()); }
    QString buttonTitleAtIndex(int index) const;
    QString title() const;
    QString message() const;
    // A text field under the message (plain-text input style).
    QLineEdit *addTextField(const QString &placeholder = {});
    QLineEdit *textField() const { return m_textField; }

    void show();                  // on the key window
    void tapButton(int index);    // what a tap on that button does
    static AlertView *current();  // the topmost alert on the key window

Q_SIGNALS:
    void clicked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_box;
    QVBoxLayout *m_boxLayout;
    QLabel *m_title;
    QLabel *m_message;
    QLineEdit *m_textField = nullptr;
    QList<QPushButton *> m_buttons;
    int m_cancelIndex = -1;
    int m_tag = 0;
    std::function<void(int)> m_handler;
};

// A list of choices that rises from the bottom of the window, answered by button index.
class ActionSheet final : public QWidget
{
    Q_OBJECT
public:
    // Button indexes: destructive (when given) first, then the others, then cancel (when given).
    ActionSheet(const QString &title, const QString &cancelButtonTitle, const QString &destructiveButtonTitle,
                const QStringList &otherButtonTitles, QWidget *parent = nullptr);

    void setHandler(std::function<void(int)> handler) { m_handler = std::move(handler); }
    void setTag(int tag) { m_tag = tag; }
    int tag() const { return m_tag; }
    int cancelButtonIndex() const { return m_cancelIndex; }
    int destructiveButtonIndex() const { return m_destructiveIndex; }
    int numberOfButtons() const { return int(m_buttons.size()); }
    QString buttonTitleAtIndex(int index) const;

    void show();
    void tapButton(int index);
    static ActionSheet *current();

Q_SIGNALS:
    void clicked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_box;
    QList<QPushButton *> m_buttons;
    int m_cancelIndex = -1;
    int m_destructiveIndex = -1;
    int m_tag = 0;
    std::function<void(int)> m_handler;
};

} // namespace platform
