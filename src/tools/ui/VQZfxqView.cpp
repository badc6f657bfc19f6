/*
 * Builds the view of one payment record: a one-pixel grey rule across the top and four 12-pixel
 * labels stacked 22 pixels apart, each filled from a record field through PaymentTexts. The
 * constructor lays the children out from the frame's width and then calls fill to write the texts.
 * fill is static, so other screens can write the same four lines into labels of their own.
 */
#include "VQZfxqView.h"

#include "Palette.h"
#include "PaymentTexts.h"

namespace {
// A line is written only when the record gives it; otherwise the label keeps what it shows.
void put(QLabel *label, const QString &text)
{
    if (label && !text.isEmpty())
        label->setText(text);
}
} // namespace

VQZfxqView::VQZfxqView(const QRect &frame, const QJsonObject &record, QWidget *parent, bool withOther)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQZfxqView"));
    setGeometry(frame);
    const int w = frame.width();
    lineView = new QWidget(this);
    lineView->setObjectName(QStringLiteral("lineView"));
    platform::fillBackground(lineView, QColor(170, 170, 170));
    // The rule and each label leave 10 pixels on both sides, so all four lines and the rule share
    // one left edge and width.
    lineView->setGeometry(10, 1, w - 20, 1);
    QFont f;
    f.setPixelSize(12);
    auto make = [&](const char *name, int y) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setFont(f);
        l->setGeometry(10, y, w - 20, 22);
        return l;
    };
    paymentDateLab = make("paymentDateLab", 3);
    paymentAmountLab = make("paymentAmountLab", 25);
    paymentTypeLab = make("paymentTypeLab", 47);
    paymentMethodLab = make("paymentMethodLab", 69);
    initViewaddData(record, withOther);
}

void VQZfxqView::initViewaddData(const QJsonObject &record, bool withOther)
{
    fill(record, paymentDateLab, paymentAmountLab, paymentTypeLab, paymentMethodLab, withOther);
}

void VQZfxqView::fill(const QJsonObject &r, QLabel *date, QLabel *amount, QLabel *type, QLabel *method, bool withOther)
{
    // Each line goes through put, so an empty text from PaymentTexts leaves that label's earlier
    // text in place instead of blanking it.
    put(amount, PaymentTexts::amountLine(r.value(QStringLiteral("paymentAmountUnitCode")),
                                         r.value(QStringLiteral("paymentAmount"))));
    put(date, PaymentTexts::dateLine(r.value(QStringLiteral("paymentDate"))));
    put(method, PaymentTexts::methodLine(r.value(QStringLiteral("paymentMethod")), withOther));
    put(type, PaymentTexts::typeLine(r.value(QStringLiteral("paymentType")), withOther));
}
