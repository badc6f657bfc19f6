#pragma once

#include <QWidget>

// A sample card of the my-aircraft detail screen; all its content is built in.
class VQZKJKCell final : public QWidget
{
    Q_OBJECT
public:
    explicit VQZKJKCell(QWidget *parent = nullptr);

    QWidget *introduceView = nullptr;
};
