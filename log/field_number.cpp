/*
 * The out-of-line readings of field_number.h: the full conversion through platform::ReadNumber,
 * and the quick reading of a field whose writer shape did not match.
 */
#include "log/field_number.h"

#include "platform/text.h"

namespace field_number_detail {

double ReadFieldNumberFully(std::u16string_view text) { return platform::ReadNumber(text); }

namespace {

template <bool kSigned>
bool ReadQuickly(std::u16string_view recordText, LogField field, double& value) {
    const LogFieldLayout& at = kLogFieldLayout[static_cast<size_t>(field)];
    const std::u16string_view text = LogFieldOf(recordText, field);
    // The unwatched variant is used only when the character after the field is the record's ':',
    // which ends every part of a number.
    return recordText.size() > at.start + at.width && recordText[at.start + at.width] == u':'
               ? ReadDecimal<true, kSigned>(text, value)
               : ReadDecimal<false, kSigned>(text, value);
}

}  // namespace

double RecordFieldNumber(std::u16string_view recordText, LogField field) {
    double value;
    return ReadQuickly<true>(recordText, field, value) ? value : ReadFieldNumberFully(LogFieldOf(recordText, field));
}

double RecordOdometerNumber(std::u16string_view recordText) {
    double value;
    // Unsigned, since only a decimal without a sign reads the same as its normalised text; a sign
    // sends the field to LogOdometerValue.
    return ReadQuickly<false>(recordText, LogField::Odometer, value)
               ? value
               : LogOdometerValue(LogFieldOf(recordText, LogField::Odometer));
}

}  // namespace field_number_detail
