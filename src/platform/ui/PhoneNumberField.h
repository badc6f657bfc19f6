#pragma once

class QLineEdit;

namespace platform {

// The number pad of a phone-number field: whatever is typed or pasted keeps only its digits,
// at most 11 (a mainland mobile number). Fields that also take a landline keep one '-' after
// the area code and up to 12 digits. Applied to every phone-number field.
enum class PhoneNumberKind { Mobile, MobileOrLandline };
void makePhoneNumberField(QLineEdit *field, PhoneNumberKind kind = PhoneNumberKind::Mobile);

} // namespace platform
