/*
 * Works out which app's CSV export a file is and which of its columns hold which field.
 * DetectFormat decides the Format from the first non-blank line and from bare section titles. For
 * the sectioned formats, SectionTitle recognises each title line and SingleSection gives the one
 * kind the other formats have. MatchColumns then matches each header name's HeaderKey against the
 * static alias tables for that format and section kind, and MapColumns takes a user's --map pairs
 * in their place. The unit and flag helpers turn a field's text into codes or booleans.
 */
#include "history/other_apps/formats.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "history/other_apps/csv_row.h"

namespace other_apps {

namespace {

// Ties each Format to the lower-case name used by FormatName, FormatOfName and FormatNames;
// FormatNames lists the names in this order.
struct FormatEntry {
    Format format;
    std::string_view name;
};
constexpr std::array<FormatEntry, 10> kFormats = {{
    {Format::FuellyWeb, "fuelly"},
    {Format::ACar, "acar"},
    {Format::Fuelio, "fuelio"},
    {Format::Drivvo, "drivvo"},
    {Format::LubeLoggerFuel, "lubelogger-fuel"},
    {Format::LubeLoggerService, "lubelogger-service"},
    {Format::SpritmonitorFuel, "spritmonitor-fuel"},
    {Format::SpritmonitorCosts, "spritmonitor-costs"},
    {Format::Motrix, "motrix"},
    {Format::Mapped, "mapped"},
}};

// One header name (as HeaderKey gives it) for one field; a name ending in '*' matches
// every header that starts with the rest.
struct Alias {
    Field field;
    std::string_view key;
};

// The header vocabulary of one section kind of one format. MatchColumns applies each table whose
// format and kind both match.
struct SectionColumns {
    Format format;
    SectionKind kind;
    std::vector<Alias> aliases;
};

// The words of Drivvo's headers in the languages its exports are seen in.
const std::vector<Alias> kDrivvoCommon = {
    {Field::Odometer, "odometer"},
    {Field::Odometer, "odômetro"},
    {Field::Odometer, "odómetro"},
    {Field::Odometer, "hodômetro"},
    {Field::Odometer, "kilometerstand"},
    {Field::Date, "date"},
    {Field::Date, "data"},
    {Field::Date, "fecha"},
    {Field::Date, "datum"},
    {Field::Total, "total cost"},
    {Field::Total, "valor total"},
    {Field::Total, "custo total"},
    {Field::Total, "costo total"},
    {Field::Total, "coste total"},
    {Field::Total, "gesamtkosten"},
    {Field::Notes, "notes"},
    {Field::Notes, "observação"},
    {Field::Notes, "observações"},
    {Field::Notes, "observaciones"},
    {Field::Notes, "notas"},
    {Field::Notes, "notizen"},
};

// Takes `base` by value, so the shared Drivvo list is copied before the section's own aliases are
// appended after it. The common names are therefore tried first.
std::vector<Alias> With(std::vector<Alias> base, std::initializer_list<Alias> more) {
    base.insert(base.end(), more);
    return base;
}

// Built once, on the first call, as a function-local static. Within a table the order of the
// aliases matters: a column goes to the first alias that matches it and whose field has no column
// yet. In the Metadata and Vehicle sections the Date field names the column that holds the date
// format.
const std::vector<SectionColumns>& Tables() {
    static const std::vector<SectionColumns> tables = {
        {Format::FuellyWeb,
         SectionKind::FillUps,
         {{Field::Vehicle, "car_name"},
          {Field::Date, "fuelup_date"},
          {Field::Odometer, "odometer"},
          {Field::Volume, "litres"},
          {Field::Volume, "liters"},
          {Field::Volume, "gallons"},
          {Field::UnitPrice, "price"},
          {Field::Notes, "notes"},
          {Field::Missed, "missed_fuelup"},
          {Field::Partial, "partial_fuelup"}}},
        {Format::ACar,
         SectionKind::FillUps,
         {{Field::Vehicle, "vehicle"},
          {Field::Date, "date"},
          {Field::Odometer, "odometer reading"},
          {Field::DistanceUnit, "distance unit"},
          {Field::Volume, "volume"},
          {Field::VolumeUnit, "volume unit"},
          {Field::UnitPrice, "price per unit"},
          {Field::Total, "total cost"},
          {Field::Partial, "partial fill-up?"},
          {Field::Missed, "previously missed fill-ups?"},
          {Field::FuelKind, "fuel category"},
          {Field::Notes, "notes"}}},
        {Format::ACar,
         SectionKind::Costs,
         {{Field::Vehicle, "vehicle"},
          {Field::Date, "date"},
          {Field::Odometer, "odometer reading"},
          {Field::DistanceUnit, "distance unit"},
          {Field::Type, "type"},
          {Field::SubType, "sub types"},
          {Field::Total, "total cost"},
          {Field::Notes, "notes"}}},
        {Format::ACar, SectionKind::Metadata, {{Field::Date, "date format"}}},
        {Format::Fuelio,
         SectionKind::Vehicle,
         {{Field::Vehicle, "name"},
          {Field::DistanceUnit, "distunit"},
          {Field::VolumeUnit, "fuelunit"},
          {Field::Date, "importcsvdateformat"}}},
        {Format::Fuelio,
         SectionKind::FillUps,
         {{Field::Date, "data"},
          {Field::Date, "date"},
          {Field::Odometer, "odo"},
          {Field::Volume, "fuel"},
          {Field::Full, "full"},
          {Field::Total, "price"},
          {Field::UnitPrice, "volumeprice"},
          {Field::Notes, "notes"},
          {Field::Missed, "missed"}}},
        {Format::Fuelio, SectionKind::Categories, {{Field::Category, "costtypeid"}, {Field::Type, "name"}}},
        {Format::Fuelio,
         SectionKind::Costs,
         {{Field::Type, "costtitle"},
          {Field::Date, "date"},
          {Field::Odometer, "odo"},
          {Field::Category, "costtypeid"},
          {Field::Notes, "notes"},
          {Field::Total, "cost"},
          {Field::Income, "isincome"},
          {Field::Template, "istemplate"}}},
        {Format::Drivvo, SectionKind::FillUps,
         With(kDrivvoCommon, {{Field::FuelKind, "fuel"},
                              {Field::FuelKind, "combustível"},
                              {Field::FuelKind, "combustible"},
                              {Field::FuelKind, "kraftstoff"},
                              {Field::UnitPrice, "price /*"},
                              {Field::UnitPrice, "preço /*"},
                              {Field::UnitPrice, "precio /*"},
                              {Field::UnitPrice, "preis /*"},
                              {Field::Volume, "volume"},
                              {Field::Volume, "volumen"},
                              {Field::Volume, "litros"},
                              {Field::Full, "filled tank completely"},
                              {Field::Full, "tanque cheio"},
                              {Field::Full, "encheu o tanque"},
                              {Field::Full, "tanque lleno"},
                              {Field::Full, "llenó el tanque"},
                              {Field::Full, "tank vollgetankt"}})},
        {Format::Drivvo, SectionKind::Costs,
         With(kDrivvoCommon, {{Field::Type, "type of expense"},
                              {Field::Type, "type of service"},
                              {Field::Type, "tipo de despesa"},
                              {Field::Type, "tipo de serviço"},
                              {Field::Type, "tipo de gasto"},
                              {Field::Type, "tipo de servicio"},
                              {Field::Type, "art der ausgabe"},
                              {Field::Type, "art des service"}})},
        {Format::LubeLoggerFuel,
         SectionKind::FillUps,
         {{Field::Date, "date"},
          {Field::Date, "fuelup_date"},
          {Field::Odometer, "odometer"},
          {Field::Odometer, "odo"},
          {Field::Volume, "fuelconsumed"},
          {Field::Volume, "gallons"},
          {Field::Volume, "liters"},
          {Field::Volume, "litres"},
          {Field::Volume, "consumption"},
          {Field::Volume, "quantity"},
          {Field::Volume, "qty"},
          {Field::Total, "cost"},
          {Field::Total, "total cost"},
          {Field::Total, "totalcost"},
          {Field::Total, "total price"},
          {Field::UnitPrice, "price"},
          {Field::Partial, "partial_fuelup"},
          {Field::Partial, "partial tank"},
          {Field::Partial, "partial_fill"},
          {Field::Full, "isfilltofull"},
          {Field::Full, "filled up"},
          {Field::Missed, "missedfuelup"},
          {Field::Missed, "missed_fuelup"},
          {Field::Missed, "missed fill up"},
          {Field::Missed, "missed_fill"},
          {Field::Notes, "notes"}}},
        {Format::LubeLoggerService,
         SectionKind::Costs,
         {{Field::Date, "date"},
          {Field::Type, "description"},
          {Field::Total, "cost"},
          {Field::Notes, "notes"},
          {Field::Odometer, "odometer"}}},
        {Format::SpritmonitorFuel,
         SectionKind::FillUps,
         {{Field::Date, "date"},
          {Field::Odometer, "odometer"},
          {Field::Volume, "quantity"},
          {Field::Total, "total price"},
          {Field::FillType, "type"},
          {Field::FuelKind, "fuel"},
          {Field::Notes, "note"}}},
        {Format::SpritmonitorCosts,
         SectionKind::Costs,
         {{Field::Date, "date"},
          {Field::Odometer, "odometer"},
          {Field::Type, "cost type"},
          {Field::Type, "costtype"},
          {Field::Type, "title"},
          {Field::Type, "type"},
          {Field::Total, "costs"},
          {Field::Total, "cost"},
          {Field::Total, "total price"},
          {Field::Notes, "note"}}},
        {Format::Motrix,
         SectionKind::Mixed,
         {{Field::Date, "date"},
          {Field::Odometer, "odometer"},
          {Field::Type, "entry type"},
          {Field::Volume, "qty"},
          {Field::VolumeUnit, "volume"},
          {Field::UnitPrice, "price"},
          {Field::Invoice, "invoice"},
          {Field::Notes, "comments"}}},
    };
    return tables;
}

bool KeyMatches(std::string_view key, std::string_view alias) {
    if (alias.ends_with('*')) return key.starts_with(alias.substr(0, alias.size() - 1));
    return key == alias;
}

// A section title with its markers taken off: quotes, trailing delimiters, blanks.
std::string_view BareTitle(std::string_view line) {
    line = TrimBlanks(line);
    while (!line.empty() && (line.back() == ',' || line.back() == ';')) line.remove_suffix(1);
    line = TrimBlanks(line);
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') line = line.substr(1, line.size() - 2);
    return TrimBlanks(line);
}

// A lower-case title word that follows "##", with the section kind it starts.
struct TitleWord {
    std::string_view word;
    SectionKind kind;
};

// A title must equal one of these words exactly, after trimming and ASCII lower-casing; any other
// "##" title gives Ignored.
const std::vector<TitleWord> kDrivvoTitles = {
    {"refuelling", SectionKind::FillUps},    {"refueling", SectionKind::FillUps},
    {"abastecimento", SectionKind::FillUps}, {"abastecimiento", SectionKind::FillUps},
    {"repostaje", SectionKind::FillUps},     {"tanken", SectionKind::FillUps},
    {"expense", SectionKind::Costs},         {"despesa", SectionKind::Costs},
    {"gasto", SectionKind::Costs},           {"ausgabe", SectionKind::Costs},
    {"service", SectionKind::Costs},         {"serviço", SectionKind::Costs},
    {"servicio", SectionKind::Costs},        {"wartung", SectionKind::Costs},
};

// Whether the text is one of the words (lower case), its letters' case aside.
bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> words) {
    // Only `text` is folded, so the words must be written in lower case; letters outside ASCII
    // compare byte for byte.
    return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return EqualsLowerAscii(text, w); });
}

