// From the dashboard's History command to the painted History screen, with logs of up to
// 100,000 records (29.8 MB): the screen's set-up, the fill of the list from the log and
// the first paint of the real window. It needs a display: run it as
// `xvfb-run -a motrix-bench-history-screen`.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "app/motrix_dialog.h"
#include "app/program_state.h"
#include "bench_logs.h"
#include "peak_resident.h"
#include "platform/qt/qt_user_interface.h"
#include "platform/registry.h"
#include "resources/history_dialog.h"
#include "resources/motrix_dialog.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/database.h"

namespace {

using namespace bench;

// Notes the first paint of the History window's surface, then closes the screen.
class FirstPaint : public QObject {
public:
    QWidget* window = nullptr;
    platform::Dialog* screen = nullptr;
    const QElapsedTimer* clock = nullptr;
    double seconds = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && window && screen &&
            watched->objectName() == QStringLiteral("dialog-surface") &&
            static_cast<QWidget*>(watched)->window() == window) {
            platform::Dialog* painted = screen;
            screen = nullptr;
            // The timer runs once the paint has been handled.
            QTimer::singleShot(0, this, [this, painted] {
                seconds = static_cast<double>(clock->nsecsElapsed()) / 1e9;
                painted->EndDialog(platform::IDCANCEL);
            });
        }
        return false;
    }
};

void BM_HistoryCommandToPaintedScreen(benchmark::State& state) {
    LongLog log(static_cast<int>(state.range(0)));
    const bool peakReset = ResetPeakResident();
    COdometerDocument document;
    document.AddVehicle(std::make_unique<COdometerItem>(log.vehicle));
    if (!SaveDatabase(document)) state.SkipWithError("database");
    platform::qt::QtUserInterface ui(2);
    QElapsedTimer clock;
    FirstPaint firstPaint;
    firstPaint.clock = &clock;
    qApp->installEventFilter(&firstPaint);
    for (auto _ : state) {
        ResetProgramState();
        platform::ResetRegistryCache();
        log.Restore();
        CMotrixDlg dashboard;
        ui.SetShownHook([&](platform::Dialog& shown, QWidget& window) {
            if (&shown == &dashboard) {
                QTimer::singleShot(0, &window, [&] {
                    clock.start();
                    dashboard.UserCommand(dashboard::kHistory);  // returns when the screen has closed
                    dashboard.EndDialog(platform::IDOK);
                });
            } else if (shown.Id() == history::kDialogId) {
                firstPaint.window = &window;
                firstPaint.screen = &shown;
            }
        });
        dashboard.DoModal();
        state.SetIterationTime(firstPaint.seconds);
    }
    qApp->removeEventFilter(&firstPaint);
    state.SetItemsProcessed(state.iterations() * log.Records());
    // The peak of this log's screen alone where the kernel resets the mark; else that of the run.
    state.counters["peak_rss_MB"] = PeakResidentMiB();
    state.counters["peak_is_own"] = peakReset ? 1 : 0;
}
// Logs of 1,000, 10,000 and 100,000 records (298 KB to 29.8 MB).
BENCHMARK(BM_HistoryCommandToPaintedScreen)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(kRecords)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
