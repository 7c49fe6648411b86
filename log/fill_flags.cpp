#include "log/fill_flags.h"

std::u16string_view FillFlagsInvoice(FillFlags flags) {
    if (flags.partial && flags.missed) return kMissedPartialFillWord;
    if (flags.partial) return kPartialFillWord;
    if (flags.missed) return kMissedFillWord;
    return {};
}

FillFlags FillFlagsOf(std::u16string_view field) {
    while (!field.empty() && field.back() == u' ') field.remove_suffix(1);
    // Exact words only: an invoice number a person typed is never read as a flag.
    if (field == kPartialFillWord) return {true, false};
    if (field == kMissedFillWord) return {false, true};
    if (field == kMissedPartialFillWord) return {true, true};
    return {};
}
