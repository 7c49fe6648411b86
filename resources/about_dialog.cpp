#include "resources/about_dialog.h"

#include "platform/message_box.h"

namespace about {

const platform::DialogTemplate& Template() {
    using namespace platform;
    // clang-format off
    static const DialogTemplate t{
        .id = kDialogId,
        .title = u"About Garvel",
        .cx = 141,
        .cy = 144,
        .controls = {
            // Each line is centred in the place the layout gives it.
            {kNoId, ControlKind::Static, u"Garvel Pro", 41, 4, 42, 8, kAlignCenter},
            {kNoId, ControlKind::Static, u"Version 1.0.12", 40, 17, 48, 8, kAlignCenter},
            {kNoId, ControlKind::Static, u"Build 110.03062005-7", 28, 26, 71, 8, kAlignCenter},
            // The two contact lines are this program's own: no address of any maker.
            {kNoId, ControlKind::Static, u"Garvel Pro for the desktop", 16, 50, 104, 8, kAlignCenter},
            {kNoId, ControlKind::Static, u"Support: see the README", 30, 60, 75, 8, kAlignCenter},
            {kNoId, ControlKind::Picture, u"", 49, 92, 32, 30, 0, kPicture},
            // The only button is the cancel button, captioned OK.
            {IDCANCEL, ControlKind::Button, u"OK", 40, 130, 49, 12, kDefaultButton},
        }};
    // clang-format on
    return t;
}

}  // namespace about
