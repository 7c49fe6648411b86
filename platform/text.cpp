#include "platform/text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwctype>

#include "platform/c_locale.h"
#include "platform/fixed_text.h"

namespace platform {

locale_t CLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return locale;
}

namespace {

locale_t Utf8CtypeLocale() {
    static const locale_t locale = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
        return l ? l : CLocale();
    }();
    return locale;
}

void AppendCodePoint(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

void AppendAscii(std::u16string& out, std::string_view ascii) {
    for (char c : ascii) out.push_back(static_cast<unsigned char>(c));
}

// A number's ASCII digits padded to `width` as printf pads them: blanks before it, blanks
// after it with '-', or zeros after its sign with '0'.
void PadNumber(std::u16string& out, std::string_view digits, int width, bool left, bool zero) {
    const int fill = width > static_cast<int>(digits.size()) ? width - static_cast<int>(digits.size()) : 0;
    if (zero && !left && fill > 0) {
        if (digits.front() == '-') {
            out.push_back(u'-');
            digits.remove_prefix(1);
        }
        out.append(static_cast<size_t>(fill), u'0');
    } else if (!left) {
        out.append(static_cast<size_t>(fill), u' ');
    }
    AppendAscii(out, digits);
    if (left) out.append(static_cast<size_t>(fill), u' ');
}

void Pad(std::u16string& out, std::u16string_view body, int width, bool left) {
    const int fill = width > static_cast<int>(body.size()) ? width - static_cast<int>(body.size()) : 0;
    if (!left) out.append(fill, u' ');
    out.append(body);
    if (left) out.append(fill, u' ');
}

}  // namespace

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = 0xFFFD;  // a lone surrogate has no UTF-8 form
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::u16string FromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (c & 0x3F);
        }
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        AppendCodePoint(out, cp);
        i += 1 + extra;
    }
    return out;
}

long long FormatArg::Integer() const {
    switch (m_kind) {
    case Kind::Double: return static_cast<long long>(m_double);
    case Kind::String: return 0;
    default: return m_64 ? m_int : static_cast<int>(m_int);
    }
}

unsigned long long FormatArg::Unsigned() const {
    const long long v = Integer();
    return m_64 ? static_cast<unsigned long long>(v) : static_cast<unsigned>(v);
}

double FormatArg::Double() const {
    switch (m_kind) {
    case Kind::Double: return m_double;
    case Kind::Unsigned: return static_cast<double>(Unsigned());
    case Kind::String: return 0;
    default: return static_cast<double>(Integer());
    }
}

namespace {

// How many binary digits v has after the point (0 for a whole number): its exact decimal
// expansion has exactly as many decimal digits after the point, the last of them a 5.
int FractionBits(double v) {
    int exponent = 0;
    const double mantissa = std::frexp(std::fabs(v), &exponent);
    auto bits = static_cast<uint64_t>(std::ldexp(mantissa, 53));
    if (bits == 0) return 0;
    int shift = exponent - 53;
    while ((bits & 1) == 0) {
        bits >>= 1;
        ++shift;
    }
    return shift >= 0 ? 0 : -shift;
}

// True when v lies exactly halfway between the two nearest texts of a %f, %e or %g
// conversion of this precision.
bool IsExactTie(double v, char type, int precision) {
    if (!std::isfinite(v) || v == 0) return false;
    if (precision < 0) precision = 6;
    const int fraction = FractionBits(v);
    if (type == 'f' || type == 'F') return fraction == precision + 1;
    // %e keeps precision + 1 significant digits, %g precision (at least 1). The tie needs
    // one digit more, a 5, and nothing after it: printed with that digit, the text is
    // then exact and its exponent is v's own.
    const int digits = (type == 'e' || type == 'E') ? precision + 1 : std::max(precision, 1);
    if (digits > 40) return false;
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", digits, v);
    const char* e = std::strchr(text, 'e');
    if (!e || e[-1] != '5') return false;
    const int leading = std::atoi(e + 1);  // the power of ten of the first digit
    if (fraction > 0) return leading + fraction == digits;
    // A whole number: the digits after the kept ones are a 5 and zeros.
    const int below = leading - digits;  // the power of ten of the 5
    if (below < 0 || below > 21) return false;
    const double unit = std::pow(10.0, below);
    return std::fmod(std::fabs(v), unit * 10) == unit * 5;
}

}  // namespace

