/*
 * Converts the vehicle database to and from JSON. DocumentToJson walks each vehicle's fields
 * through ForEachField, writing texts as UTF-8, doubles through DoubleToJson and the other fields
 * as they are, then lists the added repair types. DocumentFromJson checks the top-level members,
 * then builds a separate document field by field with type and range checks. It moves that
 * document into the caller's only when every check passed, so a failure leaves the caller's
 * document untouched. DocumentFromJsonText puts a NUL check and a parse in front of it.
 */
#include "cli/json_document.h"

#include <cmath>
#include <limits>
#include <set>
#include <type_traits>

#include "platform/text.h"

namespace cli {

nlohmann::ordered_json DoubleToJson(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return v;
}

namespace {

// Accepts any JSON number, an integer such as 3 giving 3.0, and only the three exact strings
// "NaN", "Infinity" and "-Infinity". Any other string, and any other type, returns false and
// leaves v unchanged.
bool DoubleFromJson(const nlohmann::json& j, double& v) {
    if (j.is_number()) {
        v = j.get<double>();
        return true;
    }
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s == "NaN") v = std::numeric_limits<double>::quiet_NaN();
        else if (s == "Infinity") v = std::numeric_limits<double>::infinity();
        else if (s == "-Infinity") v = -std::numeric_limits<double>::infinity();
        else return false;
        return true;
    }
    return false;
}

}  // namespace

nlohmann::ordered_json DocumentToJson(const COdometerDocument& document) {
    nlohmann::ordered_json vehicles = nlohmann::ordered_json::array();
    for (const auto& item : document.Vehicles) {
        nlohmann::ordered_json record = nlohmann::ordered_json::object();
        // The keys are the field names in the order ForEachField visits them, and ordered_json
        // keeps that order in the output.
        ForEachField(*item, [&](std::string_view name, const auto& field) {
            using T = std::decay_t<decltype(field)>;
            const std::string key(name);
            if constexpr (std::is_same_v<T, std::u16string>) record[key] = platform::ToUtf8(field);
            else if constexpr (std::is_same_v<T, double>) record[key] = DoubleToJson(field);
            else record[key] = field;
        });
        vehicles.push_back(std::move(record));
    }
    nlohmann::ordered_json types = nlohmann::ordered_json::array();
    for (const auto& type : document.AddedRepairTypes) types.push_back(platform::ToUtf8(type));
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["Vehicles"] = std::move(vehicles);
    out["AddedRepairTypes"] = std::move(types);
    return out;
}

bool DocumentFromJson(const nlohmann::json& json, COdometerDocument& document, std::string& error) {
    if (!json.is_object()) {
        error = "the top level is not an object";
        return false;
    }
    // Both members are optional, but any other top-level key is refused before anything is read.
    for (const auto& [key, value] : json.items()) {
        if (key != "Vehicles" && key != "AddedRepairTypes") {
            error = "unknown member \"" + key + "\"";
            return false;
        }
    }
    // Everything is read into result, so a failure partway leaves the caller's document as it was.
    COdometerDocument result;
    if (json.contains("Vehicles")) {
        const auto& vehicles = json["Vehicles"];
        if (!vehicles.is_array()) {
            error = "\"Vehicles\" is not an array";
            return false;
        }
        for (size_t n = 0; n < vehicles.size(); ++n) {
            const auto& record = vehicles[n];
            // Vehicles are counted from 1 in messages: the element at index 0 is "vehicle 1".
            const std::string where = "vehicle " + std::to_string(n + 1);
            if (!record.is_object()) {
                error = where + " is not an object";
                return false;
            }
            auto item = std::make_unique<COdometerItem>();
            // Collects the name of every field ForEachField visits, present in the record or not,
            // for the unknown-field check after the walk.
            std::set<std::string> known;
            bool ok = true;
            ForEachField(*item, [&](std::string_view name, auto& field) {
                known.insert(std::string(name));
                const std::string key(name);
                // Once a field has failed, the rest are skipped so that error keeps the first
                // failure; a field missing from the record keeps the new item's initial value.
                if (!ok || !record.contains(key)) return;
                const auto& j = record[key];
                using T = std::decay_t<decltype(field)>;
                if constexpr (std::is_same_v<T, std::u16string>) {
                    ok = j.is_string();
                    if (ok) field = platform::FromUtf8(j.get<std::string>());
                } else if constexpr (std::is_same_v<T, double>) {
                    ok = DoubleFromJson(j, field);
                } else {
                    // An unsigned number is compared as unsigned: read as signed, one beyond
                    // the signed range would wrap into it (18446744073709551615 as -1).
                    ok = j.is_number_unsigned()
                             ? j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                             : j.is_number_integer() && j.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                   j.get<int64_t>() <= std::numeric_limits<int32_t>::max();
                    // The range check has passed, so the int64_t value fits and the cast keeps it
                    // exactly.
                    if (ok) field = static_cast<int32_t>(j.get<int64_t>());
                }
                if (!ok) {
                    const char* kind = std::is_same_v<T, std::u16string> ? "a string"
                                       : std::is_same_v<T, double>       ? "a number"
                                                                         : "a 32-bit integer";
                    error = where + ": \"" + key + "\" is not " + kind;
                }
            });
            if (!ok) return false;
            // The second pass catches record members that match no field, such as a misspelled
            // name.
            for (const auto& [key, value] : record.items()) {
                if (!known.contains(key)) {
                    error = where + ": unknown field \"" + key + "\"";
                    return false;
                }
            }
            result.Vehicles.push_back(std::move(item));
        }
    }
    if (json.contains("AddedRepairTypes")) {
        const auto& types = json["AddedRepairTypes"];
        if (!types.is_array()) {
            error = "\"AddedRepairTypes\" is not an array";
            return false;
        }
        for (const auto& t : types) {
            if (!t.is_string()) {
                error = "\"AddedRepairTypes\" holds something other than a string";
                return false;
            }
            result.AddedRepairTypes.push_back(platform::FromUtf8(t.get<std::string>()));
        }
    }
    document = std::move(result);
    return true;
}

bool DocumentFromJsonText(std::string_view text, COdometerDocument& document, std::string& error) {
    // The reported position is the zero-based byte offset of the first NUL.
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
        error = "a NUL byte at byte " + std::to_string(nul);
        return false;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value instead of throwing.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    return DocumentFromJson(json, document, error);
}

}  // namespace cli