// Empty text also gives true, which is why FlagValue tests for empty first.
bool IsAll(std::string_view text, std::string_view allowed) {
    return text.find_first_not_of(allowed) == std::string_view::npos;
}

}  // namespace

// A format missing from kFormats gives an empty name.
std::string_view FormatName(Format format) {
    for (const FormatEntry& e : kFormats)
        if (e.format == format) return e.name;
    return "";
}

// Case is ignored for ASCII letters, so "LubeLogger-Fuel" gives LubeLoggerFuel; an unknown name
// gives nullopt.
std::optional<Format> FormatOfName(std::string_view name) {
    const std::string lower = LowerAscii(name);
    for (const FormatEntry& e : kFormats)
        if (e.name == lower) return e.format;
    return std::nullopt;
}

// Gives "fuelly, acar, fuelio, ..." in table order.
std::string FormatNames() {
    std::string names;
    for (const FormatEntry& e : kFormats) {
        if (!names.empty()) names += ", ";
        names += e.name;
    }
    return names;
}

// Files of these three formats are divided by title lines into sections, each with its own header,
// and SectionTitle recognises those titles.
bool HasSections(Format format) {
    return format == Format::ACar || format == Format::Fuelio || format == Format::Drivvo;
}

// The kind of the single section in a format without titles; the sectioned formats fall to Ignored
// here.
SectionKind SingleSection(Format format) {
    switch (format) {
    case Format::FuellyWeb:
    case Format::LubeLoggerFuel:
    case Format::SpritmonitorFuel: return SectionKind::FillUps;
    case Format::LubeLoggerService:
    case Format::SpritmonitorCosts: return SectionKind::Costs;
    case Format::Motrix:
    case Format::Mapped: return SectionKind::Mixed;
    default: return SectionKind::Ignored;
    }
}

