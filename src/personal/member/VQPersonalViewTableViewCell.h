#pragma once

#include <QLabel>
#include <QWidget>

// One row of the member centre's menu: icon, title, detail and the unread-message dot.
class VQPersonalViewTableViewCell final : public QWidget
{
    Q_OBJECT
public:
    explicit VQPersonalViewTableViewCell(QWidget *parent = nullptr);

    QWidget *dividingLineView = nullptr;
    QLabel *tLabel = nullptr;
    QLabel *cellDetailLabel = nullptr;
    QLabel *tImageView = nullptr;
    QLabel *redFlagImageView = nullptr;

    // A row opens its screen: a button named by its title, its count and, while the dot
    // shows, the new message.
    Q_INVOKABLE QString accessibleText() const;
};
