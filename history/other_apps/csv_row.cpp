/*
 * Splits one line of another program's CSV into fields and makes header names comparable. Split
 * takes a quoted field in one step when its closing quote sits right before a delimiter, and
 * otherwise hands it to SplitQuoted. SplitQuoted copies a field into m_rewritten only once it
 * needs a change, and the views into m_rewritten are set only after the whole line is scanned. All
 * of the row's state is cleared at each Split, so the views from the previous line go stale then.
 */
#include "history/other_apps/csv_row.h"

#include <algorithm>
#include <array>

namespace other_apps {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// The no-break space is matched in its two-byte UTF-8 form, and the loops test both kinds in turn,
// so a run that mixes spaces, tabs and no-break spaces is stripped whole.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty()) {
        if (IsBlank(text.front())) text.remove_prefix(1);
        else if (text.starts_with("\xC2\xA0")) text.remove_prefix(2);
        else break;
    }
    while (!text.empty()) {
        if (IsBlank(text.back())) text.remove_suffix(1);
        else if (text.ends_with("\xC2\xA0")) text.remove_suffix(2);
        else break;
    }
    return text;
}

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = LowerAsciiOf(c);
    return out;
}

// Only the text side is folded, so `lower` must already be in lower case; an empty `lower` gives
// true.
bool ContainsLowerAscii(std::string_view text, std::string_view lower) {
    for (size_t at = 0; at + lower.size() <= text.size(); ++at)
        if (EqualsLowerAscii(text.substr(at, lower.size()), lower)) return true;
    return false;
}

bool CsvRow::Split(std::string_view line, char delimiter) {
    m_fields.clear();
    m_rewritten.clear();
    m_rewrittenAt.clear();
    size_t i = 0;
    const size_t n = line.size();
    bool complete = true;
    while (true) {
        while (i < n && IsBlank(line[i])) ++i;
        if (i < n && line[i] == '"') {
            ++i;
            // Most quoted fields close at the next quote, right before the delimiter.
            const size_t quote = line.find('"', i);
            // Text inside the quotes is kept as it stands, blanks included, and "" gives an empty
            // field.
            if (quote != std::string_view::npos && (quote + 1 == n || line[quote + 1] == delimiter)) {
                m_fields.push_back(line.substr(i, quote - i));
                i = quote + 1;
            } else if (!SplitQuoted(line, delimiter, i)) {
                complete = false;
                break;
            }
        } else {
            // Bare fields lose blanks at both ends; "a,,b" gives a, an empty field and b.
            const size_t end = std::min(line.find(delimiter, i), n);
            m_fields.push_back(TrimBlanks(line.substr(i, end - i)));
            i = end;
        }
        // An empty line still yields one empty field, and "a,b," yields two fields, not three.
        if (i >= n) break;
        ++i;                // the delimiter
        if (i >= n) break;  // a trailing delimiter ends the row
    }
    // The rewritten fields point into m_rewritten only now that it has stopped growing.
    for (size_t k = 0; k < m_rewrittenAt.size(); ++k) {
        // A rewritten field's text runs from its own start to the next entry's start, since each
        // field is appended in one piece before the next field begins.
        const auto [field, from] = m_rewrittenAt[k];
        const size_t to = k + 1 < m_rewrittenAt.size() ? m_rewrittenAt[k + 1].second : m_rewritten.size();
        m_fields[field] = std::string_view(m_rewritten).substr(from, to - from);
    }
    return complete;
}

