// The fields of one line of another program's CSV, read as leniently as those programs
// write them: fields in double quotes or bare, a doubled quote inside quotes for one
// quote, but also an inner quote left unescaped ("Station "North""), text after a closing
// quote ("Filled tank completely" 2, kept as "Filled tank completely 2"), blanks around
// bare fields and a trailing delimiter. A quoted field may hold line ends: SplitCsvRow
// then asks for the next line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace other_apps {

// Splits `line` at `delimiter`. False when a quoted field is still open at the end of
// the line (the caller appends a line end and the next line, and splits again).
bool SplitCsvRow(std::string_view line, char delimiter, std::vector<std::string>& fields);

// The delimiter of a header line: the most frequent of , ; tab and | outside quotes
// (a comma when none occurs).
char FindDelimiter(std::string_view headerLine);

// A header name made comparable: trimmed, lower case (ASCII), blanks inside collapsed to
// one, and a unit in brackets cut off into `unit` ("Odo (km)" gives "odo" and "km").
std::string HeaderKey(std::string_view name, std::string* unit = nullptr);

// Trimmed of blanks (and of a no-break space) at both ends.
std::string_view TrimBlanks(std::string_view text);
std::string LowerAscii(std::string_view text);

}  // namespace other_apps
