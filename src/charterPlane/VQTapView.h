#pragma once

#include <QLineEdit>
#include <QWidget>

// An area of a row that reacts to a tap (a view with a tap recogniser on the phone).
class VQTapView : public QWidget
{
    Q_OBJECT
public:
    explicit VQTapView(QWidget *parent = nullptr);

Q_SIGNALS:
    void tapped();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

// A field that opens a chooser when tapped and never takes the keyboard itself.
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
};

