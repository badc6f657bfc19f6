#pragma once

#include <QLabel>
#include <QWidget>

// A sample passenger card, grown to hold num certificate lines.
class VQPersonalOpportunityCell final : public QWidget
{
    Q_OBJECT
public:
    explicit VQPersonalOpportunityCell(QWidget *parent = nullptr);

    QWidget *introduceView = nullptr;
    QWidget *lineLabel = nullptr;
    QLabel *credeNumLab = nullptr;
    int num = 0;

    void initCell();
};
