// Numbers of log fields, read exactly as the C library's text-to-double reads them
// (platform::ReadNumber), but without its cost for the plain decimals that fill a log.
// Every record of a long log passes here four times, so the common case is inline.
#pragma once

#include <cstdint>
#include <string_view>

#include "log/log_record.h"

namespace field_number_detail {

// Powers of ten that a double holds exactly.
inline constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

inline bool IsBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// The digits from p on, added to the mantissa; two at a time where two follow, since a
// date has ten of them. With a stop, the text is known to go on with a character that is
// no digit, so the end need not be watched.
template <bool kStop>
inline const char16_t* TakeDigits(const char16_t* p, const char16_t* end, uint64_t& mantissa) {
    if constexpr (kStop) {
        // After a digit there is always one more character to look at: at worst the stop.
        for (;;) {
            const unsigned first = static_cast<unsigned>(p[0]) - u'0';
            if (first > 9) return p;
            const unsigned second = static_cast<unsigned>(p[1]) - u'0';
            if (second > 9) {
                mantissa = mantissa * 10 + first;
                return p + 1;
            }
            mantissa = mantissa * 100 + first * 10 + second;
            p += 2;
        }
    }
    while (end - p >= 2) {
        const unsigned first = static_cast<unsigned>(p[0]) - u'0', second = static_cast<unsigned>(p[1]) - u'0';
        if (first > 9) return p;
        if (second > 9) {
            mantissa = mantissa * 10 + first;
            return p + 1;
        }
        mantissa = mantissa * 100 + first * 10 + second;
        p += 2;
    }
    if (p != end && static_cast<unsigned>(*p) - u'0' <= 9)
        mantissa = mantissa * 10 + (static_cast<unsigned>(*p++) - u'0');
    return p;
}

// The full conversion, for what the quick reading leaves.
double ReadFieldNumberFully(std::u16string_view text);

// The quick reading: false where the text needs the full conversion (an exponent, more
// digits than a double's mantissa holds exactly) or, without kSigned, starts its number
// with a sign. With a stop, the character after the text is one that ends every part of a
// number (a record's ":" separator), so the end need not be watched.
template <bool kStop, bool kSigned>
inline bool ReadDecimal(std::u16string_view text, double& value) {
    // A decimal of at most 15 significant digits and 22 decimals is a whole number
    // below 2^53 divided by an exact power of ten: one correctly rounded division gives
    // the same double as the full conversion.
    const char16_t* p = text.data();
    const char16_t* const end = p + text.size();
    auto more = [&] { return kStop || p != end; };
    while (more() && IsBlank(*p)) ++p;
    bool negative = false;
    if (more() && (*p == u'+' || *p == u'-')) {
        if (!kSigned) return false;
        negative = *p++ == u'-';
    }
    // Leading zeros are digits but not significant ones: the mantissa stays 0 until the
    // first other digit.
    const char16_t* const whole = p;
    while (more() && *p == u'0') ++p;
    uint64_t mantissa = 0;
    const char16_t* significantFrom = p;
    p = TakeDigits<kStop>(p, end, mantissa);
    long significant = p - significantFrom;
    bool anyDigit = p != whole;
    long decimals = 0;
    if (more() && *p == u'.') {
        const char16_t* const fraction = ++p;
        if (mantissa == 0) {
            while (more() && *p == u'0') ++p;
        }
        significantFrom = p;
        p = TakeDigits<kStop>(p, end, mantissa);
        significant += p - significantFrom;
        decimals = p - fraction;
        anyDigit = anyDigit || decimals != 0;
    }
    if (!anyDigit) {
        value = 0;
        return true;
    }
    if (significant > 15 || decimals > 22 || (more() && (*p == u'e' || *p == u'E'))) return false;
    const double number = static_cast<double>(mantissa);
    value = decimals == 0 ? number : number / kExactPowers[decimals];
    if (negative) value = -value;
    return true;
}

// A number field of a record's text read quickly, without watching its end where the
// record's ":" follows it (as in every record a writer made).
template <bool kSigned>
inline bool ReadRecordField(std::u16string_view recordText, LogField field, double& value) {
    const LogFieldLayout& at = kLogFieldLayout[static_cast<size_t>(field)];
    const std::u16string_view text = LogFieldOf(recordText, field);
    return recordText.size() > at.start + at.width && recordText[at.start + at.width] == u':'
               ? ReadDecimal<true, kSigned>(text, value)
               : ReadDecimal<false, kSigned>(text, value);
}

}  // namespace field_number_detail

inline double ReadFieldNumber(std::u16string_view text) {
    double value;
    return field_number_detail::ReadDecimal<false, true>(text, value) ? value
                                                                      : field_number_detail::ReadFieldNumberFully(text);
}

// What a number field (Date, Qty or Price) of a record's text reads as: ReadFieldNumber of
// the field.
inline double LogFieldNumber(std::u16string_view recordText, LogField field) {
    double value;
    return field_number_detail::ReadRecordField<true>(recordText, field, value)
               ? value
               : field_number_detail::ReadFieldNumberFully(LogFieldOf(recordText, field));
}

// What the odometer of a record's text reads as: the value of its normalised text
// (LogOdometerValue). A decimal without a sign reads the same with the zeros and ".0" that
// normalising adds as without them, so it is read where it stands.
inline double LogOdometerNumber(std::u16string_view recordText) {
    double value;
    return field_number_detail::ReadRecordField<false>(recordText, LogField::Odometer, value)
               ? value
               : LogOdometerValue(LogFieldOf(recordText, LogField::Odometer));
}