// nullopt means the line is not a title but a header or a row; Ignored means it is the title of a
// section whose rows are not used. Formats without sections always give nullopt.
std::optional<SectionKind> SectionTitle(Format format, std::string_view line) {
    switch (format) {
    case Format::ACar: {
        // Titles are bare lines; every header and row is quoted and has delimiters.
        const std::string_view t = TrimBlanks(line);
        // A quote or a comma anywhere marks a header or a row, so Fill-Up Records is a title but
        // "Vehicle","Date" is not.
        if (t.empty() || t.find('"') != std::string_view::npos || t.find(',') != std::string_view::npos)
            return std::nullopt;
        const std::string key = LowerAscii(t);
        if (key == "metadata") return SectionKind::Metadata;
        if (key == "fill-up records") return SectionKind::FillUps;
        if (key == "event records") return SectionKind::Costs;
        return SectionKind::Ignored;
    }
    case Format::Fuelio: {
        const std::string_view t = BareTitle(line);
        // BareTitle removes the quotes and padding delimiters a title may carry; "## Log" gives
        // FillUps and "## CostCategories" gives Categories.
        if (!t.starts_with("##")) return std::nullopt;
        const std::string key = LowerAscii(TrimBlanks(t.substr(2)));
        if (key == "vehicle") return SectionKind::Vehicle;
        if (key == "log") return SectionKind::FillUps;
        if (key == "costcategories") return SectionKind::Categories;
        if (key == "costs") return SectionKind::Costs;
        return SectionKind::Ignored;
    }
    case Format::Drivvo: {
        const std::string_view t = BareTitle(line);
        if (!t.starts_with("##")) return std::nullopt;
        const std::string key = LowerAscii(TrimBlanks(t.substr(2)));
        for (const TitleWord& w : kDrivvoTitles)
            if (key == w.word) return w.kind;
        return SectionKind::Ignored;
    }
    default: return std::nullopt;
    }
}

