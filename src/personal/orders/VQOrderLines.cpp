#include "VQOrderLines.h"

#include "JsonText.h"

namespace VQOrderLines {

QLabel *make(QWidget *parent, const char *objectName)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(objectName));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setPixelSize(14);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color:rgb(51,51,51);"));
    return l;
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