std::u16string FormatArgs(std::u16string_view format, std::span<const FormatArg> args) {
    ScopedCLocale cLocale;
    std::u16string out;
    out.reserve(format.size() + 16);
    size_t next = 0;
    auto take = [&]() -> const FormatArg* { return next < args.size() ? &args[next++] : nullptr; };

    for (size_t i = 0; i < format.size(); ++i) {
        const char16_t c = format[i];
        if (c != u'%') {
            const size_t percent = std::min(format.find(u'%', i), format.size());
            out.append(format.substr(i, percent - i));
            i = percent - 1;
            continue;
        }
        // Parse one conversion: %[flags][width][.precision][length]type
        const size_t start = i;
        size_t j = i + 1;
        bool left = false, zero = false, simple = true;  // simple: no '+', ' ' or '#' flag
        std::string flags;
        for (; j < format.size(); ++j) {
            const char16_t f = format[j];
            if (f == u'-') left = true;
            else if (f == u'0') zero = true;
            else if (f == u'+' || f == u' ' || f == u'#') simple = false;
            else break;
            flags.push_back(static_cast<char>(f));
        }
        int width = -1;
        if (j < format.size() && format[j] == u'*') {
            const FormatArg* a = take();
            width = a ? static_cast<int>(a->Integer()) : 0;
            if (width < 0) {
                left = true;
                flags.push_back('-');
                width = -width;
            }
            ++j;
        } else {
            while (j < format.size() && format[j] >= u'0' && format[j] <= u'9') {
                width = (width < 0 ? 0 : width) * 10 + (format[j++] - u'0');
                if (width > 4096) width = 4096;  // a format is ours; this only bounds a typo
            }
        }
        int precision = -1;
        if (j < format.size() && format[j] == u'.') {
            ++j;
            precision = 0;
            if (j < format.size() && format[j] == u'*') {
                const FormatArg* a = take();
                precision = a ? static_cast<int>(a->Integer()) : 0;
                ++j;
            } else {
                while (j < format.size() && format[j] >= u'0' && format[j] <= u'9') {
                    precision = precision * 10 + (format[j++] - u'0');
                    if (precision > 4096) precision = 4096;
                }
            }
        }
        while (j < format.size() && (format[j] == u'h' || format[j] == u'l' || format[j] == u'L' || format[j] == u'q' ||
                                     format[j] == u'j' || format[j] == u'z' || format[j] == u't'))
            ++j;
        if (j >= format.size()) {  // a lone '%' at the end prints as it stands
            out.append(format.substr(i));
            break;
        }
        const char16_t type = format[j];
        i = j;
        // The conversion as the C library takes it, for what to_chars does not write.
        auto conversion = [&] {
            std::string c = "%" + flags;
            if (width >= 0) c += std::to_string(width);
            if (precision >= 0) c += "." + std::to_string(precision);
            return c;
        };

        switch (type) {
        case u'%': out.push_back(u'%'); break;
        case u's':
        case u'S': {
            const FormatArg* a = take();
            std::u16string_view s = a && a->kind() == FormatArg::Kind::String ? a->String() : std::u16string_view();
            if (precision >= 0 && static_cast<size_t>(precision) < s.size()) s = s.substr(0, precision);
            Pad(out, s, width, left);
            break;
        }
        case u'c':
        case u'C': {
            const FormatArg* a = take();
            const char16_t ch = a ? static_cast<char16_t>(a->Integer()) : u'\0';
            Pad(out, std::u16string_view(&ch, 1), width, left);
            break;
        }
        case u'd':
        case u'i':
        case u'u':
        case u'x':
        case u'X':
        case u'o':
        case u'f':
        case u'F':
        case u'e':
        case u'E':
        case u'g':
        case u'G':
        case u'a':
        case u'A': {
            const FormatArg* a = take();
            char buffer[512];
            int n;
            if (simple && (type == u'd' || type == u'i' || type == u'u') && precision < 0) {
                // Integers as the C library writes them, without its much slower general conversion.
                const auto end = type == u'u' ? std::to_chars(buffer, std::end(buffer), a ? a->Unsigned() : 0ULL).ptr
                                              : std::to_chars(buffer, std::end(buffer), a ? a->Integer() : 0LL).ptr;
                PadNumber(out, std::string_view(buffer, static_cast<size_t>(end - buffer)), width, left, zero);
                break;
            }
            std::string conv = conversion();
            if (type == u'd' || type == u'i') {
                conv += "ll";
                conv.push_back(static_cast<char>(type));
                n = std::snprintf(buffer, sizeof buffer, conv.c_str(), a ? a->Integer() : 0LL);
            } else if (type == u'u' || type == u'x' || type == u'X' || type == u'o') {
                conv += "ll";
                conv.push_back(static_cast<char>(type));
                n = std::snprintf(buffer, sizeof buffer, conv.c_str(), a ? a->Unsigned() : 0ULL);
            } else {
                double v = a ? a->Double() : 0.0;
                conv.push_back(static_cast<char>(type));
                // The handheld's C library rounded an exact tie away from zero (12.125
                // to 12.13 with two decimals) where this one rounds it to even; the
                // value one step further out prints as the handheld printed the tie.
                if (type != u'a' && type != u'A' && IsExactTie(v, static_cast<char>(type), precision))
                    v = std::nextafter(v, v > 0 ? HUGE_VAL : -HUGE_VAL);
                // %f of a finite value: to_chars writes the same correctly rounded digits
                // as the C library, many times faster.
                if (simple && (type == u'f' || type == u'F') && std::isfinite(v)) {
                    const auto [end, error] = std::to_chars(buffer, std::end(buffer), v, std::chars_format::fixed,
                                                            precision < 0 ? 6 : precision);
                    if (error == std::errc()) {
                        PadNumber(out, std::string_view(buffer, static_cast<size_t>(end - buffer)), width, left, zero);
                        break;
                    }
                }
                n = std::snprintf(buffer, sizeof buffer, conv.c_str(), v);
                if (n >= static_cast<int>(sizeof buffer)) {  // a huge %f: size it exactly
                    std::string big(static_cast<size_t>(n) + 1, '\0');
                    std::snprintf(big.data(), big.size(), conv.c_str(), v);
                    AppendAscii(out, std::string_view(big.data(), static_cast<size_t>(n)));
                    break;
                }
            }
            if (n > 0) AppendAscii(out, std::string_view(buffer, static_cast<size_t>(n)));
            break;
        }
        default:  // unknown conversion: keep the text as written
            out.append(format.substr(start, i + 1 - start));
            break;
        }
    }
    return out;
}

