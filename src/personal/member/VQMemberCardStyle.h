#pragma once

#include <QColor>
#include <QList>
#include <QPair>
#include <QLabel>
#include <QString>
#include <QWidget>

// Framed white cards and small labels shared by the member list rows.
namespace VQMemberCardStyle {

// Corner radius 5, border 0.5 wide in the given colour, white inside.
void frame(QWidget *card, const QColor &border = QColor(201, 202, 203));
// A plain-text label at a fixed place: the one way the cards and rows of every screen make theirs.
QLabel *label(QWidget *parent, const QString &objectName, const QString &text, const QRect &geometry,
              int pixelSize = 14, const QColor &color = QColor(51, 51, 51),
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, bool bold = false);

// A framed sample card filling a row of the given height: a title and caption/value lines.
// Returns the card (the row's introduceView).
QWidget *sampleCard(QWidget *row, const QString &title, const QList<QPair<QString, QString>> &lines, int rowHeight);

} // namespace VQMemberCardStyle
