#include "platform/registry.h"

#include <cerrno>
#include <cstdio>
#include <map>
#include <vector>

#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/text.h"

namespace platform {

namespace {

struct Value {
    std::u16string name;
    enum class Type { Dword, String, Raw } type = Type::Raw;
    uint32_t dword = 0;
    std::u16string text;  // the string, or the raw right-hand side of other types
};

struct Key {
    std::u16string name;                     // as written, for writing back
    std::map<std::u16string, Value> values;  // by folded name
};

struct Hive {
    bool loaded = false;
    std::u16string damage;  // why the file could not be read, when it could not
    // The file could not be read, or was damaged and could not be kept: writing it now
    // would lose it, so this run writes nothing.
    bool keepFile = false;
    std::map<std::u16string, Key> keys;  // by folded full path, in sorted order
};

std::u16string Fold(std::u16string_view s) {
    std::u16string out(s);
    for (auto& c : out) c = FoldCase(c);
    return out;
}

std::u16string_view RootName(RegistryRoot root) {
    return root == RegistryRoot::CurrentUser ? u"HKEY_CURRENT_USER" : u"HKEY_LOCAL_MACHINE";
}

bool& ReadOnly() {
    static bool readOnly = false;
    return readOnly;
}

Hive& HiveOf(RegistryRoot root) {
    static Hive hives[2];
    return hives[root == RegistryRoot::CurrentUser ? 0 : 1];
}

std::u16string Unquote(std::u16string_view s, size_t& i, bool& ok) {
    // s[i] is the opening quote; backslash escapes \" and \\ as regedit writes them.
    std::u16string out;
    ok = false;
    for (++i; i < s.size(); ++i) {
        if (s[i] == u'\\' && i + 1 < s.size()) {
            out.push_back(s[++i]);
        } else if (s[i] == u'"') {
            ++i;
            ok = true;
            return out;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

std::u16string Quote(std::u16string_view s) {
    std::u16string out = u"\"";
    for (char16_t c : s) {
        if (c == u'"' || c == u'\\') out.push_back(u'\\');
        out.push_back(c);
    }
    out.push_back(u'"');
    return out;
}

std::u16string Trim(std::u16string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == u' ' || s[a] == u'\t' || s[a] == u'\r')) ++a;
    while (b > a && (s[b - 1] == u' ' || s[b - 1] == u'\t' || s[b - 1] == u'\r')) --b;
    return std::u16string(s.substr(a, b - a));
}

std::u16string_view TrimRight(std::u16string_view s) {
    while (!s.empty() && (s.back() == u' ' || s.back() == u'\t' || s.back() == u'\r')) s.remove_suffix(1);
    return s;
}

// True for a value line whose data is a hex list ("name"=hex:... or @=hex(7):...), the
// only kind a line-end backslash continues.
bool IsHexValueLine(std::u16string_view line) {
    size_t i = 0;
    if (!line.empty() && line[0] == u'@') {
        i = 1;
    } else if (!line.empty() && line[0] == u'"') {
        bool ok = false;
        Unquote(line, i, ok);
        if (!ok) return false;
    } else {
        return false;
    }
    return i + 3 < line.size() && line[i] == u'=' && FoldCase(line[i + 1]) == u'H' && FoldCase(line[i + 2]) == u'E' &&
           FoldCase(line[i + 3]) == u'X';
}

// Splits a .reg text into logical lines, each trimmed, with continued hex lists joined
// in one pass: a hex value line ending in a backslash goes on with the next line. A
// backslash with no line after it continues nothing and is dropped, so that the value
// never ends in one and writing it back cannot join it to the value that follows.
std::vector<std::u16string> LogicalLines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    bool continued = false;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string_view::npos) end = text.size();
        const std::u16string line = Trim(text.substr(start, end - start));
        start = end + 1;
        if (continued) {
            std::u16string& joined = lines.back();
            joined.pop_back();
            joined.resize(TrimRight(joined).size());
            joined += line;
        } else {
            lines.push_back(line);
        }
        const std::u16string& last = lines.back();
        // Only a new line's kind is looked at, so a long continued list costs one pass.
        continued = !last.empty() && last.back() == u'\\' && (continued || IsHexValueLine(last));
    }
    if (continued) {
        lines.back().pop_back();
        lines.back().resize(TrimRight(lines.back()).size());
    }
    return lines;
}