// Starts just after the opening quote and pushes exactly one field; a rewritten one is pushed
// empty for Split to fill in. It leaves `i` on the delimiter after the field or at the line's end.
bool CsvRow::SplitQuoted(std::string_view line, char delimiter, size_t& i) {
    const size_t n = line.size();
    const size_t start = i;
    auto isEnd = [&](size_t at) { return at >= n || line[at] == delimiter; };
    // The field is a view of the line until it needs a change; from then on it is built
    // in m_rewritten.
    bool rewritten = false;
    auto rewrite = [&] {
        if (rewritten) return;
        rewritten = true;
        // The index recorded is the one the field gets when it is pushed, and the text already
        // passed is copied so the field stays whole.
        m_rewrittenAt.emplace_back(m_fields.size(), m_rewritten.size());
        m_rewritten.append(line.substr(start, i - start));
    };
    while (i < n) {
        if (line[i] != '"') {
            // The run up to the next quote at once.
            const size_t quote = std::min(line.find('"', i), n);
            if (rewritten) m_rewritten.append(line.substr(i, quote - i));
            i = quote;
            continue;
        }
        const size_t afterDelimiter = std::min(line.find(delimiter, i + 1), n);
        const std::string_view span = line.substr(i + 1, afterDelimiter - (i + 1));
        // A pair counts as an escaped quote only when something other than the field's end follows
        // it; in "Station "North"" the last two quotes are read as an inner quote and then the
        // closing one, giving Station "North".
        if (i + 1 < n && line[i + 1] == '"' && !isEnd(i + 2)) {
            rewrite();
            m_rewritten += '"';  // a doubled quote
            i += 2;
            continue;
        }
        // A quote is the closing one when no further quote comes before the next delimiter: "a,b"
        // x,c gives a,b x and then c.
        if (span.find('"') == std::string_view::npos) {
            // The closing quote; text after it, up to the delimiter, stays with the field.
            const std::string_view after = TrimBlanks(span);
            if (!after.empty()) {
                rewrite();
                m_rewritten += ' ';
                m_rewritten += after;
            }
            m_fields.push_back(rewritten ? std::string_view() : line.substr(start, i - start));
            i = afterDelimiter;
            return true;
        }
        rewrite();
        m_rewritten += '"';  // an inner quote left unescaped
        ++i;
    }
    // Still open at the end of the line.
    m_fields.push_back(rewritten ? std::string_view() : line.substr(start));
    return false;
}

// The fields are copied because the row, and any rewritten text in it, ends with this call.
bool SplitCsvRow(std::string_view line, char delimiter, std::vector<std::string>& fields) {
    CsvRow row;
    const bool complete = row.Split(line, delimiter);
    fields.assign(row.begin(), row.end());
    return complete;
}

// Each quote toggles the quoted state. Ties go to the earlier candidate, so "a,b;c" gives a comma.
char FindDelimiter(std::string_view header) {
    constexpr std::array<char, 4> kCandidates = {',', ';', '\t', '|'};
    std::array<size_t, 4> counts{};
    bool quoted = false;
    for (char c : header) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        for (size_t k = 0; k < kCandidates.size(); ++k)
            if (c == kCandidates[k]) ++counts[k];
    }
    size_t best = 0;
    for (size_t k = 1; k < kCandidates.size(); ++k)
        if (counts[k] > counts[best]) best = k;
    return counts[best] > 0 ? kCandidates[best] : ',';
}

// A bracket at the very start, or one without a closing bracket, stays in the key, and text after
// the closing bracket is dropped. "  Total   Cost (EUR) " gives "total cost" and "eur"; only ASCII
// letters are folded.
std::string HeaderKey(std::string_view name, std::string* unit) {
    name = TrimBlanks(name);
    std::string key;
    const size_t open = name.find('(');
    const size_t close = open == std::string_view::npos ? std::string_view::npos : name.find(')', open);
    if (unit) unit->clear();
    if (open != std::string_view::npos && close != std::string_view::npos && open > 0) {
        if (unit) *unit = LowerAscii(TrimBlanks(name.substr(open + 1, close - open - 1)));
        name = TrimBlanks(name.substr(0, open));
    }
    bool blank = false;
    for (char c : name) {
        if (IsBlank(c)) {
            blank = true;
            continue;
        }
        if (blank && !key.empty()) key += ' ';
        blank = false;
        key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return key;
}

}  // namespace other_apps
