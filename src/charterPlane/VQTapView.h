#pragma once

#include <QLineEdit>
#include <QWidget>

// An area of a row that reacts to a tap (a view with a tap recogniser on the phone). A control
// reads as a button named by the texts it shows; a background whose tap only ends the editing
// reads as what it holds and keeps the arrow cursor.
class VQTapView : public QWidget
{
    Q_OBJECT
public:
    enum Kind { Control, Background };
    explicit VQTapView(QWidget *parent = nullptr, Kind kind = Control);

    // The texts of the labels it shows, in the order they were made: its name while it has no
    // other.
    Q_INVOKABLE QString accessibleText() const;

Q_SIGNALS:
    void tapped();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

// A field that opens a chooser when tapped and never takes the keyboard itself; it reads as a
// combo box.
class VQTapField final : public QLineEdit
{
    Q_OBJECT
public:
    explicit VQTapField(QWidget *parent = nullptr);

Q_SIGNALS:
    void tapped();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

