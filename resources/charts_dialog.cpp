#include "resources/charts_dialog.h"

namespace charts {

const platform::DialogTemplate& Template() {
    using namespace platform;
    // A two by two grid under the vehicle label: economy and spending above, price and the
    // table below, each cell with one or two lines of text under it. The table is a summary
    // to read, never a list to pick from, and its figures' columns widen with the window.
    // clang-format off
    static const DialogTemplate t{
        .id = kDialogId,
        .title = u"Charts",
        .cx = 340,
        .cy = 280,
        .controls = {
            {kVehicleLabel, ControlKind::Static, u"", 3, 2, 334, 9, kAlignCenter},
            {kEconomyChart, ControlKind::Chart, u"", 3, 13, 165, 110},
            {kEconomyNote, ControlKind::Static, u"", 3, 124, 165, 16},
            {kSpendingChart, ControlKind::Chart, u"", 172, 13, 165, 110},
            {kSpendingNote, ControlKind::Static, u"", 172, 124, 165, 16},
            {kPriceChart, ControlKind::Chart, u"", 3, 142, 165, 118},
            {kPriceNote, ControlKind::Static, u"", 3, 261, 165, 16},
            {kFigures, ControlKind::ListView, u"", 172, 146, 165, 96, kReadOnly | kFillColumns, 0, 0, u"Figures"},
            {kFiguresNote, ControlKind::Static, u"", 172, 244, 165, 24},
        },
        .resizable = true,
    };
    // clang-format on
    return t;
}

}  // namespace charts