// Parses a whole .reg text; false on anything it does not understand.
bool Parse(std::u16string_view text, RegistryRoot root, Hive& hive) {
    const std::vector<std::u16string> lines = LogicalLines(text);
    size_t first = 0;
    while (first < lines.size() && lines[first].empty()) ++first;
    if (first == lines.size()) return false;
    if (lines[first] != u"Windows Registry Editor Version 5.00" && lines[first] != u"REGEDIT4") return false;

    Key* key = nullptr;
    const std::u16string prefix = std::u16string(RootName(root)) + u"\\";
    for (size_t n = first + 1; n < lines.size(); ++n) {
        const std::u16string& line = lines[n];
        if (line.empty() || line[0] == u';') continue;
        if (line[0] == u'[') {
            if (line.back() != u']') return false;
            std::u16string path = line.substr(1, line.size() - 2);
            if (!path.empty() && path[0] == u'-') {  // a deleted key
                key = nullptr;
                continue;
            }
            if (Fold(path) == Fold(RootName(root))) {
                path.clear();
            } else if (Fold(path.substr(0, prefix.size())) == Fold(prefix)) {
                path = path.substr(prefix.size());
            } else {
                return false;  // a key of another root in this root's file
            }
            Key& k = hive.keys[Fold(path)];
            if (k.name.empty()) k.name = path;
            key = &k;
            continue;
        }
        if (!key) return false;
        size_t i = 0;
        std::u16string name;
        bool ok = true;
        if (line[0] == u'@') {
            i = 1;
        } else if (line[0] == u'"') {
            name = Unquote(line, i, ok);
            if (!ok) return false;
        } else {
            return false;
        }
        if (i >= line.size() || line[i] != u'=') return false;
        const std::u16string rhs = line.substr(i + 1);
        Value v;
        v.name = name;
        if (rhs == u"-") {
            key->values.erase(Fold(name));
            continue;
        }
        if (!rhs.empty() && rhs[0] == u'"') {
            size_t j = 0;
            v.type = Value::Type::String;
            v.text = Unquote(rhs, j, ok);
            if (!ok || j != rhs.size()) return false;
        } else if (Fold(rhs.substr(0, 6)) == u"DWORD:") {
            const std::u16string digits = rhs.substr(6);
            if (digits.empty() || digits.size() > 8) return false;
            uint32_t d = 0;
            for (char16_t c : digits) {
                const int h = c >= u'0' && c <= u'9'   ? c - u'0'
                              : c >= u'a' && c <= u'f' ? c - u'a' + 10
                              : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                                       : -1;
                if (h < 0) return false;
                d = d * 16 + static_cast<uint32_t>(h);
            }
            v.type = Value::Type::Dword;
            v.dword = d;
        } else if (Fold(rhs.substr(0, 3)) == u"HEX") {
            v.type = Value::Type::Raw;  // other types are kept as they were written
            v.text = rhs;
        } else {
            return false;
        }
        key->values[Fold(name)] = std::move(v);
    }
    return true;
}

std::u16string Render(RegistryRoot root, const Hive& hive) {
    std::u16string out = u"Windows Registry Editor Version 5.00\r\n";
    for (const auto& [folded, key] : hive.keys) {
        out += u"\r\n[";
        out += RootName(root);
        if (!key.name.empty()) out += u"\\" + key.name;
        out += u"]\r\n";
        for (const auto& [f, v] : key.values) {
            out += v.name.empty() ? std::u16string(u"@") : Quote(v.name);
            out += u"=";
            switch (v.type) {
            case Value::Type::Dword: out += Format(u"dword:%08x", v.dword); break;
            case Value::Type::String: out += Quote(v.text); break;
            case Value::Type::Raw: out += v.text; break;
            }
            out += u"\r\n";
        }
    }
    return out;
}

