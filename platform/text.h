// Text as the handheld keeps it: UTF-16, where every field width counts code units.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::string ToUtf8(std::u16string_view text);
// Ill-formed UTF-8 becomes U+FFFD, so outside bytes never turn into broken UTF-16.
std::u16string FromUtf8(std::string_view text);

// One argument of Format, kept with the width of the type it came from so that
// "%x" of a negative int prints the 32-bit pattern as the handheld does.
class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Double, String, Char };

    FormatArg(int v) : m_kind(Kind::Signed), m_int(v), m_64(false) {}
    FormatArg(long v) : m_kind(Kind::Signed), m_int(v), m_64(sizeof(long) == 8) {}
    FormatArg(long long v) : m_kind(Kind::Signed), m_int(v), m_64(true) {}
    FormatArg(unsigned v) : m_kind(Kind::Unsigned), m_int(static_cast<long long>(v)), m_64(false) {}
    FormatArg(unsigned long v) : m_kind(Kind::Unsigned), m_int(static_cast<long long>(v)), m_64(sizeof(long) == 8) {}
    FormatArg(unsigned long long v) : m_kind(Kind::Unsigned), m_int(static_cast<long long>(v)), m_64(true) {}
    FormatArg(double v) : m_kind(Kind::Double), m_double(v) {}
    FormatArg(float v) : m_kind(Kind::Double), m_double(v) {}
    FormatArg(char16_t v) : m_kind(Kind::Char), m_int(v), m_64(false) {}
    FormatArg(std::u16string_view v) : m_kind(Kind::String), m_string(v) {}
    FormatArg(const std::u16string& v) : m_kind(Kind::String), m_string(v) {}
    FormatArg(const char16_t* v) : m_kind(Kind::String), m_string(v ? v : u"(null)") {}

    Kind kind() const { return m_kind; }
    long long Integer() const;            // the value as the C library would receive it for %d
    unsigned long long Unsigned() const;  // ... and for %u %x %o
    double Double() const;
    std::u16string_view String() const { return m_string; }

private:
    Kind m_kind;
    long long m_int = 0;
    bool m_64 = false;
    double m_double = 0;
    std::u16string_view m_string;
};

std::u16string FormatArgs(std::u16string_view format, std::span<const FormatArg> args);

// printf over UTF-16: flags, width and precision as the C library has them; %s and %c
// pad and cut in UTF-16 code units; numbers are formatted by the C library itself, except
// that a value exactly halfway between two texts (12.125 with "%.2f") is rounded away
// from zero, as the handheld's C library did, not to even.
// Missing arguments print as nothing rather than reading past the list.
template <class... Args>
std::u16string Format(std::u16string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatArgs(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgs(format, list);
    }
}

// The C library's text-to-double: leading blanks skipped, the longest prefix that
// forms a number, 0 when there is none. The decimal point is always '.'.
double ReadNumber(std::u16string_view text);

// General form of a number as dialogs show it: 15 significant digits for doubles,
// 6 for single precision, no trailing zeros.
std::u16string NumberText(double value);
std::u16string SingleText(float value);

// Upper-case of the ASCII and Latin letters, as the handheld's case folding does for names.
char16_t FoldCase(char16_t c);
bool EqualsNoCase(std::u16string_view a, std::u16string_view b);
// Text order without regard to letter case, as the handheld's sorted lists keep it.
bool LessNoCase(std::u16string_view a, std::u16string_view b);

}  // namespace platform
