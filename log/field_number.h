// Numbers of log fields, read exactly as the C library's text-to-double reads them
// (platform::ReadNumber), but without its cost for the plain decimals that fill a log.
#pragma once

#include <string_view>

double ReadFieldNumber(std::u16string_view text);
