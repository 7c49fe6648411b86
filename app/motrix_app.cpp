#include "app/motrix_app.h"

#include "app/dashboard_backup.h"
#include "app/motrix_dialog.h"
#include "app/program_state.h"
#include "platform/files.h"
#include "platform/time_locale.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/log_folder.h"

int CMotrixApp::Run() {
    ResetProgramState();
    // "Now" for every count of days in this run, taken before the dashboard exists.
    g_timeStart = platform::Now();
    // Usually it exists already; any failure shows later, when a log is opened.
    platform::CreateFolder(kLogFolder);
    // Before the dashboard reads a database that a restore cut short may have replaced.
    OfferUndoOfUnfinishedRestore();

    CMotrixDlg dashboard;
    dashboard.DoModal();
    return 0;
}

int RunMotrix() {
    CMotrixApp app;
    return app.Run();
}
