#pragma once

#include <QWidget>

// One sample certificate line of a passenger card: kind and number.
class VQcredentialsView final : public QWidget
{
    Q_OBJECT
public:
    explicit VQcredentialsView(const QRect &frame, QWidget *parent = nullptr);
};
