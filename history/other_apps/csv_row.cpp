#include "history/other_apps/csv_row.h"

#include <algorithm>
#include <array>

namespace other_apps {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
    auto front = [&] {
        if (!text.empty() && IsBlank(text.front())) return size_t{1};
        if (text.starts_with("\xC2\xA0")) return size_t{2};
        return size_t{0};
    };
    auto back = [&] {
        if (!text.empty() && IsBlank(text.back())) return size_t{1};
        if (text.ends_with("\xC2\xA0")) return size_t{2};
        return size_t{0};
    };
    for (size_t n = front(); n > 0; n = front()) text.remove_prefix(n);
    for (size_t n = back(); n > 0; n = back()) text.remove_suffix(n);
    return text;
}

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool SplitCsvRow(std::string_view line, char delimiter, std::vector<std::string>& fields) {
    // The strings of the last row are written over, so a row of fields costs no allocation.
    size_t count = 0;
    size_t i = 0;
    const size_t n = line.size();
    auto isEnd = [&](size_t at) { return at >= n || line[at] == delimiter; };
    auto nextDelimiter = [&](size_t from) {
        const size_t at = line.find(delimiter, from);
        return at == std::string_view::npos ? n : at;
    };
    while (true) {
        while (i < n && IsBlank(line[i])) ++i;
        if (count == fields.size()) fields.emplace_back();
        std::string& field = fields[count++];
        field.clear();
        if (i < n && line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < n) {
                const char c = line[i];
                if (c != '"') {
                    // The run up to the next quote at once.
                    const size_t quote = std::min(line.find('"', i), n);
                    field.append(line.substr(i, quote - i));
                    i = quote;
                    continue;
                }
                const size_t afterDelimiter = nextDelimiter(i + 1);
                const std::string_view span = line.substr(i + 1, afterDelimiter - (i + 1));
                if (i + 1 < n && line[i + 1] == '"' && !isEnd(i + 2)) {
                    field += '"';  // a doubled quote
                    i += 2;
                    continue;
                }
                if (span.find('"') == std::string_view::npos) {
                    // The closing quote; text after it, up to the delimiter, stays with the field.
                    const std::string_view after = TrimBlanks(span);
                    if (!after.empty()) {
                        field += ' ';
                        field += after;
                    }
                    i = afterDelimiter;
                    closed = true;
                    break;
                }
                field += '"';  // an inner quote left unescaped
                ++i;
            }
            if (!closed) {
                fields.resize(count);
                return false;
            }
        } else {
            const size_t end = nextDelimiter(i);
            field = TrimBlanks(line.substr(i, end - i));
            i = end;
        }
        if (i >= n) break;
        ++i;                // the delimiter
        if (i >= n) break;  // a trailing delimiter ends the row
    }
    fields.resize(count);
    return true;
}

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
