// The same fill of 100,000 rows of nine columns with the list shown in a real window under
// Qt's offscreen platform: the time until the list is laid out and painted, the memory it
// takes, and the time to scroll the shown list by one page and repaint it.
#include <benchmark/benchmark.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QScrollBar>

#include <functional>

#include "list_fill.h"
#include "platform/qt/qt_user_interface.h"

namespace {

class ListDlg : public platform::Dialog {
public:
    ListDlg() : Dialog(bench::ListTemplate()) {}
    void OnInitDialog() override { bench::AddColumns(List(bench::kListId)); }
};

// Opens the list dialog in a window and runs `work` once it is shown.
void WithShownList(const std::function<void(platform::Dialog&, QAbstractItemView&)>& work) {
    platform::qt::QtUserInterface ui(2);
    ListDlg dlg;
    ui.SetShownHook([&](platform::Dialog& dialog, QWidget& window) {
        auto* view = window.findChild<QAbstractItemView*>(QStringLiteral("control-%1").arg(bench::kListId));
        if (view) work(dialog, *view);
        dialog.EndDialog(platform::IDOK);
    });
    dlg.DoModal();
}

// Lets the view take in what changed and paints it at once.
void Show(QAbstractItemView& view) {
    QApplication::processEvents();
    view.viewport()->repaint();
}

void BM_FillListQt(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    bench::RowPool();
    WithShownList([&](platform::Dialog& dialog, QAbstractItemView& view) {
        platform::ListView list = dialog.List(bench::kListId);
        double heap = 0;
        for (auto _ : state) {
            state.PauseTiming();
            list.Clear();
            Show(view);
            const double before = bench::HeapBytes();
            state.ResumeTiming();
            bench::Fill(list, rows);
            Show(view);
            heap = bench::HeapBytes() - before;
        }
        state.counters["MB"] = heap / 1e6;
        state.counters["rows/s"] =
            benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate);
    });
}
BENCHMARK(BM_FillListQt)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ScrollListQtByPage(benchmark::State& state) {
    bench::RowPool();
    WithShownList([&](platform::Dialog& dialog, QAbstractItemView& view) {
        bench::Fill(dialog.List(bench::kListId), static_cast<int>(state.range(0)));
        Show(view);
        QScrollBar* bar = view.verticalScrollBar();
        for (auto _ : state) {
            const int next = bar->value() + bar->pageStep();
            bar->setValue(next > bar->maximum() ? 0 : next);
            view.viewport()->repaint();
        }
    });
}
BENCHMARK(BM_ScrollListQtByPage)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Offscreen unless a display is asked for, so that it runs anywhere.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
