// The base class of every screen: a modal dialog built from a template.
//
// How a screen is written (the template in resources/, the class beside its logic):
//
//   // resources/reminders_dialog.h / .cpp
//   namespace reminders {
//   inline constexpr int kDialogId = 165, kOilDistance = 1023, kOilDays = 1024;
//   const platform::DialogTemplate& Template();
//   }
//   const platform::DialogTemplate& reminders::Template() {
//       using namespace platform;
//       static const DialogTemplate t{
//           .id = kDialogId, .title = u"Reminders", .cx = 136, .cy = 150,
//           .controls = {
//               {kNoId, ControlKind::Static, u"Oil Change:", 4, 20, 40, 8},
//               {kOilDistance, ControlKind::Edit, u"", 48, 18, 40, 12, kBorder},
//               {kOilDays, ControlKind::Edit, u"", 92, 18, 30, 12, kBorder | kDigitsOnly, 0, 3},
//               {IDOK, ControlKind::Button, u"Save", 20, 130, 40, 14, kDefaultButton},
//               {IDCANCEL, ControlKind::Button, u"Cancel", 76, 130, 40, 14},
//           }};
//       return t;
//   }
//
//   // vehicles/reminders_dialog.h / .cpp
//   class CRemindersDlg : public platform::Dialog {
//   public:
//       CRemindersDlg() : Dialog(reminders::Template()) {}
//   protected:
//       void OnInitDialog() override { SetNumber(reminders::kOilDistance, g_pCurrentItem->OilChangeDistance); }
//       void OnOK() override {
//           platform::Exchange x(*this);           // reads in order, stops at the first failed rule
//           int days = x.Integer(reminders::kOilDays, 0, 999);
//           double distance = x.Number(reminders::kOilDistance, 0, 9999999.9);
//           if (!x.Ok()) return;                   // message shown, focus on that edit, dialog open
//           g_pCurrentItem->OilChangeDays = days;
//           g_pCurrentItem->OilChangeDistance = distance;
//           EndDialog(platform::IDOK);
//       }
//   };
//
//   // tests/vehicles/reminders_dialog_test.cpp
//   headless::HeadlessUi ui;                       // installs itself; answers message boxes
//   ui.OnDialog(reminders::kDialogId, [](headless::DialogDriver& d) {
//       d.Type(reminders::kOilDays, u"1000");
//       d.Click(platform::IDOK);                   // refused: message, dialog stays open
//       EXPECT_EQ(d.Focus(), reminders::kOilDays);
//       d.Type(reminders::kOilDays, u"999");
//       d.Click(platform::IDOK);
//   });
//   ui.AnswerMessages({platform::IDOK});
//   EXPECT_EQ(CRemindersDlg().DoModal(), platform::IDOK);
//   EXPECT_EQ(ui.Messages().size(), 1u);
//
// Controls are reached only by id. A control of the template keeps its state for as long
// as the dialog object lives; DoModal puts every control back to its template first.
#pragma once

#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/message_box.h"
#include "platform/ui/chart_view.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/control_state.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/dialog_view.h"
#include "platform/ui/geometry.h"
#include "platform/ui/list_view.h"
#include "platform/ui/painter.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/tree_view.h"

namespace platform {

class Dialog {
public:
    explicit Dialog(const DialogTemplate& dialogTemplate, const CommandBar* commandBar = nullptr);
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Runs the dialog on the current user interface until EndDialog; returns its result,
    // -1 when no user interface is installed or the dialog is already open. Dialogs nest.
    int DoModal();
    // Ends the dialog with this result once the current notification returns.
    void EndDialog(int result);
    bool IsOpen() const { return m_open; }
    bool HasEnded() const { return m_ended; }
    int Result() const { return m_result; }

    const DialogTemplate& Template() const { return m_template; }
    int Id() const { return m_template.id; }
    const std::u16string& Title() const { return m_title; }
    void SetTitle(std::u16string_view title);
    Size ClientSize() const;  // pixels; the template's size (within the screen) until the window is resized
    // The least client size of a resizable dialog: the template's, or the screen's room
    // where that is smaller.
    Size LeastClientSize() const;
    // A resizable dialog asks for a client size other than its template's (History opens
    // wide enough for all its columns): it gets it within the screen's room, no smaller
    // than the least, and hears OnSize.
    void SetClientSize(Size client);
    // Told by the rendering as the dialog opens: the most client area (dialog pixels) a
    // window can have on the screen it opens on. A resizable dialog opens within it.
    void SetScreenRoom(Size room);

    // Command bar (menu and toolbar); may also be set in OnInitDialog; none by default.
    const CommandBar* GetCommandBar() const { return m_commandBar; }
    void SetCommandBar(const CommandBar* commandBar);
    void EnableCommand(int command, bool enabled);
    void CheckCommand(int command, bool checked);
    bool IsCommandEnabled(int command) const;
    bool IsCommandChecked(int command) const;

