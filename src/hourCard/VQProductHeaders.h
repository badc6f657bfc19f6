#pragma once

#include <QJsonObject>
#include <functional>

class QWidget;

// The product card shown above a purchase enquiry and an enquiry order's detail, by
// consulationType (0 hour card, 1 aircraft for sale, 2 time sharing): the product's own list
// card with its buy button hidden. Each product library registers its card at start-up (the
// aircraft card comes with the trading screens), so the enquiry screens need not link them.
class VQProductHeaders final
{
public:
    VQProductHeaders() = delete;

    struct Header
    {
        // The height the card needs for the record at the screen's width.
        std::function<int(const QJsonObject &record)> height;
        // The card, filled, framed (0, 0, width, height) in parent, its buy button hidden.
        std::function<QWidget *(const QJsonObject &record, int height, QWidget *parent)> create;
    };

    static void registerHeader(int consulationType, Header header);
    static bool has(int consulationType);
    // 0 and nullptr when nothing is registered for the type.
    static int height(int consulationType, const QJsonObject &record);
    static QWidget *create(int consulationType, const QJsonObject &record, int height, QWidget *parent);
    static void clear();
};
