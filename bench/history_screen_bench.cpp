// From the dashboard's History command to the painted History screen, with logs of up to
// 100,000 records (29.8 MB): the screen's set-up, the fill of the list from the log and
// the first paint of the real window. With a million entries (298 MB) the same beside its
// floor, a bare Qt table view of the same rows read from the same file
// (motrix-bench-bare-table, a process of its own), then the keyboard's jump to the list's
// end and its selection there. It needs a display: run it as
// `xvfb-run -a motrix-bench-history-screen`.
#include <benchmark/benchmark.h>
#include <time.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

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

double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Notes the first paint of the History window's surface, hands the painted screen to
// `then`, and closes the screen.
class FirstPaint : public QObject {
public:
    QWidget* window = nullptr;
    platform::Dialog* screen = nullptr;
    double wall0 = 0, cpu0 = 0;
    double wall = 0, cpu = 0;
    std::function<void(platform::Dialog&, QWidget&)> then;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && window && screen &&
            watched->objectName() == QStringLiteral("dialog-surface") &&
            static_cast<QWidget*>(watched)->window() == window) {
            platform::Dialog* painted = screen;
            screen = nullptr;
            // The timer runs once the paint has been handled.
            QTimer::singleShot(0, this, [this, painted] {
                wall = Seconds(CLOCK_MONOTONIC) - wall0;
                cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
                if (then) then(*painted, *window);
                painted->EndDialog(platform::IDCANCEL);
            });
        }
        return false;
    }
};

// A device whose database holds the log's vehicle.
void SaveTheVehicle(benchmark::State& state, const LongLog& log) {
    COdometerDocument document;
    document.AddVehicle(std::make_unique<COdometerItem>(log.vehicle));
    if (!SaveDatabase(document)) state.SkipWithError("database");
}

// The dashboard's History command, timed from the command to the first paint of the
// History screen.
void OpenHistory(platform::qt::QtUserInterface& ui, FirstPaint& firstPaint) {
    ResetProgramState();
    platform::ResetRegistryCache();
    CMotrixDlg dashboard;
    ui.SetShownHook([&](platform::Dialog& shown, QWidget& window) {
        if (&shown == &dashboard) {
            QTimer::singleShot(0, &window, [&] {
                firstPaint.wall0 = Seconds(CLOCK_MONOTONIC);
                firstPaint.cpu0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
                dashboard.UserCommand(dashboard::kHistory);  // returns when the screen has closed
                dashboard.EndDialog(platform::IDOK);
            });
        } else if (shown.Id() == history::kDialogId) {
            firstPaint.window = &window;
            firstPaint.screen = &shown;
        }
    });
    qApp->installEventFilter(&firstPaint);
    dashboard.DoModal();
    qApp->removeEventFilter(&firstPaint);
}

void BM_HistoryCommandToPaintedScreen(benchmark::State& state) {
    LongLog log(static_cast<int>(state.range(0)));
    const bool peakReset = ResetPeakResident();
    SaveTheVehicle(state, log);
    platform::qt::QtUserInterface ui(2);
    FirstPaint firstPaint;
    for (auto _ : state) {
        log.Restore();
        OpenHistory(ui, firstPaint);
        state.SetIterationTime(firstPaint.wall);
    }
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

struct BareTable {
    bool ok = false;
    double wall = 0, cpu = 0, peakMiB = 0;
    int rows = 0;
};

// The floor's own figures, as motrix-bench-bare-table prints them at its first paint.
BareTable RunBareTable(const std::filesystem::path& log) {
    BareTable run;
    const std::string command = std::string(BARE_TABLE_BINARY) + " '" + log.string() + "'";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return run;
    run.ok = std::fscanf(out, "%lf %lf %lf %d", &run.wall, &run.cpu, &run.peakMiB, &run.rows) == 4;
    run.ok = pclose(out) == 0 && run.ok;
    return run;
}

// History with a million entries against the bare table, one after the other in each
// round: the command to the painted list (wall and CPU), the peak resident size of each, and
// the time from Ctrl+End in the list to the last row selected and painted.
void BM_MillionEntriesAgainstBareTable(benchmark::State& state) {
    LongLog log(1000000);
    SaveTheVehicle(state, log);
    platform::qt::QtUserInterface ui(2);
    FirstPaint firstPaint;
    double wall = 0, cpu = 0, baseWall = 0, baseCpu = 0, peak = 0, basePeak = 0, toTheEnd = 0, toTheEndCpu = 0;
    firstPaint.then = [&](platform::Dialog& screen, QWidget& window) {
        auto* list = window.findChild<QAbstractItemView*>(QStringLiteral("control-%1").arg(history::kList));
        if (!list) return state.SkipWithError("no list");
        // The first key puts the cursor on the first row, as focusing the list does.
        QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
        QApplication::sendEvent(list, &home);
        QApplication::processEvents();
        const double wall0 = Seconds(CLOCK_MONOTONIC), cpu0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QApplication::sendEvent(list, &end);
        QApplication::processEvents();
        list->viewport()->repaint();
        toTheEnd = std::max(toTheEnd, 1e3 * (Seconds(CLOCK_MONOTONIC) - wall0));
        toTheEndCpu = std::max(toTheEndCpu, 1e3 * (Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0));
        platform::ListView rows = screen.List(history::kList);
        if (rows.Selected() != rows.RowCount() - 1) state.SkipWithError("the last row is not selected");
    };
    for (auto _ : state) {
        const BareTable bare = RunBareTable(log.Path());
        if (!bare.ok) return state.SkipWithError("motrix-bench-bare-table failed");
        baseWall += bare.wall;
        baseCpu += bare.cpu;
        basePeak = std::max(basePeak, bare.peakMiB);
        ResetPeakResident();
        OpenHistory(ui, firstPaint);
        peak = std::max(peak, PeakResidentMiB());
        wall += firstPaint.wall;
        cpu += firstPaint.cpu;
        state.SetIterationTime(firstPaint.wall);
    }
    state.counters["wall_x"] = wall / baseWall;
    state.counters["cpu_x"] = cpu / baseCpu;
    state.counters["base_wall_ms"] = 1e3 * baseWall / static_cast<double>(state.iterations());
    state.counters["peak_rss_MB"] = peak;
    state.counters["base_peak_rss_MB"] = basePeak;
    state.counters["peak_x"] = peak / basePeak;
    state.counters["end_select_ms"] = toTheEnd;
    state.counters["end_select_cpu_ms"] = toTheEndCpu;
}
BENCHMARK(BM_MillionEntriesAgainstBareTable)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