// HeaderKey gives each column's key and any bracketed unit, and a field left without a column
// stays at -1. Each field takes the leftmost column that matches it. A bracketed unit on the
// odometer or volume column becomes the distance or volume unit, and after a wildcard price alias
// the rest of the key is the volume unit. A format and kind with no table, such as Mapped, leave
// every field without a column.
Columns MatchColumns(Format format, SectionKind kind, const std::vector<std::string>& header) {
    Columns columns;
    for (const SectionColumns& table : Tables()) {
        if (table.format != format || table.kind != kind) continue;
        for (size_t c = 0; c < header.size(); ++c) {
            std::string unit;
            const std::string key = HeaderKey(header[c], &unit);
            for (const Alias& alias : table.aliases) {
                int& at = columns.at[static_cast<size_t>(alias.field)];
                // The first column of a name wins (Drivvo repeats names for a second fuel).
                if (at != -1 || !KeyMatches(key, alias.key)) continue;
                at = static_cast<int>(c);
                if (alias.field == Field::Odometer && !unit.empty()) columns.distanceUnit = unit;
                if (alias.field == Field::Volume && !unit.empty()) columns.volumeUnit = unit;
                if (alias.field == Field::UnitPrice && alias.key.ends_with('*'))
                    columns.volumeUnit = std::string(TrimBlanks(key.substr(alias.key.size() - 1)));
                break;
            }
        }
    }
    if (format == Format::FuellyWeb) {
        // The units are in the header's names: a trip column "km" or "miles", a volume
        // column "litres" or "gallons".
        for (const std::string& name : header) {
            // Every header name is checked, whether or not a field took its column, so a later
            // unit name replaces an earlier one.
            const std::string key = HeaderKey(name);
            if (key == "km" || key == "miles") columns.distanceUnit = key;
            if (key == "litres" || key == "liters" || key == "gallons") columns.volumeUnit = key;
        }
    }
    return columns;
}

namespace {

struct MapField {
    std::string_view name;
    Field field;
};
// The field names --map accepts, the same ones listed in MapColumns's error text.
constexpr std::array<MapField, 10> kMapFields = {{
    {"date", Field::Date},
    {"odometer", Field::Odometer},
    {"volume", Field::Volume},
    {"price", Field::UnitPrice},
    {"total", Field::Total},
    {"type", Field::Type},
    {"notes", Field::Notes},
    {"full", Field::Full},
    {"partial", Field::Partial},
    {"missed", Field::Missed},
}};

}  // namespace

