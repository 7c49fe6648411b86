// Numbers written straight into fixed-width fields, digit for digit as Format writes them.
#pragma once

#include <cstddef>

namespace platform {

// Room for FormatFixed's text of any double with at most 6 decimals.
inline constexpr size_t kFixedTextRoom = 320;

// "%.<precision>f" of value (precision 0 to 6) exactly as Format writes it, an exact tie
// rounded away from zero, into `to` (kFixedTextRoom bytes); returns the end. For writers
// of fixed-width fields that place the digits themselves.
char* FormatFixed(char* to, double value, int precision);

}  // namespace platform
