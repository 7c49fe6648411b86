// The fields of one line of another program's CSV, read as leniently as those programs
// write them: fields in double quotes or bare, a doubled quote inside quotes for one
// quote, but also an inner quote left unescaped ("Station "North""), text after a closing
// quote ("Filled tank completely" 2, kept as "Filled tank completely 2"), blanks around
// bare fields and a trailing delimiter. A quoted field may hold line ends: Split then
// asks for the next line.
//
//   CsvRow row;                                     // kept from line to line
//   if (row.Split(line, ',')) Use(row[2]);          // views into `line` or into the row
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace other_apps {

// The fields of one line as views: into the line itself for a field as it stands, into
// the row's own text for one that had to be rewritten (a doubled quote, an inner quote,
// text after the closing quote). They stay valid while the line does, until the next Split.
class CsvRow {
public:
    // Splits `line` at `delimiter`. False when a quoted field is still open at the end of
    // the line (the caller appends a line end and the next line, and splits again).
    bool Split(std::string_view line, char delimiter);
    size_t size() const { return m_fields.size(); }
    std::string_view operator[](size_t i) const { return m_fields[i]; }
    auto begin() const { return m_fields.begin(); }
    auto end() const { return m_fields.end(); }

private:
    // The quoted field whose text starts at `i`; false when it is still open at the end.
    bool SplitQuoted(std::string_view line, char delimiter, size_t& i);

    std::vector<std::string_view> m_fields;
    std::string m_rewritten;
    std::vector<std::pair<size_t, size_t>> m_rewrittenAt;  // field, start of its text in m_rewritten
};

// The same, with each field copied, for a header line.
bool SplitCsvRow(std::string_view line, char delimiter, std::vector<std::string>& fields);

// The delimiter of a header line: the most frequent of , ; tab and | outside quotes
// (a comma when none occurs).
char FindDelimiter(std::string_view headerLine);

// A header name made comparable: trimmed, lower case (ASCII), blanks inside collapsed to
// one, and a unit in brackets cut off into `unit` ("Odo (km)" gives "odo" and "km").
std::string HeaderKey(std::string_view name, std::string* unit = nullptr);

// Trimmed of blanks (and of a no-break space) at both ends.
std::string_view TrimBlanks(std::string_view text);
std::string LowerAscii(std::string_view text);
// Whether LowerAscii(text) is `lower`, or holds it, without building it.
inline char LowerAsciiOf(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
inline bool EqualsLowerAscii(std::string_view text, std::string_view lower) {
    return text.size() == lower.size() &&
           std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) { return LowerAsciiOf(a) == b; });
}
bool ContainsLowerAscii(std::string_view text, std::string_view lower);

}  // namespace other_apps
