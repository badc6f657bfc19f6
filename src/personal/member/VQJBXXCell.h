#pragma once

#include <QLabel>
#include <QWidget>

// A basic-information card of the my-aircraft detail screen; `type` (the row) picks its sample.
class VQJBXXCell final : public QWidget
{
    Q_OBJECT
public:
    explicit VQJBXXCell(QWidget *parent = nullptr);

    QWidget *introduceView = nullptr;
    QLabel *titleLabel = nullptr;
    QLabel *leftLabels[6] = {};  // left1Label ... left6Label
    QLabel *rightLabels[7] = {}; // right1Label ... right7Label
    QWidget *weiding[7] = {};    // weiding1 ... weiding7
    qint64 type = 0;

    void initCell();
};
