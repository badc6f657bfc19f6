#pragma once

#include <QJsonObject>
#include <QLabel>
#include <QList>
#include <QString>

// The order lines of the enquiry and management details: plain-text labels stacked one under
// another, each as tall as its text needs at the width (a long e-mail or company name wraps
// instead of running past the card).
namespace VQOrderLines {

QLabel *make(QWidget *parent, const char *objectName);
// Lays the visible labels out from top at x and width; returns the y under the last one.
int stack(const QList<QLabel *> &labels, int x, int top, int width);
// A field's text: null, missing and containers show as the empty text.
QString text(const QJsonObject &record, const char *key);

} // namespace VQOrderLines
