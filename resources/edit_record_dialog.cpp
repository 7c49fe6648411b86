/*
 * Holds the record editor's template, a static built on the first call and shared by every later
 * one. Each label sits two units below its field, and the rows step 15 units (label at 6, 21, 36
 * and so on). The three measure buttons form one radio group begun at Gallon. Save has its own id
 * kSave and is the default button, while Cancel carries IDCANCEL.
 */
#include "resources/edit_record_dialog.h"

#include "platform/message_box.h"

namespace edit_record {

// The type, invoice and comments edits take their length limits from the header (14, 10 and 80).
// The comments edit spans the width at 133 units, 24 high, taking several lines with Enter and a
// vertical scroll bar.
const platform::DialogTemplate& Template() {
    using namespace platform;
    // Labels on the left, fields on the right, the measure buttons in one row under the
    // quantity, and the comments across the screen above the buttons.
    // clang-format off
    static const DialogTemplate t{
        .id = kDialogId,
        .title = u"Edit Record",
        .cx = 139,
        .cy = 158,
        .controls = {
            {kNoId, ControlKind::Static, u"Type:", 3, 6, 40, 8},
            {kType, ControlKind::Edit, u"", 44, 4, 92, 12, kBorder, 0, kTypeLength},
            {kNoId, ControlKind::Static, u"Date:", 3, 21, 40, 8},
            {kDate, ControlKind::DatePicker, u"", 44, 19, 92, 12},
            {kNoId, ControlKind::Static, u"Mileage:", 3, 36, 40, 8},
            {kMileage, ControlKind::Edit, u"", 44, 34, 55, 12, kBorder},
            {kNoId, ControlKind::Static, u"Invoice:", 3, 51, 40, 8},
            {kInvoice, ControlKind::Edit, u"", 44, 49, 55, 12, kBorder, 0, kInvoiceLength},
            {kNoId, ControlKind::Static, u"Price/Cost:", 3, 66, 40, 8},
            {kPrice, ControlKind::Edit, u"", 44, 64, 55, 12, kBorder},
            {kNoId, ControlKind::Static, u"Quantity:", 3, 81, 40, 8},
            {kQuantity, ControlKind::Edit, u"", 44, 79, 55, 12, kBorder},
            {kGallon, ControlKind::RadioButton, u"Gallon", 3, 95, 42, 10, kGroupStart},
            {kImpGal, ControlKind::RadioButton, u"ImpGal", 48, 95, 42, 10},
            {kLitre, ControlKind::RadioButton, u"Litre", 93, 95, 42, 10},
            {kNoId, ControlKind::Static, u"Comments:", 3, 108, 60, 8},
            {kComments, ControlKind::Edit, u"", 3, 117, 133, 24, kMultiLine | kWantReturn | kVScroll | kBorder, 0,
             kCommentsLength},
            {kSave, ControlKind::Button, u"Save", 20, 144, 44, 12, kDefaultButton},
            {IDCANCEL, ControlKind::Button, u"Cancel", 75, 144, 44, 12},
        }};
    // clang-format on
    return t;
}

}  // namespace edit_record
