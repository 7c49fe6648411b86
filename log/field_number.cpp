#include "log/field_number.h"

#include "platform/text.h"

double field_number_detail::ReadFieldNumberFully(std::u16string_view text) { return platform::ReadNumber(text); }
