/*
 * Restricts a QLineEdit to a phone number by rewriting its text on each change rather than
 * rejecting input. The validator keeps digits up to the kind's maximum and, for MobileOrLandline,
 * one dash after the first digit. It moves the cursor to match what was kept and accepts the
 * result whatever was entered. makePhoneNumberField attaches this validator to the field, where it
 * is owned by the field, and sets the matching input-method hints.
 */
#include "PhoneNumberField.h"

#include <QLineEdit>
#include <QValidator>

namespace platform {

namespace {

// Rewrites the text as it changes rather than refusing it, so that a pasted "138 0013 8000"
// arrives as 13800138000 and a twelfth digit simply does not appear.
class PhoneNumberValidator final : public QValidator
{
public:
    PhoneNumberValidator(PhoneNumberKind kind, QObject *parent)
        : QValidator(parent)
        , m_kind(kind)
    {
    }

    State validate(QString &input, int &pos) const override
    {
        const int maxDigits = m_kind == PhoneNumberKind::Mobile ? 11 : 12;
        QString out;
        int digits = 0;
        int newPos = 0;
        bool dash = false;
        for (int i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            bool keep = false;
            if (c >= u'0' && c <= u'9' && digits < maxDigits) {
                keep = true;
                ++digits;
            } else if (c == u'-' && m_kind == PhoneNumberKind::MobileOrLandline && !dash && digits > 0) {
                keep = true;
                dash = true;
            }
            if (keep)
                out += c;
            // The cursor maps to the kept text that came before it. For example, "138 0" with the
            // cursor at 5 becomes "1380" with the cursor at 4.
            if (i < pos)
                newPos = int(out.size());
        }
        input = out;
        pos = qMin(newPos, int(out.size()));
        return Acceptable;
    }

private:
    const PhoneNumberKind m_kind;
};

} // namespace

void makePhoneNumberField(QLineEdit *field, PhoneNumberKind kind)
{
    if (!field)
        return;
    field->setValidator(new PhoneNumberValidator(kind, field));
    field->setInputMethodHints(kind == PhoneNumberKind::Mobile ? Qt::ImhDigitsOnly : Qt::ImhDialableCharactersOnly);
}

} // namespace platform