    // Any control.
    std::u16string GetText(int id) const;
    void SetText(int id, std::u16string_view text);
    void SetNumber(int id, double value);  // general form, 15 significant digits
    void SetSingle(int id, float value);   // general form, 6 significant digits
    void SetInteger(int id, int value);
    int GetCheck(int id) const;  // 1 checked, 0 not
    void SetCheck(int id, int check);
    // Radio groups, named by their first button: the index of the checked button in the
    // group, -1 when none; SetRadio checks the one at index and clears the others.
    int GetRadio(int firstId) const;
    void SetRadio(int firstId, int index);
    void Enable(int id, bool enabled = true);
    bool IsEnabled(int id) const;
    void Show(int id, bool visible = true);
    bool IsVisible(int id) const;
    void SetFocus(int id);
    int Focus() const { return m_focus; }  // kNoId when no control has it
    void SetLimitText(int id, int maxLength);
    // The text and background colour of a control (a figure written on a dark panel).
    void SetColors(int id, std::optional<Color> text, std::optional<Color> back = std::nullopt);
    Rect ControlRect(int id) const;   // dialog pixels, from the dialog's client top-left
    Rect ControlUnits(int id) const;  // the template's rectangle, in dialog units
    void MoveControl(int id, const Rect& pixels);
    void Invalidate();  // paint again

    // Kinds with items. Each call names the control; the object is a short-lived handle.
    ComboBox Combo(int id);
    ListView List(int id);
    TreeView Tree(int id);
    DatePicker Date(int id);
    ProgressBar Progress(int id);
    ChartView Chart(int id);

    // For the renderings: the controls in template order, and what the user does. Each
    // User... call changes the controls' state as a real control would and sends the
    // notifications; none of them runs on a disabled or hidden control.
    const std::vector<ControlState>& Controls() const { return m_controls; }
    const ControlState* FindControl(int id) const;
    void UserTyped(int id, std::u16string_view text);  // the text after one keystroke
    void UserClicked(int id);
    void UserPicked(int id, int index);                      // combo item or list row (-1 none); tree: item handle
    void UserSetDate(int id, int year, int month, int day);  // keeps the time of day
    void UserFocus(int id);
    // The user activated the chosen row of a list or item of a tree (Enter or a
    // double-click); true when the dialog acted on it, otherwise Enter is the dialog's.
    bool UserActivated(int id);
    void UserCommand(int command);
    void UserPenDown(int x, int y) { OnPenDown(x, y); }
    void UserPenMove(int x, int y) { OnPenMove(x, y); }
    void UserPenUp(int x, int y) { OnPenUp(x, y); }
    // The user resized the window (a resizable template only): the new client size in
    // dialog pixels, no smaller than the least; the dialog hears OnSize.
    void UserResized(Size client);
    void UserClose();   // the window's close button: OK or Cancel as the template says
    void UserEnter();   // Enter outside a want-return edit: the default button
    void UserEscape();  // Escape: Cancel (ignored where the close button is OK and no Cancel button exists)
    void Paint(Painter& painter) { OnPaint(painter); }

protected:
    // Notifications. The defaults do nothing, except OnOK and OnCancel, which end the
    // dialog with IDOK and IDCANCEL.
    virtual void OnInitDialog() {}
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    virtual void OnCommand(int /*id*/) {}     // buttons other than IDOK/IDCANCEL, radio, check, menu, toolbar
    virtual void OnEditChange(int /*id*/) {}  // text changed by the user (not by SetText)
    virtual void OnKillFocus(int /*id*/) {}   // the control lost the focus
    virtual void OnSelChange(int /*id*/) {}   // combo, list, tree or date picker selection changed by the user
    virtual bool OnItemActivate(int /*id*/) { return false; }  // a list's row or tree's item activated
    virtual void OnPaint(Painter& /*painter*/) {}
    virtual void OnPenDown(int /*x*/, int /*y*/) {}  // on the dialog's own surface, dialog pixels
    virtual void OnPenMove(int /*x*/, int /*y*/) {}
    virtual void OnPenUp(int /*x*/, int /*y*/) {}
    virtual void OnDestroy() {}
    virtual void OnSize(Size /*client*/) {}  // a resizable dialog's window changed size (dialog pixels)

private:
    friend class ComboBox;
    friend class ListView;
    friend class TreeView;
    friend class DatePicker;
    friend class ProgressBar;
    friend class ChartView;

    ControlState* Find(int id, const char* operation);
    const ControlState* Find(int id, const char* operation) const;
    ControlState& Expect(int id, const char* operation, std::initializer_list<ControlKind> kinds);
    void Changed(const ControlState& control, Change change, int index = -1);
    void MoveFocus(int id, bool byProgram = false);
    void ResetControls();
    int FirstFocusable() const;

    const DialogTemplate& m_template;
    const CommandBar* m_commandBar = nullptr;
    std::u16string m_title;
    std::vector<ControlState> m_controls;  // never resized after construction
    ControlState m_missing;                // stands in for an id that names no control
    std::map<int, bool> m_commandDisabled, m_commandChecked;
    std::unique_ptr<DialogView> m_view;
    std::optional<Size> m_resized;  // the client size the user gave the window
    std::optional<Size> m_room;     // the screen's room for the client area
    int m_focus = kNoId;
    int m_result = 0;
    bool m_open = false;
    bool m_ended = false;
};

}  // namespace platform
