#include "log/field_number.h"

#include "platform/text.h"

namespace {

// Powers of ten that a double holds exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool IsBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

double ReadFieldNumber(std::u16string_view text) {
    // A decimal of at most 15 significant digits and 22 decimals is a whole number
    // below 2^53 divided by an exact power of ten: one correctly rounded division gives
    // the same double as the full conversion. Anything else (an exponent, more digits)
    // takes the full conversion.
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    unsigned long long mantissa = 0;
    int significant = 0, digits = 0, decimals = 0;
    auto take = [&](bool fraction) {
        while (i < text.size() && IsDigit(text[i])) {
            mantissa = mantissa * 10 + static_cast<unsigned>(text[i++] - u'0');
            if (mantissa != 0) ++significant;
            ++digits;
            if (fraction) ++decimals;
        }
    };
    take(false);
    if (i < text.size() && text[i] == u'.') {
        ++i;
        take(true);
    }
    if (digits == 0) return 0;
    if (significant > 15 || decimals > 22 || (i < text.size() && (text[i] == u'e' || text[i] == u'E'))) {
        return platform::ReadNumber(text);
    }
    const double whole = static_cast<double>(mantissa);
    const double value = decimals == 0 ? whole : whole / kExactPowers[decimals];
    return negative ? -value : value;
}
