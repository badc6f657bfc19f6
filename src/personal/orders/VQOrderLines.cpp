/*
 * Builds the white card and the plain-text order lines for the enquiry and management details,
 * fills the contact lines from a record and stacks the visible lines by their wrapped height. A
 * screen makes the card and labels with panel and make, moves its own number and state labels on
 * with adopt, calls fill once the record is read, then calls stack to place the lines and learn
 * how tall the card must be.
 */
#include "VQOrderLines.h"

#include "JsonText.h"

namespace VQOrderLines {

QLabel *make(QWidget *parent, const char *objectName)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(objectName));
    // Plain text shows any markup in a record's field as written instead of rendering it.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setPixelSize(14);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color:rgb(51,51,51);"));
    return l;
}

QWidget *panel(QWidget *parent, const char *objectName)
{
    auto *card = new QWidget(parent);
    card->setObjectName(QString::fromLatin1(objectName));
    card->setAttribute(Qt::WA_StyledBackground, true);
    // The selector names the card by its object name, so the border and radius stay off the labels
    // inside it.
    card->setStyleSheet(QStringLiteral("#%1{background:white;border:1px solid rgb(201,202,203);border-radius:5px;}")
                            .arg(card->objectName()));
    return card;
}

void adopt(QWidget *panel, QLabel *orderNum, QLabel *state)
{
    for (QLabel *l : {orderNum, state}) {
        l->setParent(panel);
        l->setWordWrap(true);
        QFont f = l->font();
        f.setPixelSize(14);
        l->setFont(f);
    }
}

void fill(const ContactLines &lines, const QJsonObject &record)
{
    lines.custName->setText(QStringLiteral("客户名称：") + text(record, "custName"));
    lines.contactPeople->setText(QStringLiteral("联系人：") + text(record, "contactName"));
    lines.contactPhone->setText(QStringLiteral("联系手机：") + text(record, "contactCellPhone"));
    lines.email->setText(QStringLiteral("邮箱：") + text(record, "email"));
    lines.orderDate->setText(QStringLiteral("提交时间：") + text(record, "orderDate"));
    // When the record has no string code, the number line keeps whatever text it already had.
    const QJsonValue code = record.value(QStringLiteral("channelOrderCode"));
    if (code.isString())
        lines.orderNum->setText(QStringLiteral("订单编号：%1").arg(shownText(code.toString())));
}

int stack(const QList<QLabel *> &labels, int x, int top, int width)
{
    int y = top;
    for (QLabel *l : labels) {
        if (l->isHidden())
            continue;
        const int h = std::max(24, l->heightForWidth(width) + 4);
        l->setGeometry(x, y, width, h);
        y += h;
    }
    return y;
}

QString text(const QJsonObject &record, const char *key)
{
    const QJsonValue v = record.value(QLatin1String(key));
    if (v.isArray() || v.isObject())
        return {};
    return displayText(v);
}

} // namespace VQOrderLines
