#pragma once

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

// One ordered item: its name, its chosen variant and the quantity, either as a label
// (order detail, checkout) or as a stepper; the caller shows one of the two.
class VQMallOtherView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 120;

    // The dictionary is not read: callers set mdic and call addDataToView.
    explicit VQMallOtherView(const QRect &frame, const QJsonObject &dict = {}, QWidget *parent = nullptr);

    QJsonObject mdic;
    QWidget *lineView = nullptr;
    QLabel *totalLabel = nullptr;
    QPushButton *reduceButton = nullptr;
    QLineEdit *quantityTextView = nullptr;
    QPushButton *addButton = nullptr;

    // The quantity label and the separator, or the stepper.
    void showQuantityLabel(bool label);
    void addDataToView();

private:
    QLabel *mallNameLabel = nullptr;
    QLabel *specificationsLabel = nullptr;
    QLabel *quantityLabel = nullptr;
};
