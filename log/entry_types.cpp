/*
 * Names of log entry types as the repair screen and the History command handle them.
 * NormalizeTypeName gives custom names one form, and TypeAnywhere is the one test that the choice
 * list, the icon choice and both list merges share. During a log rewrite, AddRewriteEntryType
 * collects the kept records' EntryType fields into a working list. MergeAddedRepairTypes then
 * folds that list into the stored added types, and empties the stored list when an entry holds
 * "Eraseall".
 */
#include "log/entry_types.h"

#include <locale>
#include <optional>

#include "platform/message_box.h"
#include "vehicles/odometer_item.h"

int g_nCurrentIcon = entry_types::kDefaultIcon;

namespace {

bool IsBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// Lower case by the Unicode rules of the C library's UTF-8 locale, whatever locale the
// process runs in; plain ASCII rules when that locale is missing.
char16_t LowerCase(char16_t c) {
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
    if (c >= 0xD800 && c < 0xE000) return c;  // half of a pair: nothing to fold
    // Built once, on the first non-ASCII unit. A missing locale throws, and the empty result
    // leaves every later character unchanged.
    static const std::optional<std::locale> unicode = []() -> std::optional<std::locale> {
        try {
            return std::locale("C.UTF-8");
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }();
    if (!unicode) return c;
    const wchar_t lower = std::use_facet<std::ctype<wchar_t>>(*unicode).tolower(static_cast<wchar_t>(c));
    // A result that needs more than one UTF-16 unit, or lands in the surrogate range, keeps the
    // original character.
    return lower >= 0 && lower < 0x10000 && !(lower >= 0xD800 && lower < 0xE000) ? static_cast<char16_t>(lower) : c;
}

}  // namespace

std::u16string NormalizeTypeName(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    std::u16string name;
    name.reserve(text.size());
    for (char16_t c : text) name.push_back(LowerCase(c));
    for (size_t i = 0; i < name.size(); ++i) {
        // Capitals and other letters are above 63, so only a letter after a blank, digit or
        // punctuation starts a word. For example, "  tune-up  " gives "Tune-Up" and "4wd" gives
        // "4Wd"; letters outside a-z are never raised.
        const bool startsWord = i == 0 || name[i - 1] <= 63;
        if (startsWord && name[i] >= u'a' && name[i] <= u'z') name[i] = static_cast<char16_t>(name[i] - 32);
    }
    return name;
}

bool TypeAnywhere(std::u16string_view field, std::u16string_view name) {
    // find of an empty name matches at 0, so without this check an unset custom name would match
    // every field.
    return !name.empty() && field.find(name) != std::u16string_view::npos;
}

std::vector<std::u16string> RepairTypeChoices(COdometerItem& vehicle, const std::vector<std::u16string>& added) {
    using namespace entry_types;
    std::vector<std::u16string> choices = {std::u16string(kOilChange), std::u16string(kTuneUp),
                                           std::u16string(kRotateTires), std::u16string(kServiceTransChoice)};
    for (std::u16string& custom : vehicle.CustomName) {
        if (custom.empty()) continue;
        custom = NormalizeTypeName(custom);
        // A name of blanks alone normalises to nothing; an empty line would be no choice.
        if (!custom.empty()) choices.push_back(custom);
    }
    for (const std::u16string& entry : added) {
        if (entry.empty()) continue;
        bool known = false;
        // An added type is dropped when it holds any name offered so far, custom and earlier added
        // ones included: "Oil Change Synthetic" holds "Oil Change".
        for (const std::u16string& offered : choices) known = known || TypeAnywhere(entry, offered);
        if (!known) choices.push_back(entry);
    }
    return choices;
}

int RepairIconFor(std::u16string_view name, const COdometerItem& vehicle, int current) {
    using namespace entry_types;
    // Tested without the full stop, so the offered "Service Trans." matches too.
    const std::u16string_view services[] = {kOilChange, kTuneUp, kRotateTires, kServiceTrans};
    const int serviceIcons[] = {kOilChangeIcon, kTuneUpIcon, kRotateTiresIcon, kServiceTransIcon};
    int icon = current;
    for (int i = 0; i < 4; ++i) {
        if (TypeAnywhere(name, services[i])) icon = serviceIcons[i];
    }
    // Later matches win: a custom name beats the services, and a higher custom slot beats a lower
    // one. With custom 2 set to "Oil", "Oil Change" gets 425 + 1 = 426.
    for (int n = 0; n < 5; ++n) {
        if (TypeAnywhere(name, vehicle.CustomName[n])) icon = kFirstCustomIcon + n;
    }
    return icon;
}

void AddRewriteEntryType(std::vector<std::u16string>& working, std::u16string_view entryTypeField) {
    // Deliberately the listed entry is looked for inside the new name here, the reverse
    // of the merge below.
    for (const std::u16string& entry : working) {
        if (TypeAnywhere(entryTypeField, entry)) return;
    }
    working.emplace_back(entryTypeField);
}

bool MergeAddedRepairTypes(std::vector<std::u16string>& stored, const std::vector<std::u16string>& working) {
    if (stored.empty()) {
        stored = working;
    } else {
        for (const std::u16string& entry : working) {
            bool known = false;
            for (const std::u16string& listed : stored) known = known || TypeAnywhere(listed, entry);
            if (!known) stored.push_back(entry);
        }
    }
    // Checked after the merge, so an "Eraseall" that arrives in the working list clears the stored
    // list just as one already stored does.
    for (const std::u16string& listed : stored) {
        if (TypeAnywhere(listed, entry_types::kEraseAll)) {
            platform::MessageBox(entry_types::kErasingMessage);
            stored.clear();
            return true;
        }
    }
    return false;
}
