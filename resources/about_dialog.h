// The About box: the product's name, version and build, and two lines of contact.
#pragma once

#include "platform/ui/dialog_template.h"

namespace about {

inline constexpr int kDialogId = 163;
inline constexpr int kPicture = 160;  // the bitmap of the picture control

const platform::DialogTemplate& Template();

}  // namespace about
