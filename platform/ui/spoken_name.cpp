#include "platform/ui/spoken_name.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ui/control_text.h"

namespace platform {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

std::u16string Trimmed(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return std::u16string(text);
}

// "Year *" and "Oil Change:" are spoken "Year" and "Oil Change".
std::u16string LabelWords(std::u16string_view caption) {
    std::u16string words = Trimmed(ShownCaption(caption));
    while (!words.empty() && (words.back() == u':' || words.back() == u'*' || IsBlank(words.back()))) words.pop_back();
    return words;
}

bool HasWord(std::u16string_view text) {
    return std::any_of(text.begin(), text.end(), [](char16_t c) {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c > 0x7f;
    });
}

bool IsInput(const ControlTemplate& c) {
    switch (c.kind) {
    case ControlKind::Static:
    case ControlKind::GroupBox:
    case ControlKind::Picture:
    case ControlKind::Placeholder: return false;
    default: return true;
    }
}

// A label the user reads: a static text of the template with words in it ("@" is not one).
// A static the program fills (its id set, its template text empty) is a figure, not a label.
bool IsLabel(const ControlTemplate& c) { return c.kind == ControlKind::Static && HasWord(c.text); }

bool SameRow(const ControlTemplate& a, const ControlTemplate& b) { return a.y < b.y + b.cy && b.y < a.y + a.cy; }

int Right(const ControlTemplate& c) { return c.x + c.cx; }
int Bottom(const ControlTemplate& c) { return c.y + c.cy; }

class Namer {
public:
    explicit Namer(const DialogTemplate& t) : m_controls(t.controls) {}

    std::u16string Name(const ControlTemplate& c) const {
        const ControlTemplate* heading = Heading(c);
        if (heading) {
            const ControlTemplate* row = RowStart(c);
            return row ? LabelWords(row->text) + u" " + LabelWords(heading->text) : LabelWords(heading->text);
        }
        if (const ControlTemplate* label = LabelBefore(c)) return LabelWords(label->text);
        if (const ControlTemplate* group = GroupAround(c)) return LabelWords(group->text);
        return {};
    }

    std::u16string FigureName(const ControlTemplate& c) const {
        const ControlTemplate* label = LabelBefore(c);
        return label ? LabelWords(label->text) : std::u16string();
    }

private:
    // The static nearest to the left of c on its row, when no input stands between them.
    const ControlTemplate* LabelBefore(const ControlTemplate& c) const {
        const ControlTemplate* nearest = nullptr;
        for (const ControlTemplate& s : m_controls) {
            if (&s == &c || !SameRow(s, c) || Right(s) > c.x + 1) continue;
            if (s.kind != ControlKind::Static && !IsInput(s)) continue;
            if (!nearest || Right(s) > Right(*nearest)) nearest = &s;
        }
        return nearest && IsLabel(*nearest) ? nearest : nullptr;
    }

    // The leftmost label of c's row, inputs before c allowed: a table's row heading.
    const ControlTemplate* RowStart(const ControlTemplate& c) const {
        const ControlTemplate* first = nullptr;
        for (const ControlTemplate& s : m_controls)
            if (IsLabel(s) && SameRow(s, c) && Right(s) <= c.x + 1 && (!first || s.x < first->x)) first = &s;
        return first;
    }

    // The heading over c: the nearest label above it, across its middle or starting where
    // it starts, that is no input's row label (a row with no input is a row of headings).
    const ControlTemplate* Heading(const ControlTemplate& c) const {
        const int middle = c.x + c.cx / 2;
        const ControlTemplate* nearest = nullptr;
        for (const ControlTemplate& s : m_controls) {
            const bool over = (s.x <= middle && Right(s) >= middle) || std::abs(s.x - c.x) <= 2;
            if (!IsLabel(s) || s.id != kNoId || Bottom(s) > c.y + 1 || !over) continue;
            if (std::any_of(m_controls.begin(), m_controls.end(),
                            [&](const ControlTemplate& o) { return IsInput(o) && SameRow(o, s); }))
                continue;
            if (!nearest || Bottom(s) > Bottom(*nearest)) nearest = &s;
        }
        return nearest;
    }

    const ControlTemplate* GroupAround(const ControlTemplate& c) const {
        for (const ControlTemplate& g : m_controls)
            if (g.kind == ControlKind::GroupBox && HasWord(g.text) && c.x >= g.x && c.y >= g.y &&
                Right(c) <= Right(g) && Bottom(c) <= Bottom(g))
                return &g;
        return nullptr;
    }

    const std::vector<ControlTemplate>& m_controls;
};

}  // namespace

std::u16string SpokenName(const DialogTemplate& dialogTemplate, size_t index) {
    if (index >= dialogTemplate.controls.size()) return {};
    const ControlTemplate& c = dialogTemplate.controls[index];
    if (!c.name.empty()) return c.name;
    switch (c.kind) {
    case ControlKind::Button:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
    case ControlKind::GroupBox: return Trimmed(ShownCaption(c.text));
    case ControlKind::Picture:
    case ControlKind::Placeholder: return {};
    case ControlKind::Static: {
        // A label speaks its own text; a figure the program fills is named by the label
        // just before it, if any.
        if (c.id == kNoId) return {};
        return Namer(dialogTemplate).FigureName(c);
    }
    default: return Namer(dialogTemplate).Name(c);
    }
}

std::u16string SpokenFigure(std::u16string_view name, std::u16string_view shown) {
    // The blanks that align a figure ("0.00  MPG", "  6786") are layout, not words.
    std::u16string text;
    for (char16_t c : Trimmed(ShownCaption(shown)))
        if (!IsBlank(c) || text.empty() || !IsBlank(text.back())) text += IsBlank(c) ? u' ' : c;
    if (name.empty()) return text;
    if (text.empty()) return std::u16string(name);
    return std::u16string(name) + u": " + text;
}

}  // namespace platform
