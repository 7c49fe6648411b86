// From the program's start to the first painted dashboard, with a database of 1,000
// vehicles: the application object and the windows' set-up, the log folder, the settings,
// the three refreshes of the start (each rereads the whole database and refills the
// chooser) and the first paint of the real window. The first start of the process is
// measured once from before the application object exists; further starts from RunMotrix.
// It needs a display: run it as `xvfb-run -a motrix-bench-startup`.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <unistd.h>
#include <filesystem>

#include "app/motrix_app.h"
#include "app/program_state.h"
#include "platform/files.h"
#include "platform/qt/qt_user_interface.h"
#include "platform/registry.h"
#include "platform/ui/dialog.h"
#include "vehicle_device.h"
#include "vehicles/database.h"

namespace {

// Notes the first paint of a dialog's surface and, once it is done, ends the dialog.
class FirstPaint : public QObject {
public:
    platform::Dialog* dashboard = nullptr;
    double seconds = 0;

    void Start(const QElapsedTimer& clock) {
        m_seen = false;
        dashboard = nullptr;
        m_clock = &clock;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_seen && watched->objectName() == QStringLiteral("dialog-surface")) {
            m_seen = true;
            // The timer runs once the paint has been handled.
            QTimer::singleShot(0, this, [this] {
                seconds = static_cast<double>(m_clock->nsecsElapsed()) / 1e9;
                if (dashboard) dashboard->EndDialog(platform::IDOK);
            });
        }
        return false;
    }

private:
    bool m_seen = false;
    const QElapsedTimer* m_clock = nullptr;
};

// The program as the user starts it: the clock runs from before the application object
// exists, so the first start also loads the fonts, the styles and the drawings.
QElapsedTimer g_processClock;

// Runs the program once, on the current device folder, until its first painted dashboard;
// returns the seconds from `clock`'s start.
double StartOnce(FirstPaint& firstPaint, platform::qt::QtUserInterface& ui, const QElapsedTimer& clock) {
    ResetProgramState();
    platform::ResetRegistryCache();
    firstPaint.Start(clock);
    ui.SetShownHook([&](platform::Dialog& dialog, QWidget&) { firstPaint.dashboard = &dialog; });
    qApp->installEventFilter(&firstPaint);
    RunMotrix();
    qApp->removeEventFilter(&firstPaint);
    return firstPaint.seconds;
}

// Registered first, so that it is the process's first start.
void BM_FirstStartOfTheProcess(benchmark::State& state) {
    for (auto _ : state) {
        platform::qt::QtUserInterface ui(2);
        FirstPaint firstPaint;
        state.SetIterationTime(StartOnce(firstPaint, ui, g_processClock));
    }
}
BENCHMARK(BM_FirstStartOfTheProcess)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Further starts in the same process, from RunMotrix to the first paint.
void BM_StartToFirstPaintedDashboard(benchmark::State& state) {
    bench::VehicleDevice device(static_cast<int>(state.range(0)));
    platform::qt::QtUserInterface ui(2);
    FirstPaint firstPaint;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        state.SetIterationTime(StartOnce(firstPaint, ui, clock));
    }
}
BENCHMARK(BM_StartToFirstPaintedDashboard)->Arg(1)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The first start's database of 1,000 vehicles is written before the clock starts.
    bench::VehicleDevice firstStart(1000);
    g_processClock.start();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
