// A stand-in start until the dashboard arrives: an empty dashboard-sized window whose
// close button ends the program.
#include "app/motrix_app.h"

#include "platform/ui/dialog.h"

namespace {

const platform::DialogTemplate& StandInTemplate() {
    static const platform::DialogTemplate t{
        .id = 102, .title = u"Motrix", .cx = 136, .cy = 159, .controls = {}, .close = platform::CloseAction::Ok};
    return t;
}

}  // namespace

int RunMotrix() {
    platform::Dialog dashboard(StandInTemplate());
    dashboard.DoModal();
    return 0;
}
