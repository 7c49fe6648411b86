// Numbers of log fields, read exactly as the C library's text-to-double reads them
// (platform::ReadNumber), but without its cost for the plain decimals that fill a log.
// Every record of a long log passes here four times, so the common case is inline.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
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

// The quick reading: false where the text needs the full conversion (more digits than a
// double's mantissa holds exactly, a point an exponent moves beyond the exact powers) or,
// without kSigned, starts its number with a sign. With a stop, the character after the
// text is one that ends every part of a number (a record's ":" separator), so the end need
// not be watched.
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
    // An exponent moves the decimal point; without digits after it (the field cut
    // "1.23101e+06" to "1.23101e+") the 'e' ends the number. Where the point lands at most
    // 22 places either way, a whole number below 2^53 times or over an exact power of ten
    // is still one correctly rounded operation.
    long scale = decimals;
    if (more() && (*p == u'e' || *p == u'E')) {
        const char16_t* q = p + 1;
        const bool minus = (kStop || q != end) && *q == u'-';
        if ((kStop || q != end) && (*q == u'+' || *q == u'-')) ++q;
        long exponent = 0;
        for (unsigned digit; (kStop || q != end) && (digit = static_cast<unsigned>(*q) - u'0') <= 9; ++q) {
            if (exponent > 1000) return false;
            exponent = exponent * 10 + digit;
        }
        scale -= minus ? -exponent : exponent;
    }
    if (significant > 15 || scale > 22 || scale < -22) return false;
    const double number = static_cast<double>(mantissa);
    value = scale == 0 ? number : scale > 0 ? number / kExactPowers[scale] : number * kExactPowers[-scale];
    if (negative) value = -value;
    return true;
}

// The shapes writers give the number fields, read four code units at a time in one 64-bit
// word, the first unit in the low bits as a little-endian memory holds them. A unit is
// tested by the top bit of its lane after an addition that carries into that bit exactly
// when the test fails; a failing lane may disturb the lane above it, but never hides its
// own failure, so a test of all four lanes together is exact.
inline constexpr uint64_t kEachUnit = 0x0001000100010001;
inline constexpr uint64_t kTopBits = 0x8000 * kEachUnit;

inline uint64_t FourUnits(const char16_t* p) {
    uint64_t x;
    std::memcpy(&x, p, sizeof x);
    return x;
}

// The units shifted up by lanes places, filler in the lanes freed below.
inline uint64_t ShiftUp(uint64_t x, int lanes, char16_t filler) {
    return (x << (16 * lanes)) | ((filler * kEachUnit) >> (64 - 16 * lanes));
}

// Nonzero when a unit is no digit: its top bit set, below '0' (the subtraction borrows) or
// above '9'.
inline uint64_t NotDigits(uint64_t x) { return (x | (x + 0x7FC6 * kEachUnit) | (x - u'0' * kEachUnit)) & kTopBits; }

// The number four digits make, the first the most significant: two pairs, then the pairs.
inline uint64_t FourDigitValue(uint64_t x) {
    const uint64_t d = x - u'0' * kEachUnit;
    const uint64_t pairs = d * 10 + (d >> 16);
    return ((pairs & 0x0000FFFF0000FFFF) * ((100ULL << 32) + 1)) >> 32;
}

// "%10.0f" of a moment since 2001: ten digits.
inline bool ReadTenDigits(const char16_t* p, double& value) {
    const uint64_t a = FourUnits(p), b = FourUnits(p + 4), c = ShiftUp(FourUnits(p + 8), 2, u'0');
    if ((NotDigits(a) | NotDigits(b) | NotDigits(c)) != 0) return false;
    value = static_cast<double>(FourDigitValue(a) * 1000000 + FourDigitValue(b) * 100 + FourDigitValue(c));
    return true;
}

// The zero-filled odometer: seven digits, a full stop and a digit.
inline bool ReadZeroFilledOdometer(const char16_t* p, double& value) {
    const uint64_t a = FourUnits(p), b = FourUnits(p + 4), whole = ShiftUp(b, 1, u'0');
    const unsigned tenths = static_cast<unsigned>(p[8]) - u'0';
    if ((NotDigits(a) | NotDigits(whole)) != 0 || (b >> 48) != u'.' || tenths > 9) return false;
    value = static_cast<double>((FourDigitValue(a) * 1000 + FourDigitValue(whole)) * 10 + tenths) / 10;
    return true;
}

