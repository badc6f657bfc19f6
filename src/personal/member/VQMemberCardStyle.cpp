/*
 * Shared styling for member cards. frame gives a widget a white, rounded, bordered background
 * scoped to its own object name; label makes fixed-position plain-text labels that truncate at the
 * tail; sampleCard combines both to lay out a titled card of caption/value lines.
 */
#include "VQMemberCardStyle.h"

#include "Palette.h"

namespace VQMemberCardStyle {

void frame(QWidget *card, const QColor &border)
{
    // Selector by object name so the border does not spill onto the card's children.
    if (card->objectName().isEmpty())
        card->setObjectName(QStringLiteral("card"));
    card->setAttribute(Qt::WA_StyledBackground, true);
    card->setStyleSheet(QStringLiteral("#%1{background:white;border:0.5px solid rgb(%2,%3,%4);border-radius:5px;}")
                            .arg(card->objectName())
                            .arg(border.red())
                            .arg(border.green())
                            .arg(border.blue()));
    card->setProperty("borderColor", border);
    card->setProperty("cornerRadius", 5);
}

QLabel *label(QWidget *parent, const QString &objectName, const QString &text, const QRect &geometry, int pixelSize,
              const QColor &color, Qt::Alignment alignment, bool bold)
{
    auto *l = new QLabel(parent);
    l->setObjectName(objectName);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setGeometry(geometry);
    l->setAlignment(alignment);
    QFont f = l->font();
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    l->setFont(f);
    platform::setPaletteColor(l, QPalette::WindowText, color);
    platform::truncateTail(l);
    return l;
}

QWidget *sampleCard(QWidget *row, const QString &title, const QList<QPair<QString, QString>> &lines, int rowHeight)
{
    // The card is 355 wide and set 10 in from the left; its height leaves 10 above it in the row.
    const int w = 375 - 20;
    auto *card = new QWidget(row);
    card->setObjectName(QStringLiteral("introduceView"));
    card->setGeometry(10, 10, w, rowHeight - 10);
    label(card, QStringLiteral("titleLabel"), title, QRect(10, 5, w - 20, 30), 15, QColor(120, 47, 151));
    int y = 40;
    for (const auto &line : lines) {
        label(card, QString(), line.first, QRect(10, y, 130, 22), 13, QColor(102, 102, 102));
        label(card, QString(), line.second, QRect(140, y, w - 150, 22), 13);
        // Lines step 24 apart from y=40: with three lines the last ends at 40+48+22=110, inside
        // the 120-high card of a 130-high row.
        y += 24;
    }
    return card;
}

} // namespace VQMemberCardStyle
