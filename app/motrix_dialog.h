// The dashboard: the program's one top-level window. It owns the vehicle database
// document for the whole run, shows the chosen vehicle's figures, and offers every command
// through its menu bar and toolbar. Each command that works on a vehicle makes the chosen
// vehicle current, runs its screen, then writes the database and refreshes.
#pragma once

#include <optional>

#include "platform/file_identity.h"
#include "platform/ui/dialog.h"
#include "vehicles/odometer_document.h"

class COdometerItem;

class CMotrixDlg : public platform::Dialog {
public:
    CMotrixDlg();
    ~CMotrixDlg() override;

    // Rereads the whole database (offering the vehicle screen for a first vehicle when there
    // is no database yet), refills the chooser, computes the selected vehicle's figures
    // into the controls, g_idDigit and g_idLight, and asks for a paint. The file is read
    // again only when it changed or a command ran since the last read: until then the
    // document and the chooser already hold what a reread would give them.
    void DashboardRefresh();
    // Writes the whole document to the database file; its own message when it cannot.
    void SaveDatabase();

    const COdometerDocument& Document() const { return m_document; }

protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;
    void OnSelChange(int id) override;
    void OnPaint(platform::Painter& painter) override;
    void OnDestroy() override;

private:
    // The commands of the menu bar and the toolbar.
    void OnAddVehicle();
    void OnEditVehicle();
    void OnDeleteVehicle();
    void OnOptions();
    void OnAbout();
    void OnFuel();
    void OnRepair();
    void OnHistory();
    void OnBackup();
    void OnRestore();

    // Select vehicle: the chooser's selection, corrected into the list, becomes current.
    void SelectVehicle();
    // The record of the chooser entry at a position, none when there is no such entry.
    COdometerItem* ChooserRecord(int position);
    // The data exchange towards the controls: the chooser shows g_strCurrentVehicle, the
    // custom reminders box the text the refresh composed.
    void TransferToControls();
    // Runs the vehicle screen for a new vehicle; keeps the record when it was saved.
    void AddNewVehicle();
    // The commands that work on the chosen vehicle are offered only while there is one.
    void UpdateCommands();

    // Whether the chooser lists the document's records, in order, as its last fill left it.
    bool ChooserShowsDocument();

    COdometerDocument m_document;
    // The database file the document was read from, while nothing has changed the document
    // since; none when the next refresh must read the file.
    std::optional<platform::FileIdentity> m_loadedFrom;
    std::u16string m_remindersText;
};