// Each pair names a field and the column that holds it, and the field name is matched regardless
// of ASCII case. A column matches by its HeaderKey or by its whole trimmed header lower-cased, so
// both "odo" and "Odo (km)" find the column Odo (km). The leftmost match wins, and a later pair
// for the same field replaces an earlier one. On a false return `why` holds the reason and
// `columns` may be partly filled.
bool MapColumns(const std::vector<std::pair<std::string, std::string>>& map, const std::vector<std::string>& header,
                Columns& columns, std::string& why) {
    for (const auto& [fieldName, column] : map) {
        const MapField* found = nullptr;
        for (const MapField& f : kMapFields)
            if (f.name == LowerAscii(fieldName)) found = &f;
        if (!found) {
            why = "--map: no field is called '" + fieldName +
                  "' (date, odometer, volume, price, total, type, notes, full, partial, missed)";
            return false;
        }
        int at = -1;
        std::string unit;
        const std::string wanted = HeaderKey(column);
        for (size_t c = 0; c < header.size() && at == -1; ++c) {
            std::string u;
            if (HeaderKey(header[c], &u) == wanted || LowerAscii(TrimBlanks(header[c])) == LowerAscii(column)) {
                at = static_cast<int>(c);
                unit = u;
            }
        }
        if (at == -1) {
            why = "--map: the file has no column '" + column + "'";
            return false;
        }
        columns.at[static_cast<size_t>(found->field)] = at;
        if (found->field == Field::Odometer && !unit.empty()) columns.distanceUnit = unit;
        if (found->field == Field::Volume && !unit.empty()) columns.volumeUnit = unit;
    }
    // The check reads `columns` as a whole, so a Date or Odometer column it already held before
    // the call also counts.
    if (columns[Field::Date] == -1 || columns[Field::Odometer] == -1) {
        why = "--map must name at least the date and odometer columns";
        return false;
    }
    return true;
}

// Lists the signatures DetectFormat tests for, with --map for any other CSV.
std::string WhatWasLookedFor() {
    return "looked for Fuelly's car_name and fuelup_date columns, aCar's Metadata and Fill-Up Records sections, "
           "Fuelio's \"## Vehicle\" and \"## Log\" sections, Drivvo's ## sections, LubeLogger's FuelConsumed or "
           "Description columns, Spritmonitor's Quantity and Total price columns, and Motrix's export header; "
           "name the columns of any other CSV with --map";
}

