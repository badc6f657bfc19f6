#pragma once

#include <QWidget>

// A sample card of the my-aircraft detail screen; all its content is built in.
class VQJGPQDCell final : public QWidget
{
    Q_OBJECT
public:
    explicit VQJGPQDCell(QWidget *parent = nullptr);

    QWidget *introduceView = nullptr;
};
