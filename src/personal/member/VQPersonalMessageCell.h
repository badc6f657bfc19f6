#pragma once

#include <QFont>
#include <QFrame>
#include <QJsonObject>
#include <QLabel>
#include <QWidget>

// One message as a framed card: its publishing date and its text.
class VQPersonalMessageCell final : public QWidget
{
    Q_OBJECT
public:
    explicit VQPersonalMessageCell(QWidget *parent = nullptr);

    QFrame *tContentView = nullptr;
    QLabel *timeLabel = nullptr;
    QLabel *contentLabel = nullptr;
    QJsonObject dataDictionary;

    void initCell();

    // The message text as shown: text or number as sent, anything else empty.
    static QString contentText(const QJsonObject &message);
    // Height the text needs at the card's measuring width; row and card both use it.
    static int contentHeight(const QString &content);
    static QFont contentFont();

private:
    void awakeFromNib();
};
