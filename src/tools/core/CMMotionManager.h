#pragma once

#include <QString>

// The fields of a payment order. (The name is the application's own, not a platform class.)
struct CMMotionManager
{
    float price = 0;
    QString subject;
    QString body;
    QString orderId;
};
