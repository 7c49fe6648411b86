// The exports of other fuel-log programs that the import reads, each found from the
// file's contents (never its name), and each described as data: how its sections are
// marked, and which header names (matched loosely: trimmed, case-folded, a unit in
// brackets cut off) give which field of an entry. Columns are found by name, never by
// position, so a later version's added columns change nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace other_apps {

enum class Format {
    FuellyWeb,          // Fuelly's web export of fuel-ups
    ACar,               // the Fuelly / aCar app export, with sections and Metadata
    Fuelio,             // Fuelio's backup, one vehicle, with sections
    Drivvo,             // Drivvo's export, sections in the app's language
    LubeLoggerFuel,     // LubeLogger's fuel records
    LubeLoggerService,  // LubeLogger's service, repair or upgrade records
    SpritmonitorFuel,   // Spritmonitor's fuelings
    SpritmonitorCosts,  // Spritmonitor's costs
    Motrix,             // Motrix's own Export .CSV
    Mapped,             // any other CSV, columns named with --map
};

// The name used by --format and printed in the result ("fuelly", "acar", ...).
std::string_view FormatName(Format format);
std::optional<Format> FormatOfName(std::string_view name);
// Every name, for messages: "fuelly, acar, fuelio, ...".
std::string FormatNames();

// The fields an entry is made of.
enum class Field {
    Vehicle,
    Date,
    Odometer,
    Volume,
    UnitPrice,  // the price of one unit of fuel
    Total,      // the total cost
    Type,
    SubType,
    Notes,
    Full,
    Partial,
    Missed,
    DistanceUnit,  // per row
    VolumeUnit,    // per row
    FuelKind,      // "Electric" and the like cannot be a fill-up
    Income,
    Template,
    FillType,  // Spritmonitor: 1 full, 2 partial, 3 first fill-up, 0 invalid
    Category,  // Fuelio: the number of the cost's category
    Invoice,
    Count,
};
inline constexpr size_t kFieldCount = static_cast<size_t>(Field::Count);

// What the rows of a section are.
enum class SectionKind { Ignored, FillUps, Costs, Mixed, Metadata, Vehicle, Categories };

// A section title line of a format with sections: its kind, or none when the line is no
// title. `line` is the raw line.
std::optional<SectionKind> SectionTitle(Format format, std::string_view line);
// True when the format's rows come after section titles (aCar, Fuelio, Drivvo).
bool HasSections(Format format);
// The section a single-section format's rows make.
SectionKind SingleSection(Format format);

// The columns of a header line for a section: for each field, the column that gives it
// (-1 when none), and the units the header names carry.
struct Columns {
    int at[kFieldCount];
    std::string distanceUnit;  // from a header name: "km", "mi"
    std::string volumeUnit;    // "l", "gal", "impgal"
    Columns() {
        for (int& a : at) a = -1;
    }
    int operator[](Field f) const { return at[static_cast<size_t>(f)]; }
};
Columns MatchColumns(Format format, SectionKind kind, const std::vector<std::string>& header);
// The same from a user's mapping (FIELD=COLUMN): false, with the reason, when a field or
// a column is unknown.
bool MapColumns(const std::vector<std::pair<std::string, std::string>>& map, const std::vector<std::string>& header,
                Columns& columns, std::string& why);

// The format of a file from its first lines (up to a few dozen, blank ones included).
// None when no format fits: `looked` then says what was looked for; `refusal` is set when
// the file is known but holds nothing to import (a Tripwell file, aCar's trip records).
std::optional<Format> DetectFormat(const std::vector<std::string>& firstLines, bool haveMap, std::string& refusal);
// What detection looks for, for the message of a file it does not know.
std::string WhatWasLookedFor();

// A distance unit text ("km", "mi", "miles", "Kilometers") as 0 miles / 1 kilometres.
std::optional<int> DistanceUnitCode(std::string_view text);
// A volume unit text ("L", "litres", "gal", "us gallons", "imp gallons", "UK gal") as
// 0 gallons / 1 imperial gallons / 2 litres; -1 for a unit no fill-up can hold (kWh).
std::optional<int> VolumeUnitCode(std::string_view text);
// A flag's text: yes/true/1 in several languages; none for an empty or unknown text.
std::optional<bool> FlagValue(std::string_view text);
// True when a fuel kind names an electric charge.
bool IsElectric(std::string_view fuelKind);

}  // namespace other_apps
