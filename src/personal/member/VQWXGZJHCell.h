#pragma once

#include <QWidget>

// A sample card of the my-aircraft detail screen; all its content is built in.
class VQWXGZJHCell final : public QWidget
{
    Q_OBJECT
public:
    explicit VQWXGZJHCell(QWidget *parent = nullptr);

    QWidget *introduceView = nullptr;
};
