#pragma once

#include <QLabel>
#include <QWidget>

// One change of the member's points: description, date and amount on a framed card.
class VQIntegralCell final : public QWidget
{
    Q_OBJECT
public:
    explicit VQIntegralCell(QWidget *parent = nullptr);

    QLabel *tNameLabel = nullptr;
    QLabel *tTimeLabel = nullptr;
    QLabel *tIntegralLabel = nullptr;
    QWidget *backView = nullptr;
};