namespace {

// "%.<precision>f" of a value whose digits integer arithmetic holds, as most numbers of a
// record are: the value is mantissa * 2^exponent exactly, so value * 10^precision rounded
// to the nearest whole number (a tie away from zero) gives the digits. Null for any other value.
char* FormatFixedInWholeNumbers(char* to, double value, int precision) {
    static constexpr uint64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    if (!std::isfinite(value) || precision < 0 || precision > 6) return nullptr;
    const auto bits = std::bit_cast<uint64_t>(value);
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
    int exponent = -1074;
    if (biased != 0) {
        mantissa |= uint64_t{1} << 52;
        exponent = biased - 1075;
    }
    if (mantissa == 0) exponent = 0;  // a zero of either sign
    if (exponent > 10 || exponent < -100) return nullptr;
    unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * kPowersOfTen[precision];  // < 2^73
    if (exponent >= 0) {
        scaled <<= exponent;
    } else {
        const unsigned __int128 half = static_cast<unsigned __int128>(1) << (-exponent - 1);
        scaled = (scaled + half) >> -exponent;
    }
    if (scaled >> 64) return nullptr;
    // The digits with room for zeros in front: at least one digit before the point ("0.05").
    char digits[32];
    std::fill_n(digits, 8, '0');
    char* first = digits + 8;
    char* const end = std::to_chars(first, std::end(digits), static_cast<uint64_t>(scaled)).ptr;
    while (end - first < precision + 1) --first;
    char* const point = end - precision;
    if (std::signbit(value)) *to++ = '-';
    to = std::copy(first, point, to);
    if (precision > 0) {
        *to++ = '.';
        to = std::copy(point, end, to);
    }
    return to;
}

}  // namespace

char* FormatFixed(char* to, double value, int precision) {
    if (char* end = FormatFixedInWholeNumbers(to, value, precision)) return end;
    if (IsExactTie(value, 'f', precision)) value = std::nextafter(value, value > 0 ? HUGE_VAL : -HUGE_VAL);
    if (std::isfinite(value))
        return std::to_chars(to, to + kFixedTextRoom, value, std::chars_format::fixed, precision).ptr;
    // "inf", "-inf", "nan" or "-nan", as the C library writes them.
    ScopedCLocale cLocale;
    return to + std::snprintf(to, kFixedTextRoom, "%.*f", precision, value);
}

double ReadNumber(std::u16string_view text) {
    // Decimal numbers only, as the handheld's library read them: "0x10", "inf" and
    // "nan" read as 0, so no infinity or NaN ever comes in through a text field.
    size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r'))) ++i;
    std::string number;
    auto digits = [&] {
        size_t count = 0;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
            number.push_back(static_cast<char>(text[i++]));
            ++count;
        }
        return count;
    };
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) number.push_back(static_cast<char>(text[i++]));
    size_t mantissa = digits();
    if (i < text.size() && text[i] == u'.') {
        number.push_back('.');
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return 0;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        const size_t mark = i;
        const size_t kept = number.size();
        number.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) number.push_back(static_cast<char>(text[i++]));
        if (digits() == 0) {  // "5e" or "5e+" stop before the 'e'
            number.resize(kept);
            i = mark;
        }
    }
    return strtod_l(number.c_str(), nullptr, CLocale());
}

std::u16string NumberText(double value) { return Format(u"%.15g", value); }
std::u16string SingleText(float value) { return Format(u"%.6g", static_cast<double>(value)); }

char16_t FoldCase(char16_t c) {
    if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
    if (c >= 0xD800 && c < 0xE000) return c;
    const wint_t up = towupper_l(static_cast<wint_t>(c), Utf8CtypeLocale());
    return up < 0x10000 ? static_cast<char16_t>(up) : c;
}

bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && FoldCase(a[i]) != FoldCase(b[i])) return false;
    }
    return true;
}

bool LessNoCase(std::u16string_view a, std::u16string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const char16_t x = FoldCase(a[i]), y = FoldCase(b[i]);
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

}  // namespace platform
