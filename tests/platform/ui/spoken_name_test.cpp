// The names a screen reader gives the controls of the real screens, taken from the words
// beside each control in its template.
#include <gtest/gtest.h>

#include "platform/text.h"
#include "platform/ui/control_state.h"
#include "platform/ui/spoken_name.h"
#include "resources/custom_reminders_dialog.h"
#include "resources/edit_record_dialog.h"
#include "resources/fuel_dialog.h"
#include "resources/history_dialog.h"
#include "resources/motrix_dialog.h"
#include "resources/reminders_dialog.h"
#include "resources/repair_dialog.h"
#include "resources/screens.h"
#include "resources/setup_dialog.h"
#include "resources/vehicle_dialog.h"

namespace {

using namespace platform;

// Returns the spoken name of the first control with the id; if none has it, the test fails and an
// empty string is returned, so the comparison fails as well.
std::u16string NameOf(const DialogTemplate& t, int id) {
    for (size_t i = 0; i < t.controls.size(); ++i)
        if (t.controls[i].id == id) return SpokenName(t, i);
    ADD_FAILURE() << "no control " << id << " in dialog " << t.id;
    return {};
}

struct Case {
    const char* what;
    // Called when the case is run, returning the template by reference rather than storing a copy.
    const DialogTemplate& (*tmpl)();
    int id;
    const char16_t* name;
};

TEST(SpokenName, IsTheWordsBesideTheControl) {
    const Case cases[] = {
        {"label before an edit", fuel::Template, fuel::kOdometer, u"Odometer"},
        {"label before a date", fuel::Template, fuel::kDate, u"Date"},
        {"colon dropped", fuel::Template, fuel::kQuantity, u"Qty"},
        {"label right before, not the one across the row", vehicle::Template, vehicle::kOdometer, u"Odo"},
        {"required star dropped", vehicle::Template, vehicle::kYear, u"Year"},
        {"label beside a taller multi-line edit", vehicle::Template, vehicle::kInsurance, u"Insurance"},
        {"button by its caption, without blanks", vehicle::Template, vehicle::kStandardReminders,
         u"Standard Reminders"},
        {"radio button by its caption", setup::Template, setup::kImpGallons, u"Imp. Gal."},
        {"table: row label and column heading", reminders::Template, reminders::kOilDistance, u"Oil Change Distance"},
        {"table: an edit between row label and cell", reminders::Template, reminders::kOilDays, u"Oil Change Days"},
        {"table row of its own", reminders::Template, reminders::kTransDays, u"Trans Serv. Days"},
        {"table far below its heading", custom_reminders::Template, custom_reminders::kDays[4], u"Rem 5 Days"},
        {"table's first column", custom_reminders::Template, custom_reminders::kEntry[2], u"Rem 3 Entry"},
        {"group box around the edit", repair::Template, repair::kInvoice, u"Invoice #"},
        {"group box around a multi-line edit", repair::Template, repair::kComments, u"Comments"},
        {"label before a combo box", repair::Template, repair::kType, u"Repair Type"},
        {"label over the edit, where it starts", edit_record::Template, edit_record::kComments, u"Comments"},
        {"figure named by its label", fuel::Template, fuel::kEconomy, u"Fuel Economy"},
        {"template's name: a symbol is no label", fuel::Template, fuel::kPrice, u"Price"},
        {"template's name: the label belongs to the row", setup::Template, setup::kLeadDays, u"Lead days"},
        {"template's name: words only painted", dashboard::Template, dashboard::kCurrentEconomy, u"Current economy"},
        {"template's name: no label at all", history::Template, history::kList, u"Entries"},
        {"a label speaks its own text", setup::Template, setup::kLeadLabel, u""},
        {"a unit after an edit names nothing", setup::Template, setup::kLeadUnit, u""},
    };
    // Both sides are converted to UTF-8 before comparing, and `what` labels the failing case.
    for (const Case& c : cases) EXPECT_EQ(ToUtf8(NameOf(c.tmpl(), c.id)), ToUtf8(c.name)) << c.what;
}

// Every control a user can reach with the keyboard, on every screen and the record
// editor (which opens on a chosen entry only), has a name; a hidden one is never reached.
TEST(SpokenName, EveryControlThatTakesTheFocusHasOne) {
    // The record editor's template is added by hand, and then one template per program screen
    // follows it.
    std::vector<const DialogTemplate*> templates{&edit_record::Template()};
    for (const Screen& screen : ProgramScreens()) templates.push_back(&screen.tmpl());
    for (const DialogTemplate* t : templates) {
        for (size_t i = 0; i < t->controls.size(); ++i) {
            // A fresh state reset from the template gives each control's state as it opens, so
            // only the template decides focus and visibility here.
            ControlState state;
            state.Reset(t->controls[i]);
            // Labels and other controls that never take the focus, along with hidden ones, are
            // allowed an empty name.
            if (state.TakesFocus() && state.visible) {
                EXPECT_FALSE(SpokenName(*t, i).empty()) << t->id << " control " << state.Id();
            }
        }
    }
}

// The cases show the rule: the name, a colon and the shown text, with aligning blanks dropped and
// a doubled ampersand read as one; when either part is empty, only the other is spoken.
TEST(SpokenFigure, NamesWhatIsShown) {
    const struct {
        const char16_t* name;
        const char16_t* shown;
        const char16_t* spoken;
    } cases[] = {
        {u"Current economy", u"31.42  MPG", u"Current economy: 31.42 MPG"},
        {u"Tune-up", u"  6786", u"Tune-up: 6786"},  // the blanks that align a figure are not said
        {u"Fuel Economy", u"Enter Odometer && Fuel", u"Fuel Economy: Enter Odometer & Fuel"},
        {u"Odometer", u"", u"Odometer"},
        {u"", u"History of 2004 Honda", u"History of 2004 Honda"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToUtf8(SpokenFigure(c.name, c.shown)), ToUtf8(c.spoken));
}

}  // namespace