// "%6.2f" of an amount below 1,000, padded: up to three places of blanks and then digits,
// a full stop, two digits and a blank.
inline bool ReadCents(const char16_t* p, double& value) {
    const uint64_t a = FourUnits(p), b = FourUnits(p + 4);
    // A blank in front of the whole part, so that its lanes are blanks and then digits.
    const uint64_t whole = ShiftUp(a, 1, u' ');
    const uint64_t blankLanes = (~whole >> 4) & kEachUnit, digitLanes = (whole >> 4) & kEachUnit;
    // Setting bit 4 makes a blank a '0' and leaves a digit as it is.
    const uint64_t wholeDigits = whole | (0x10 * kEachUnit), cents = ShiftUp(b, 2, u'0');
    const bool ok = (whole & (blankLanes * 0xFFFF)) == blankLanes * u' ' &&        // what bit 4 changes is a blank
                    (blankLanes & ~((digitLanes & (0 - digitLanes)) - 1)) == 0 &&  // and comes before the digits
                    (NotDigits(wholeDigits) | NotDigits(cents)) == 0 && (a >> 48) == u'.' &&
                    ((b >> 32) & 0xFFFF) == u' ';
    if (!ok) return false;
    value = static_cast<double>(FourDigitValue(wholeDigits) * 100 + FourDigitValue(cents)) / 100;
    return true;
}

// The shapes above fill these widths.
static_assert(kLogFieldLayout[static_cast<size_t>(LogField::Date)].width == 10 &&
              kLogFieldLayout[static_cast<size_t>(LogField::Odometer)].width == 9 &&
              kLogFieldLayout[static_cast<size_t>(LogField::Qty)].width == 9 &&
              kLogFieldLayout[static_cast<size_t>(LogField::Price)].width == 9);

// A number field of a whole record in the shape its writers give it, where it has it.
// Always inline, as the readers below: each caller names its field, and the switch folds away.
[[gnu::always_inline]] inline bool ReadWriterShape(std::u16string_view recordText, LogField field, double& value) {
    if constexpr (std::endian::native != std::endian::little) return false;
    if (recordText.size() != LOG_RECORD_CHARS) return false;
    const char16_t* p = recordText.data() + kLogFieldLayout[static_cast<size_t>(field)].start;
    switch (field) {
    case LogField::Date: return ReadTenDigits(p, value);
    case LogField::Odometer: return ReadZeroFilledOdometer(p, value);
    case LogField::Qty:
    case LogField::Price: return ReadCents(p, value);
    default: return false;
    }
}

// The readings of a record's number field that the writers' shapes leave: the quick one,
// without watching the field's end where the record's ":" follows it (as in every record a
// writer made), else the full conversion. Out of line, as few records need them.
double RecordFieldNumber(std::u16string_view recordText, LogField field);
double RecordOdometerNumber(std::u16string_view recordText);

}  // namespace field_number_detail

inline double ReadFieldNumber(std::u16string_view text) {
    double value;
    return field_number_detail::ReadDecimal<false, true>(text, value) ? value
                                                                      : field_number_detail::ReadFieldNumberFully(text);
}

// What a number field (Date, Qty or Price) of a record's text reads as: ReadFieldNumber of
// the field.
[[gnu::always_inline]] inline double LogFieldNumber(std::u16string_view recordText, LogField field) {
    double value;
    return field_number_detail::ReadWriterShape(recordText, field, value)
               ? value
               : field_number_detail::RecordFieldNumber(recordText, field);
}

// What the odometer of a record's text reads as: the value of its normalised text
// (LogOdometerValue). A decimal without a sign reads the same with the zeros and ".0" that
// normalising adds as without them, so it is read where it stands.
[[gnu::always_inline]] inline double LogOdometerNumber(std::u16string_view recordText) {
    double value;
    return field_number_detail::ReadWriterShape(recordText, LogField::Odometer, value)
               ? value
               : field_number_detail::RecordOdometerNumber(recordText);
}
