/*
 * Tests for the helpers behind repair and entry types: tidying a typed type name, matching a name
 * inside a fixed-width log field, building the list of repair types a vehicle offers, picking a
 * repair icon, and keeping the list of added repair types. RepairTypeChoices writes tidied custom
 * names back into the vehicle it is given. MergeAddedRepairTypes needs the device fixture, whose
 * messages and queued answers stand in for the message box.
 */
#include <gtest/gtest.h>

#include "log/entry_types.h"
#include "platform/text.h"
#include "support/program_test.h"
#include "vehicles/odometer_item.h"

namespace {

using namespace entry_types;

// Each case feeds NormalizeTypeName and compares UTF-8 copies, so a failure prints readable text.
// The cases cover trimmed tabs and line breaks, digits and punctuation before a letter, and
// non-ASCII capitals that are lowered but not raised again.
TEST(NormalizeTypeName, TrimsLowersAndCapitalisesWords) {
    struct Case {
        std::u16string_view in, out;
    };
    const Case cases[] = {
        {u"oil change", u"Oil Change"},
        {u"TUNE-UP", u"Tune-Up"},
        {u"  service trans.  ", u"Service Trans."},
        {u"4x4 check", u"4X4 Check"},
        {u"o'brien tires", u"O'Brien Tires"},
        {u"ERASEALL", u"Eraseall"},
        {u"oil change and tune-up", u"Oil Change And Tune-Up"},
        {u"a(b)c?d@e", u"A(B)C?D@e"},                  // "@" has code 64: the letter after it stays small
        {u"ÉCOLE DE CONDUITE", u"école De Conduite"},  // only a to z are capitalised
        {u"\tbrakes\r\n", u"Brakes"},
        {u"   ", u""},
        {u"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::ToUtf8(NormalizeTypeName(c.in)), platform::ToUtf8(c.out)) << platform::ToUtf8(c.in);
    }
}

// Both tests are case-sensitive, and a name longer than the field never matches. "Service Trans"
// matches "Service Trans." because only the name has to occur in the field, not the whole field.
TEST(TypeTests, AreExactAndNeverMatchAnEmptyName) {
    struct Case {
        std::u16string_view field, name;
        bool atStart, anywhere;
    };
    const Case cases[] = {
        {u"Fuel          ", u"Fuel", true, true},
        {u"Fuel Filter   ", u"Fuel", true, true},
        {u"fuel          ", u"Fuel", false, false},
        {u"Brakes Front  ", u"Brakes", true, true},
        {u"Front Brakes  ", u"Brakes", false, true},
        {u"Service Trans.", u"Service Trans", true, true},
        {u"Tune-up       ", u"Tune-Up", false, false},
        {u"Oil Change    ", u"", false, false},
        {u"", u"", false, false},
        {u"Oil", u"Oil Change", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::ToUtf8(c.field) + " / " + platform::ToUtf8(c.name));
        EXPECT_EQ(TypeAtStart(c.field, c.name), c.atStart);
        EXPECT_EQ(TypeAnywhere(c.field, c.name), c.anywhere);
    }
}

// The expected order is the four built-in names, then the non-blank custom names in slot order,
// then added types exactly as stored with their padding. An added type is dropped when it contains
// a name already offered or is empty.
TEST(RepairTypeChoices, OffersBuiltInsCustomNamesThenNewAddedTypes) {
    COdometerItem vehicle;
    vehicle.CustomName[0] = u"  brake pads ";
    vehicle.CustomName[2] = u"WIPERS";
    vehicle.CustomName[4] = u"   ";
    const std::vector<std::u16string> added = {
        u"Oil Change    ",  // holds a built-in name: never offered twice
        u"",
        u"Brake Pads Rear",  // holds a custom name
        u"Fuel          ",   // a rewrite lists every name of the log, "Fuel" included
        u"Muffler       ",
        u"Muffler       ",  // holds the entry offered just before it
    };
    const std::vector<std::u16string> choices = RepairTypeChoices(vehicle, added);
    const std::vector<std::u16string> expected = {
        u"Oil Change", u"Tune-Up", u"Rotate Tires",   u"Service Trans.",
        u"Brake Pads", u"Wipers",  u"Fuel          ", u"Muffler       ",
    };
    EXPECT_EQ(choices, expected);
    // Slot 0 is tidied in place, and slot 4, which held only blanks, is cleared to empty.
    EXPECT_EQ(vehicle.CustomName[0], u"Brake Pads");
    EXPECT_EQ(vehicle.CustomName[2], u"Wipers");
    EXPECT_EQ(vehicle.CustomName[1], u"");
    EXPECT_EQ(vehicle.CustomName[4], u"");
}

// Built-in names map to 421 to 424, and custom slot n maps to 425 + n, so slot 3 gives 428. In
// "Oil Change And Tune-Up" both 421 and 422 match and the later one, 422, wins. A name that
// matches nothing returns the current icon unchanged.
TEST(RepairIconFor, TheLastMatchWinsAndNoMatchKeepsTheCurrentIcon) {
    COdometerItem vehicle;
    vehicle.CustomName[0] = u"Brakes";
    vehicle.CustomName[3] = u"Wipers";
    struct Case {
        std::u16string_view name;
        int current, icon;
    };
    const Case cases[] = {
        {u"Oil Change", kDefaultIcon, 421},
        {u"Tune-Up", kDefaultIcon, 422},
        {u"Rotate Tires", kDefaultIcon, 423},
        {u"Service Trans.", kDefaultIcon, 424},
        {u"Oil Change And Tune-Up", kDefaultIcon, 422},
        {u"Brakes Front", kDefaultIcon, 425},
        {u"Wipers", 421, 428},
        {u"Oil Change Wipers", kDefaultIcon, 428},
        {u"Muffler", kDefaultIcon, kDefaultIcon},
        {u"Muffler", 423, 423},
        {u"oil change", kDefaultIcon, kDefaultIcon},
        {u"", 424, 424},  // the empty custom names 2, 3 and 5 never match
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RepairIconFor(c.name, vehicle, c.current), c.icon) << platform::ToUtf8(c.name);
    }
}

// The list starts empty. A name is appended only when no listed entry occurs inside it, so the
// second "Fuel          " is skipped. "Fuel Filter   " is appended because the trailing blanks of
// "Fuel          " are not found in it.
TEST(AddedRepairTypes, RewriteAddsNamesNoListedEntryOccursIn) {
    std::vector<std::u16string> working;
    AddRewriteEntryType(working, u"Fuel          ");
    AddRewriteEntryType(working, u"Fuel          ");
    AddRewriteEntryType(working, u"Brake Pads    ");
    AddRewriteEntryType(working, u"Brake         ");  // "Brake Pads    " does not occur in it
    AddRewriteEntryType(working, u"Fuel Filter   ");  // deliberately not "Fuel" + blanks: added
    const std::vector<std::u16string> expected = {u"Fuel          ", u"Brake Pads    ", u"Brake         ",
                                                  u"Fuel Filter   "};
    EXPECT_EQ(working, expected);
}

class AddedRepairTypesMerge : public testing_support::DeviceTest {};

// Into an empty list the incoming names are copied whole, duplicates included. Into a non-empty
// list an incoming name is skipped when it occurs within a stored entry, so "Brake" and the
// unpadded "Muffler" are both dropped.
TEST_F(AddedRepairTypesMerge, CopiesIntoAnEmptyListOtherwiseAppendsWhatIsNotContained) {
    std::vector<std::u16string> stored;
    EXPECT_FALSE(MergeAddedRepairTypes(stored, {u"Brake Pads    ", u"Brake Pads    "}));
    EXPECT_EQ(stored, (std::vector<std::u16string>{u"Brake Pads    ", u"Brake Pads    "}));

    stored = {u"Brake Pads    "};
    EXPECT_FALSE(MergeAddedRepairTypes(stored, {u"Brake", u"Muffler       ", u"Muffler"}));
    EXPECT_EQ(stored, (std::vector<std::u16string>{u"Brake Pads    ", u"Muffler       "}));
    EXPECT_TRUE(messages.empty());
}

// "Eraseall" in either the incoming or the stored entries empties the list, shows exactly one
// message and returns true. The queued IDOK is the answer to that message box.
TEST_F(AddedRepairTypesMerge, EraseallEmptiesTheListWithAMessage) {
    std::vector<std::u16string> stored = {u"Brake Pads    "};
    answers.push_back(platform::IDOK);
    EXPECT_TRUE(MergeAddedRepairTypes(stored, {u"Eraseall      "}));
    EXPECT_TRUE(stored.empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], u"Erasing All Added Repair Types");

    // Also when the word was already stored and nothing new comes in.
    stored = {u"Old Eraseall  "};
    answers.push_back(platform::IDOK);
    EXPECT_TRUE(MergeAddedRepairTypes(stored, {}));
    EXPECT_TRUE(stored.empty());
    EXPECT_EQ(messages.size(), 2u);
}

}  // namespace
