/*
 * Describes the dashboard as data. Template builds the dialog's layout and Bar builds its menu bar
 * and toolbar, each once, in a function-local static that every later call returns by reference.
 * The control and command IDs come from the header. The painting code looks up the placeholders'
 * rectangles by those IDs, and screens.cpp reaches other screens through the command IDs, so these
 * tables must keep agreeing with the header.
 */
#include "resources/motrix_dialog.h"

namespace dashboard {

// The drums sit 8 units apart but are 10 wide, so neighbours overlap by 2. 1008 (millions) starts
// at x 5 and 1002 (ones) at 53, ending at 63; the tenths drum follows at 64. The frame spans x 2
// to 78, where the unit placeholder begins. The five lights stack at x 108 every 21 units (y 2,
// 23, 44, 65, 86), in the order of kLights. The economy figures at x 56 overlap the economy
// picture, which ends at x 68.
const platform::DialogTemplate& Template() {
    using namespace platform;
    // Pictures come before the figures written on them, so that the figures lie on top.
    // clang-format off
    static const DialogTemplate t{
        .id = kDialogId,
        .title = u"Garvel Pro",
        .cx = 136,
        .cy = 159,
        .controls = {
            {kBanner, ControlKind::Placeholder, u"", 2, 0, 106, 26},
            {kOdometerFrame, ControlKind::Placeholder, u"", 2, 27, 76, 16, 0, 0, 0, u"Odometer"},
            {1008, ControlKind::Placeholder, u"", 5, 29, 10, 12},   // millions
            {1007, ControlKind::Placeholder, u"", 13, 29, 10, 12},
            {1006, ControlKind::Placeholder, u"", 21, 29, 10, 12},
            {1005, ControlKind::Placeholder, u"", 29, 29, 10, 12},
            {1004, ControlKind::Placeholder, u"", 37, 29, 10, 12},
            {1003, ControlKind::Placeholder, u"", 45, 29, 10, 12},
            {1002, ControlKind::Placeholder, u"", 53, 29, 10, 12},  // ones
            {1009, ControlKind::Placeholder, u"", 64, 29, 10, 12},  // tenths
            {kDistanceUnit, ControlKind::Placeholder, u"", 78, 27, 27, 16},
            {1012, ControlKind::Placeholder, u"", 108, 2, 28, 21, 0, 0, 0, u"Reminder"},
            {1022, ControlKind::Placeholder, u"", 108, 23, 28, 21, 0, 0, 0, u"Oil change"},
            {1021, ControlKind::Placeholder, u"", 108, 44, 28, 21, 0, 0, 0, u"Service engine"},
            {1023, ControlKind::Placeholder, u"", 108, 65, 28, 21, 0, 0, 0, u"Rotate tires"},
            {1024, ControlKind::Placeholder, u"", 108, 86, 28, 21, 0, 0, 0, u"Trans service"},
            {kChooser, ControlKind::DropDownList, u"", 2, 43, 101, 68, kVScroll, 0, 0, u"Vehicle"},
            {kNoId, ControlKind::Picture, u"", 5, 57, 63, 30, 0, kEconomyPanel},
            {kCurrentEconomy, ControlKind::Static, kEconomyPlaceholder, 56, 56, 52, 8, 0, 0, 0, u"Current economy"},
            {kAverageEconomy, ControlKind::Static, kEconomyPlaceholder, 56, 70, 52, 10, 0, 0, 0, u"Average economy"},
            {kNoId, ControlKind::Picture, u"", 2, 86, 63, 38, 0, kRemindersPanel},
            {kOilText, ControlKind::Static, kServicePlaceholder, 58, 82, 50, 8, kAlignRight, 0, 0, u"Oil change"},
            {kTuneUpText, ControlKind::Static, kServicePlaceholder, 50, 90, 38, 8, kAlignRight, 0, 0, u"Tune-up"},
            {kTiresText, ControlKind::Static, kServicePlaceholder, 51, 98, 37, 8, kAlignRight, 0, 0, u"Tire rotate"},
            {kTransmissionText, ControlKind::Static, kServicePlaceholder, 60, 106, 48, 8, kAlignRight, 0, 0, u"Trans"},
            {kReminders, ControlKind::Edit, kNoReminders, 2, 120, 130, 36, kMultiLine | kReadOnly | kBorder | kVScroll, 0, 0,
             u"Maintenance reminders"},
        },
        .close = CloseAction::Ok,
    };
    // clang-format on
    return t;
}

// Builds one SETUP menu with four commands and an empty entry before Options, and six toolbar
// buttons. The n-th button takes kToolbarPictures[n], so the buttons and that array must stay in
// the same order.
const platform::CommandBar& Bar() {
    using namespace platform;
    static const CommandBar bar{
        .menuBar = {kMenuBarId,
                    {{u"SETUP",
                      {{kAddVehicle, u"Add Vehicle"},
                       {kEditVehicle, u"Edit Vehicle"},
                       {kDeleteVehicle, u"Delete Vehicle"},
                       {},
                       {kOptions, u"Options"}}}}},
        .toolbar = {kToolbarId,
                    17,
                    17,
                    {{kRepair, kToolbarPictures[0], u"Repair"},
                     {kFuel, kToolbarPictures[1], u"Fuel"},
                     {kHistory, kToolbarPictures[2], u"History"},
                     {kBackup, kToolbarPictures[3], u"Backup"},
                     {kRestore, kToolbarPictures[4], u"Restore"},
                     {kAbout, kToolbarPictures[5], u"About"}}},
    };
    return bar;
}

}  // namespace dashboard
