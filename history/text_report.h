// The text report of a vehicle to "\My Documents\Garvel Files\<label>.txt": the vehicle
// label, a sentence with its odometer and average economy, "Data:", then one line per
// record with its fields between tabs and unit names. One byte per character; every line
// ends with a carriage return alone. The previous report is replaced only once the new
// one is complete.
#pragma once

#include <string>
#include <string_view>

#include "history/export_output.h"

// The unit name of a Measure field: "Gal.", "Imp Gal.", "Li. " (with its blank) or "".
std::u16string_view ReportUnitName(std::u16string_view measureField);
// The three header lines, and the line of one record (its 149 code units) with its date
// text, carriage returns included.
void AppendReportHeader(std::string& out, std::u16string_view label, double odometer, double averageEconomy);
void AppendReportLine(std::string& out, std::u16string_view record, std::u16string_view dateText);

// Writes the report of the vehicle's log; the caller shows ExportMessage(result, label).
ExportResult WriteTextReport(std::u16string_view label, double odometer, double averageEconomy,
                             const ExportProgress& progress = {});