std::u16string Decode(std::span<const uint8_t> bytes) {
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        std::u16string out;
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            out.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
        // A lone surrogate has no form in the UTF-8 the file is written back in: read it
        // as the replacement character it would become, so what is read is what is written.
        for (size_t i = 0; i < out.size(); ++i) {
            const bool high = out[i] >= 0xD800 && out[i] < 0xDC00;
            if (high && i + 1 < out.size() && out[i + 1] >= 0xDC00 && out[i + 1] < 0xE000) {
                ++i;
            } else if (out[i] >= 0xD800 && out[i] < 0xE000) {
                out[i] = 0xFFFD;
            }
        }
        return out;
    }
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return FromUtf8(text);
}

RegistryMessageMaker& TroubleMessage() {
    static RegistryMessageMaker message;
    return message;
}

void Tell(const RegistryTrouble& trouble) {
    if (TroubleMessage()) MessageBox(TroubleMessage()(trouble), {}, MB_OK | MB_ICONEXCLAMATION);
}

// Moves a damaged file out of the way, so that nothing is lost, and tells the user what
// became of it. False when it could not be moved: it then stays as it is.
bool KeepDamaged(const std::filesystem::path& file) {
    std::filesystem::path kept;
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        kept = file;
        kept += n == 1 ? std::string(".damaged") : ".damaged" + std::to_string(n);
        if (!std::filesystem::exists(kept, ec)) break;
    }
    if (::rename(file.c_str(), kept.c_str()) != 0) {
        Tell({RegistryTrouble::Kind::NotKept, file, FileError::FromErrno(errno).Description()});
        return false;
    }
    Tell({RegistryTrouble::Kind::KeptAside, file, FromUtf8(kept.filename().string())});
    return true;
}

Hive& Loaded(RegistryRoot root) {
    Hive& hive = HiveOf(root);
    if (hive.loaded) return hive;
    hive = Hive{};
    hive.loaded = true;
    const auto file = RegistryFile(root);
    std::vector<uint8_t> bytes;
    FileError error;
    if (!ReadWholeFile(file, bytes, &error)) {
        if (error.code == FileErrorCode::NotFound) return hive;
        hive.damage = error.Description();
        // A file that cannot be opened (no permission, not a file at all) is not damaged:
        // it is told, left where it is, and not written over.
        if (!ReadOnly()) {
            hive.keepFile = true;
            Tell({RegistryTrouble::Kind::NotOpened, file, error.Description()});
        }
        return hive;
    }
    Hive parsed;
    if (!Parse(Decode(bytes), root, parsed)) {
        hive.damage = u"it is not a registry file that can be read";
        if (!ReadOnly()) hive.keepFile = !KeepDamaged(file);
        return hive;
    }
    parsed.loaded = true;
    hive = std::move(parsed);
    return hive;
}

bool Store(RegistryRoot root) {
    if (ReadOnly() || HiveOf(root).keepFile) return false;
    const auto file = RegistryFile(root);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::string text = ToUtf8(Render(root, HiveOf(root)));
    return WriteWholeFile(file, text.data(), text.size());
}

}  // namespace

std::filesystem::path RegistryFile(RegistryRoot root) {
    return DeviceFolder() / "Registry" / (ToUtf8(RootName(root)) + ".reg");
}

void SetRegistryTroubleMessage(RegistryMessageMaker message) { TroubleMessage() = std::move(message); }

void SetRegistryReadOnly(bool readOnly) { ReadOnly() = readOnly; }

std::u16string RegistryDamage(RegistryRoot root) { return HiveOf(root).damage; }

void ResetRegistryCache() {
    HiveOf(RegistryRoot::CurrentUser) = Hive{};
    HiveOf(RegistryRoot::LocalMachine) = Hive{};
}

std::optional<std::string> RewriteRegistryText(std::span<const uint8_t> bytes, RegistryRoot root) {
    Hive hive;
    if (!Parse(Decode(bytes), root, hive)) return std::nullopt;
    return ToUtf8(Render(root, hive));
}

bool RegistryKey::Open(RegistryRoot root, std::u16string_view path) {
    Close();
    Hive& hive = Loaded(root);
    if (!hive.keys.contains(Fold(path))) return false;
    m_root = root;
    m_path = path;
    m_open = true;
    return true;
}

