// Entry type names: the built-in names, the tests that recognise a name in a stored
// EntryType field, the normalisation every stored repair name goes through, the choices
// of the repair screen, the icons of repair types and the list of added repair types.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class COdometerItem;

namespace entry_types {
inline constexpr std::u16string_view kFuel = u"Fuel";
inline constexpr std::u16string_view kOilChange = u"Oil Change";
inline constexpr std::u16string_view kTuneUp = u"Tune-Up";
inline constexpr std::u16string_view kRotateTires = u"Rotate Tires";
inline constexpr std::u16string_view kServiceTransChoice = u"Service Trans.";  // as offered
inline constexpr std::u16string_view kServiceTrans = u"Service Trans";         // as tested
inline constexpr std::u16string_view kService = u"Service";
inline constexpr std::u16string_view kParking = u"Parking";
inline constexpr std::u16string_view kExpense = u"Expense";
inline constexpr std::u16string_view kAdjust = u"Adjust";
inline constexpr std::u16string_view kInspect = u"Inspect";
inline constexpr std::u16string_view kTyre = u"Tyre";
inline constexpr std::u16string_view kTire = u"Tire";
inline constexpr std::u16string_view kEraseAll = u"Eraseall";
inline constexpr std::u16string_view kErasingMessage = u"Erasing All Added Repair Types";

// Icons of repair types (bitmap resource ids).
inline constexpr int kDefaultIcon = 139;
inline constexpr int kOilChangeIcon = 421;
inline constexpr int kTuneUpIcon = 422;
inline constexpr int kRotateTiresIcon = 423;
inline constexpr int kServiceTransIcon = 424;
inline constexpr int kFirstCustomIcon = 425;  // custom reminders 1 to 5: 425 to 429
}  // namespace entry_types

// The icon the repair screen shows; it is never stored.
extern int g_nCurrentIcon;

// Trims blanks, lower-cases, then capitalises each a-z that starts the text or follows a
// character with a code of 63 or less: "o'brien tires" gives "O'Brien Tires".
std::u16string NormalizeTypeName(std::u16string_view text);

// The two name tests. Both compare exact characters, capitals included, and are false
// for an empty name; trailing blanks of a stored field do not matter to either.
inline bool TypeAtStart(std::u16string_view field, std::u16string_view name) {
    return !name.empty() && field.starts_with(name);
}
bool TypeAnywhere(std::u16string_view field, std::u16string_view name);

// The names the repair screen offers, in order: the four built-in ones, the vehicle's
// custom reminder names (normalised in the record as a side effect), then each added
// type that is not empty and holds none of the names offered before it.
std::vector<std::u16string> RepairTypeChoices(COdometerItem& vehicle, const std::vector<std::u16string>& added);

// The icon for a repair name: the last of the nine tests (the four services, then the
// non-empty custom names 1 to 5, each looked for anywhere in the name) that matches;
// current when none does.
int RepairIconFor(std::u16string_view name, const COdometerItem& vehicle, int current);

// The log rewrite's step for one kept record: its 14-character EntryType field joins the
// working list when the list is empty or none of its entries occurs in the field.
void AddRewriteEntryType(std::vector<std::u16string>& working, std::u16string_view entryTypeField);

// The end of the History command: merges the working list into the stored one (all of
// it when the stored list is empty, otherwise each entry that occurs in no stored entry),
// then, when a stored entry contains "Eraseall", shows "Erasing All Added Repair Types"
// and empties the stored list. Returns true when it emptied the list.
bool MergeAddedRepairTypes(std::vector<std::u16string>& stored, const std::vector<std::u16string>& working);
