#include "vehicles/setup_dialog.h"

#include "platform/ui/exchange.h"
#include "resources/setup_dialog.h"
#include "vehicles/settings.h"

namespace {
constexpr int kMaxLeadDistance = 5000;
constexpr int kMaxLeadDays = 90;

// A lead value as it would be applied: a whole number within its range.
bool ValidLead(std::u16string_view text, int max, int& value) {
    int v = 0;
    if (!platform::ParseDialogInteger(text, v) || v < 0 || v > max) return false;
    value = v;
    return true;
}
}  // namespace

CSetupDlg::CSetupDlg() : Dialog(setup::Template()) {}

void CSetupDlg::OnInitDialog() {
    using namespace setup;
    m_economyUnit = g_nEconomyUnit;
    m_distanceUnit = g_nDistanceUnit;
    m_fuelUnit = g_nFuelUnit;
    m_leadDistance = g_nLeadDistance;
    m_leadDays = g_nLeadDays;
    m_remindersOn = g_bRemindersOn;

    // A stored code without a button (an "Economy" of 7, say) checks none of its group.
    SetRadio(kMpg, m_economyUnit);
    SetRadio(kMiles, m_distanceUnit);
    SetRadio(kGallons, m_fuelUnit);
    SetInteger(kLeadDistance, m_leadDistance);
    SetInteger(kLeadDays, m_leadDays);
    SetCheck(kRemindersOn, m_remindersOn ? 1 : 0);
    ApplyEnabling();
    ShowUnitLabel();
}

bool CSetupDlg::ReadDialog() {
    using namespace setup;
    platform::Exchange x(*this);
    // A group with no button checked keeps the code it had, so that a stored code this
    // screen has no button for survives a visit.
    auto radio = [&](int firstId, int& member) {
        const int index = x.Radio(firstId);
        if (index >= 0) member = index;
    };
    radio(kMpg, m_economyUnit);
    radio(kMiles, m_distanceUnit);
    radio(kGallons, m_fuelUnit);
    int leadDistance = 0, leadDays = 0;
    if (x.Integer(kLeadDistance, leadDistance, 0, kMaxLeadDistance)) m_leadDistance = leadDistance;
    if (x.Integer(kLeadDays, leadDays, 0, kMaxLeadDays)) m_leadDays = leadDays;
    if (x.Ok()) m_remindersOn = GetCheck(kRemindersOn);
    return x.Ok();
}

void CSetupDlg::ApplyEnabling() {
    using namespace setup;
    // The state of the check box itself decides, so that the greying always matches it,
    // even when a lead value failed its check at the same tap.
    const bool on = GetCheck(kRemindersOn) != 0;
    for (const int id : {kLeadLabel, kLeadDistance, kLeadUnit, kLeadDays, kDaysLabel}) Enable(id, on);
}

void CSetupDlg::ShowUnitLabel() {
    using namespace setup;
    const int index = GetRadio(kMiles);
    const int unit = index >= 0 ? index : m_distanceUnit;
    SetText(kLeadUnit, unit == 1 ? u"Km" : u"Miles");
}

void CSetupDlg::OnCommand(int id) {
    using namespace setup;
    if (id == kRemindersOn) {
        ReadDialog();
        ApplyEnabling();
    } else if (id == kMiles || id == kKilometers) {
        ReadDialog();
        ShowUnitLabel();
    }
}

void CSetupDlg::OnOK() {
    if (!ReadDialog()) return;
    Apply();
    EndDialog(platform::IDOK);
}

void CSetupDlg::OnCancel() {
    using namespace setup;
    // Cancel applies what is shown too. A lead value that fails its check still shows its
    // message, but only the valid values are applied: a value outside its range never
    // reaches the settings.
    ReadDialog();
    int value = 0;
    if (ValidLead(GetText(kLeadDistance), kMaxLeadDistance, value)) m_leadDistance = value;
    if (ValidLead(GetText(kLeadDays), kMaxLeadDays, value)) m_leadDays = value;
    m_remindersOn = GetCheck(kRemindersOn);
    Apply();
    EndDialog(platform::IDCANCEL);
}

void CSetupDlg::Apply() const {
    g_nEconomyUnit = m_economyUnit;
    g_nDistanceUnit = m_distanceUnit;
    g_nFuelUnit = m_fuelUnit;
    g_nLeadDistance = m_leadDistance;
    g_nLeadDays = m_leadDays;
    g_bRemindersOn = m_remindersOn;
}
