/*
 * Builds the framed message card and sizes it to the message text. contentText picks the text and
 * contentHeight measures it with the shared content font. initCell fills the labels from
 * dataDictionary through the same two helpers, so the card height agrees with the row height the
 * list derives from them. The constructor sets the card's base geometry, and initCell restores it
 * when a message has no content.
 */
#include "VQPersonalMessageCell.h"

#include "JsonText.h"
#include "VQFramedStyle.h"
#include "Window.h"

#include <QFontMetrics>

namespace {
constexpr int kW = platform::Window::kWidth;
constexpr qsizetype kMessageTextLimit = 2000;

QString fieldText(const QJsonValue &v)
{
    // Strings, numbers and booleans go through labelText; null, arrays and objects show as empty.
    return v.isString() || v.isDouble() || v.isBool() ? labelText(v) : QString();
}
} // namespace

VQPersonalMessageCell::VQPersonalMessageCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQPersonalMessageCell"));
    tContentView = new QFrame(this);
    tContentView->setObjectName(QStringLiteral("tContentView"));
    tContentView->setGeometry(10, 5, kW - 20, 50);

    timeLabel = new QLabel(tContentView);
    timeLabel->setObjectName(QStringLiteral("timeLabel"));
    timeLabel->setTextFormat(Qt::PlainText);
    timeLabel->setGeometry(5, 4, kW - 40, 20);
    timeLabel->setStyleSheet(QStringLiteral("color:rgb(142,142,147);font-size:12px;border:none;background:transparent;"));

    contentLabel = new QLabel(tContentView);
    contentLabel->setObjectName(QStringLiteral("contentLabel"));
    contentLabel->setTextFormat(Qt::PlainText);
    contentLabel->setWordWrap(true);
    contentLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    contentLabel->setGeometry(5, 28, kW - 30, 17);
    contentLabel->setFont(contentFont());
    contentLabel->setStyleSheet(QStringLiteral("color:rgb(51,51,51);border:none;background:transparent;"));
    // Applies the frame's border, rounded corners and white fill once the card frame exists.
    awakeFromNib();
}

void VQPersonalMessageCell::awakeFromNib()
{
    tContentView->setStyleSheet(QStringLiteral("QFrame#tContentView{border:1px solid rgb(201,202,203);"
                                               "border-radius:5px;background:white;}"));
}

QFont VQPersonalMessageCell::contentFont()
{
    QFont f;
    f.setPixelSize(14);
    return f;
}

QString VQPersonalMessageCell::contentText(const QJsonObject &message)
{
    // A message body runs over several lines: a larger cut than a one-line label's.
    const QJsonValue v = message.value(QStringLiteral("content"));
    return v.isString() || v.isDouble() || v.isBool() ? labelText(v, kMessageTextLimit) : QString();
}

int VQPersonalMessageCell::contentHeight(const QString &content)
{
    // Several lines at the width the card leaves for text, with the font's leading.
    const QFontMetrics fm(contentFont());
    // The 1 << 20 height leaves the rectangle effectively unbounded, so the result is the full
    // wrapped height at width kW - 40.
    const QRect r = fm.boundingRect(QRect(0, 0, kW - 40, 1 << 20), Qt::TextWordWrap, content);
    // Empty text measures as zero, which makes the card 33 high: the label's top at 28 plus a
    // 5-point margin.
    return content.isEmpty() ? 0 : r.height();
}

void VQPersonalMessageCell::initCell()
{
    timeLabel->setText(fieldText(dataDictionary.value(QStringLiteral("publishDate"))));
    const QJsonValue content = dataDictionary.value(QStringLiteral("content"));
    if (content.isNull() || content.isUndefined()) {
        // A reused cell drops the card size of the message it showed before.
        contentLabel->clear();
        contentLabel->setGeometry(5, 28, kW - 30, 17);
        tContentView->setGeometry(10, 5, kW - 20, 50);
        return;
    }
    // Content that is present but is not text, a number or a bool still comes this way and shows
    // as empty.
    const QString text = contentText(dataDictionary);
    const int h = contentHeight(text);
    const QPoint at = contentLabel->pos();
    // The label keeps its top-left at (5,28) and takes only the measured height. For text
    // measuring 34, the card becomes 28 + 34 + 5 = 67 high, and the list gives that row 34 + 40 =
    // 74.
    contentLabel->setGeometry(at.x(), at.y(), kW - 30, h);
    contentLabel->setText(text);
    tContentView->setGeometry(tContentView->x(), tContentView->y(), kW - 20, at.y() + h + 5);
}
