// Partial and missed fill-ups, kept inside a record's fields so that the handheld still
// reads the log: the flag is the whole text of the fill-up's Invoice field, one of three
// words a person reads at a glance in the History list and the export ("Partial",
// "Missed", "Miss+Part"). A fill-up without one of them is a full tank after the one
// before, as every fill-up the entry screens write is.
//
// The economy rule they carry (Charts, motrix-cli stats): a partial fill has no figure
// of its own, its fuel and distance go into the next full fill's figure; a fill-up after
// missed ones has no figure and starts a new interval; the average is the distance over
// the fuel of the intervals that have a figure.
#pragma once

#include <string_view>

struct FillFlags {
    bool partial = false;  // the tank was not filled up
    bool missed = false;   // fill-ups before this one were not logged
    bool operator==(const FillFlags&) const = default;
};

inline constexpr std::u16string_view kPartialFillWord = u"Partial";
inline constexpr std::u16string_view kMissedFillWord = u"Missed";
inline constexpr std::u16string_view kMissedPartialFillWord = u"Miss+Part";

// The Invoice text of a fill-up with these flags; empty for a full fill after the one before.
std::u16string_view FillFlagsInvoice(FillFlags flags);
// The flags an Invoice field (as stored, blanks included) says; none for any other text.
FillFlags FillFlagsOf(std::u16string_view invoiceField);
