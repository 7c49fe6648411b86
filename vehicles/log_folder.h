// The folder of the vehicle logs and of their .tmp, .bak, .csv and .txt siblings. It is
// named here, in the lowest of the program's folders, because the backup (vehicles/) copies
// it as well as the log (log/) writing into it.
#pragma once

#include <string_view>

inline constexpr std::u16string_view kLogFolder = u"\\My Documents\\Garvel Files";
