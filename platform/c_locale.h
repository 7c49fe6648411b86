// The C library's "C" locale, independent of whatever the process locale is: the
// desktop toolkit sets the user's locale at start-up, but numbers in files and
// dialogs always use '.' as the handheld's library did.
#pragma once

#include <locale.h>

namespace platform {

locale_t CLocale();

// Makes the calling thread use the "C" locale for as long as it lives.
class ScopedCLocale {
public:
    ScopedCLocale() : m_previous(uselocale(CLocale())) {}
    ~ScopedCLocale() { uselocale(m_previous); }
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t m_previous;
};

}  // namespace platform