bool RegistryKey::Create(RegistryRoot root, std::u16string_view path) {
    Close();
    Hive& hive = Loaded(root);
    // Every key above the new one exists too, as in the registry itself.
    bool added = false;
    for (size_t cut = 0; cut != std::u16string_view::npos;) {
        cut = path.find(u'\\', cut + 1);
        const std::u16string_view part = path.substr(0, cut);
        if (part.empty()) continue;
        Key& k = hive.keys[Fold(part)];
        if (k.name.empty()) {
            k.name = part;
            added = true;
        }
    }
    if (added && !Store(root)) return false;
    m_root = root;
    m_path = path;
    m_open = true;
    return true;
}

void RegistryKey::Close() {
    // Values set through the key reach the file once, when the key is closed.
    if (m_open && m_dirty) Store(m_root);
    m_dirty = false;
    m_open = false;
}

namespace {

const Value* Find(RegistryRoot root, std::u16string_view path, std::u16string_view name) {
    Hive& hive = Loaded(root);
    const auto key = hive.keys.find(Fold(path));
    if (key == hive.keys.end()) return nullptr;
    const auto value = key->second.values.find(Fold(name));
    return value == key->second.values.end() ? nullptr : &value->second;
}

}  // namespace

bool RegistryKey::QueryDword(std::u16string_view name, uint32_t& value) const {
    const Value* v = m_open ? Find(m_root, m_path, name) : nullptr;
    if (!v || v->type != Value::Type::Dword) return false;
    value = v->dword;
    return true;
}

bool RegistryKey::QueryString(std::u16string_view name, std::u16string& value) const {
    const Value* v = m_open ? Find(m_root, m_path, name) : nullptr;
    if (!v || v->type != Value::Type::String) return false;
    value = v->text;
    return true;
}

namespace {

int HexDigit(char16_t c) {
    return c >= u'0' && c <= u'9'   ? c - u'0'
           : c >= u'a' && c <= u'f' ? c - u'a' + 10
           : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                    : -1;
}

// The byte list of a "hex:" or "hex(N):" value: two hex digits a byte, separated by commas.
bool HexBytes(std::u16string_view text, std::vector<uint8_t>& bytes) {
    const size_t colon = text.find(u':');
    if (colon == std::u16string_view::npos) return false;
    bytes.clear();
    std::u16string_view list = text.substr(colon + 1);
    while (!list.empty()) {
        const size_t comma = list.find(u',');
        const std::u16string item = Trim(list.substr(0, comma));
        if (item.size() != 2 || HexDigit(item[0]) < 0 || HexDigit(item[1]) < 0) return false;
        bytes.push_back(static_cast<uint8_t>(HexDigit(item[0]) * 16 + HexDigit(item[1])));
        if (comma == std::u16string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return true;
}

}  // namespace

bool RegistryKey::QueryBytes(std::u16string_view name, std::vector<uint8_t>& bytes) const {
    const Value* v = m_open ? Find(m_root, m_path, name) : nullptr;
    if (!v) return false;
    switch (v->type) {
    case Value::Type::Dword:
        bytes.assign({static_cast<uint8_t>(v->dword), static_cast<uint8_t>(v->dword >> 8),
                      static_cast<uint8_t>(v->dword >> 16), static_cast<uint8_t>(v->dword >> 24)});
        return true;
    case Value::Type::String:
        bytes.clear();
        for (char16_t c : v->text) bytes.insert(bytes.end(), {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8)});
        bytes.insert(bytes.end(), {0, 0});
        return true;
    case Value::Type::Raw: return HexBytes(v->text, bytes);
    }
    return false;
}

bool RegistryKey::SetDword(std::u16string_view name, uint32_t value) {
    if (!m_open) return false;
    Key& key = Loaded(m_root).keys[Fold(m_path)];
    if (key.name.empty()) key.name = m_path;
    Value& v = key.values[Fold(name)];
    v = Value{std::u16string(name), Value::Type::Dword, value, {}};
    m_dirty = true;
    return true;
}

bool RegistryKey::SetString(std::u16string_view name, std::u16string_view value) {
    if (!m_open) return false;
    Key& key = Loaded(m_root).keys[Fold(m_path)];
    if (key.name.empty()) key.name = m_path;
    key.values[Fold(name)] = Value{std::u16string(name), Value::Type::String, 0, std::u16string(value)};
    m_dirty = true;
    return true;
}

}  // namespace platform
