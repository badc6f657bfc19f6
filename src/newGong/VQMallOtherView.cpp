/*
 * Shows one ordered item in a fixed 120-pixel-high white block: a name row, a variant row, then a
 * quantity row that carries either a read-only total label with a separator line below, or a
 * minus/field/plus stepper, both built in the same place at construction. The caller picks one of
 * the two with showQuantityLabel, fills mdic and calls addDataToView, which reads the product
 * name, the variant list and the quantity from that record.
 */
#include "VQMallOtherView.h"

#include "Accessible.h"
#include "JsonText.h"
#include "Palette.h"
#include "VQJson.h"
#include "VQMallKit.h"
#include "Window.h"

#include <QFontMetrics>
#include <QJsonArray>

namespace {
// Builds a kit label with empty text and places it at the given rect; the text is filled later by
// addDataToView or by the caller.
QLabel *rowLabel(QWidget *parent, const char *name, const QRect &r, int px, const QColor &color)
{
    QLabel *l = VQMallKit::label(parent, name, QString(), px, color);
    l->setGeometry(r);
    return l;
}

// Square stepper button with a thin grey border on white, used for both the minus and plus
// controls.
QPushButton *stepButton(QWidget *parent, const char *name, const QString &title, const QRect &r)
{
    auto *b = new QPushButton(title, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(r);
    b->setStyleSheet(QStringLiteral("QPushButton{color:black;border:1px solid rgb(238,239,240);background:white;}"));
    return b;
}
} // namespace

VQMallOtherView::VQMallOtherView(const QRect &frame, const QJsonObject &, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQMallOtherView"));
    setGeometry(frame);
    platform::fillBackground(this, Qt::white);
    const int W = platform::Window::kWidth;
    mallNameLabel = rowLabel(this, "mallNameLabel", QRect(10, 10, W - 20, 30), 15, QColor(51, 51, 51));
    specificationsLabel = rowLabel(this, "specificationsLabel", QRect(10, 40, W - 20, 30), 13, QColor(102, 102, 102));
    quantityLabel = rowLabel(this, "quantityLabel", QRect(10, 70, 80, 30), 13, QColor(102, 102, 102));
    quantityLabel->setText(QStringLiteral("购买数量"));
    totalLabel = rowLabel(this, "totalLabel", QRect(90, 70, W - 100, 30), 14, QColor(51, 51, 51));
    // The stepper starts at the same x as totalLabel on the same row, so the two overlap;
    // showQuantityLabel keeps only one of them visible.
    reduceButton = stepButton(this, "reduceButton", QStringLiteral("－"), QRect(90, 70, 30, 30));
    quantityTextView = new QLineEdit(QStringLiteral("1"), this);
    quantityTextView->setObjectName(QStringLiteral("quantityTextView"));
    quantityTextView->setGeometry(125, 70, 50, 30);
    quantityTextView->setAlignment(Qt::AlignCenter);
    quantityTextView->setInputMethodHints(Qt::ImhDigitsOnly);
    quantityTextView->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid rgb(238,239,240);border-radius:0;}"));
    addButton = stepButton(this, "addButton", QStringLiteral("＋"), QRect(180, 70, 30, 30));
    // Tying the label to the field as its buddy lets assistive tools announce the field as "购买数量".
    quantityLabel->setBuddy(quantityTextView); // the field reads with the label beside it
    lineView = new QWidget(this);
    lineView->setObjectName(QStringLiteral("lineView"));
    lineView->setGeometry(10, 119, W - 20, 1);
    platform::fillBackground(lineView, QColor(170, 170, 170));
}

// true shows the total and the separator and hides all three stepper parts; false does the
// reverse, so exactly one quantity form is visible.
void VQMallOtherView::showQuantityLabel(bool label)
{
    lineView->setHidden(!label);
    totalLabel->setHidden(!label);
    reduceButton->setHidden(label);
    quantityTextView->setHidden(label);
    addButton->setHidden(label);
}

void VQMallOtherView::addDataToView()
{
    const QJsonValue name = mdic.value(QStringLiteral("productName"));
    // One line each: a long name or list ends in an ellipsis rather than past the row.
    const auto oneLine = [](QLabel *l, const QString &text) {
        platform::setCutShortText(l, text);
    };
    oneLine(mallNameLabel, name.isString() ? shownText(name.toString()) : QString());
    // Set after the name label is filled so both step buttons carry the product's name as it is
    // now shown, e.g. "增加 " followed by that name.
    addButton->setAccessibleName(QStringLiteral("增加 ") + mallNameLabel->accessibleName());
    reduceButton->setAccessibleName(QStringLiteral("减少 ") + mallNameLabel->accessibleName());
    const QJsonValue atts = mdic.value(QStringLiteral("productAttList"));
    oneLine(specificationsLabel,
            QStringLiteral("所选规格:%1").arg(shownText(VQJson::stringWithArray(atts.toArray()))));
    const QJsonValue qty = mdic.value(QStringLiteral("qty"));
    // An array or object quantity shows nothing; any other value, including a number, goes through
    // labelText.
    totalLabel->setText(qty.isArray() || qty.isObject() ? QString() : labelText(qty));
}