// The checks run in a fixed order, and the first one that holds decides. ACar comes first: a first
// line Metadata, or any line that is exactly Fill-Up Records or Event Records after trimming and
// ASCII lower-casing. A first line starting with "##" is Fuelio when its title is Vehicle or Log,
// and Drivvo for any other title. Otherwise the first non-blank line is split as a header at
// FindDelimiter's delimiter, and its keys are tested.
std::optional<Format> DetectFormat(const std::vector<std::string>& lines, bool haveMap, std::string& refusal) {
    refusal.clear();
    std::string_view first;
    for (const std::string& line : lines) {
        if (!TrimBlanks(line).empty()) {
            first = line;
            break;
        }
    }
    const std::string firstBare = LowerAscii(BareTitle(first));
    bool acarSections = false, acarFillOrEvent = false;
    for (const std::string& line : lines) {
        const std::string key = LowerAscii(TrimBlanks(line));
        if (key == "fill-up records" || key == "event records") acarFillOrEvent = true;
        if (key == "trip records" || key == "vehicles" || key == "metadata") acarSections = true;
    }
    if (firstBare == "metadata" || acarFillOrEvent) return Format::ACar;
    // ACar's other section titles, without fill-ups or events, mark a file of that format with
    // nothing to import, so it is refused rather than left unrecognised.
    if (acarSections) {
        refusal =
            "this aCar file holds no Fill-Up Records or Event Records (only vehicles or trips); "
            "export the fill-ups and events from the app";
        return std::nullopt;
    }
    if (firstBare.starts_with("##")) {
        const std::string title = std::string(TrimBlanks(std::string_view(firstBare).substr(2)));
        if (title == "vehicle" || title == "log") return Format::Fuelio;
        return Format::Drivvo;
    }
    const char delimiter = FindDelimiter(first);
    std::vector<std::string> header;
    SplitCsvRow(first, delimiter, header);
    std::vector<std::string> keys;
    for (const std::string& name : header) keys.push_back(HeaderKey(name));
    auto has = [&](std::string_view k) {
        for (const std::string& key : keys)
            if (key == k) return true;
        return false;
    };
    auto hasPrefix = [&](std::string_view k) {
        for (const std::string& key : keys)
            if (key.starts_with(k)) return true;
        return false;
    };
    // A "vehicle id" column is refused before the other header checks, with a pointer to History's
    // own CSV import.
    if (has("vehicle id")) {
        refusal = "this is a Tripwell file: bring it in with History's Import .CSV (motrix-cli import)";
        return std::nullopt;
    }
    if (has("car_name") && has("fuelup_date")) return Format::FuellyWeb;
    if (has("fuelconsumed") || has("isfilltofull") || has("missedfuelup")) return Format::LubeLoggerFuel;
    // The service export is recognised by its first three columns in this exact order plus an
    // odometer column, with at least five columns in all.
    if (keys.size() >= 5 && keys[0] == "date" && keys[1] == "description" && keys[2] == "cost" && has("odometer"))
        return Format::LubeLoggerService;
    // Only semicolon files can match these two formats. The costs format needs a date and an
    // odometer, a key starting with "cost", and no quantity column.
    if (delimiter == ';' && has("quantity") && has("total price")) return Format::SpritmonitorFuel;
    if (delimiter == ';' && has("date") && has("odometer") && hasPrefix("cost") && !has("quantity"))
        return Format::SpritmonitorCosts;
    if (has("entry type") && has("qty") && has("volume") && has("invoice")) return Format::Motrix;
    // With a map given, a file no check recognised is read through the map; a recognised file
    // keeps its own format.
    if (haveMap) return Format::Mapped;
    // An empty `refusal` here means nothing matched, unlike the refusals above.
    return std::nullopt;
}

// Miles give 0 and kilometres give 1, ignoring ASCII case; empty or unknown text gives nullopt.
std::optional<int> DistanceUnitCode(std::string_view text) {
    const std::string_view key = TrimBlanks(text);
    if (key.empty()) return std::nullopt;
    if (IsOneOf(key, {"mi", "mile", "miles"})) return 0;
    if (IsOneOf(key, {"km", "kms", "kilometers", "kilometres", "kilometer", "kilometre"})) return 1;
    return std::nullopt;
}

// Litres give 2, US gallons 0 and imperial gallons 1, and a plain "gal" counts as US gallons. kWh,
// kg and cubic metres are recognised but give -1; empty or unknown text gives nullopt.
std::optional<int> VolumeUnitCode(std::string_view text) {
    const std::string_view key = TrimBlanks(text);
    if (key.empty()) return std::nullopt;
    if (IsOneOf(key, {"l", "litres", "liters", "litre", "liter", "lt", "li.", "li"})) return 2;
    if (IsOneOf(key, {"gal", "gal.", "gallons", "gallon", "us gallons", "us gal", "gal (us)"})) return 0;
    if (IsOneOf(key, {"impgal", "imp gal", "imp gal.", "imp. gal.", "imp gallons", "imperial gallons", "uk gal",
                      "uk gallons", "gal (uk)", "gal (imp)"}))
        return 1;
    if (IsOneOf(key, {"kwh", "kg", "m3", "m³"})) return -1;
    return std::nullopt;
}

std::optional<bool> FlagValue(std::string_view text) {
    const std::string_view key = TrimBlanks(text);
    if (key.empty()) return std::nullopt;
    if (key.size() == 1 && (key[0] == '0' || key[0] == '1')) return key[0] == '1';  // most files
    if (IsOneOf(key, {"1", "yes", "true", "y", "si", "sí", "sim", "ja", "tak", "oui"})) return true;
    if (IsOneOf(key, {"0", "no", "false", "n", "não", "nao", "nein", "nie", "non"})) return false;
    // Any other run of digits is true unless it is exactly 0, so "2" gives true, while "1.0" gives
    // nullopt.
    if (IsAll(key, "0123456789")) return key != "0";
    return std::nullopt;
}

// A substring test that ignores ASCII case, so "Electricity" and "Elektro" both count; the
// accented stems match only as they are written here.
bool IsElectric(std::string_view fuelKind) {
    for (std::string_view word : {"electric", "elétric", "eléctric", "elektr"})
        if (ContainsLowerAscii(fuelKind, word)) return true;
    return false;
}

}  // namespace other_apps
