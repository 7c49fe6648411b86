// The vehicle database as JSON: {"Vehicles": [{field: value, ...}], "AddedRepairTypes": [...]}.
// Ints are JSON integers, doubles JSON numbers that read back to the same bits (NaN and
// infinities, which JSON cannot hold, are written as the strings "NaN", "Infinity" and
// "-Infinity"), and texts strings.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "vehicles/odometer_document.h"

namespace cli {

nlohmann::ordered_json DocumentToJson(const COdometerDocument& document);
// A double as the documents write it: a number, or "NaN", "Infinity" or "-Infinity".
nlohmann::ordered_json DoubleToJson(double v);
// Fields that are missing keep the initial values of a new record; a field of the wrong
// type or an unknown field is an error, and error says which.
bool DocumentFromJson(const nlohmann::json& json, COdometerDocument& document, std::string& error);
// The same from the bytes of a JSON file. Bytes that hold a NUL are refused, since a
// reader would take the text only up to it.
bool DocumentFromJsonText(std::string_view text, COdometerDocument& document, std::string& error);

}  // namespace cli
