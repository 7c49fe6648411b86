// The desktop's small icons for files, by a file's name: the icon theme's icon for the
// file's type as the shared MIME database tells it from the extension, else the style's
// plain file icon. The icons form one collection for the whole program, so a list keeps
// only indexes into it.
#pragma once

#include <QIcon>
#include <string_view>

namespace platform::qt {

// The index of the icon for a file of this name; names of one type share an index.
int FileIconIndex(std::u16string_view fileName);
// The icon at an index; a null icon for an unknown index.
QIcon FileIconAt(int index);

}  // namespace platform::qt
