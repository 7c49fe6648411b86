// The CSV export of a vehicle's log to "\My Documents\Garvel Files\<label>.csv": a
// header line and one line per record in log order, eight fields each in double quotes,
// one byte per character, lines ended by a line feed. A double quote inside a field is
// doubled, as comma-separated files escape it, so every spreadsheet reads the line as
// eight fields. The previous export is replaced only once the new one is complete.
#pragma once

#include <string>
#include <string_view>

#include "history/export_output.h"

inline constexpr char kCsvHeader[] = "Date,Odometer,\"Entry Type\",Qty,Volume,Price,Invoice,Comments\n";

// The Volume name of a Measure field: "Gal.", "Imp Gal. " (with its blank), "Li." or "".
std::u16string_view CsvVolumeName(std::u16string_view measureField);
// The line of one record (its 149 code units), its line feed included; its date as
// RecordDateText gives it, or as given.
void AppendCsvLine(std::string& out, std::u16string_view record);
void AppendCsvLine(std::string& out, std::u16string_view record, std::u16string_view dateText);

// Writes the export of the vehicle's log; the caller shows ExportMessage(result, label).
ExportResult ExportLogToCsv(std::u16string_view label, const ExportProgress& progress = {});
