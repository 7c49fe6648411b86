// Filling a list view of nine columns with 100,000 rows, on the user-interface model alone
// (no rendering attached): the state a screen builds before anything is shown.
#include <benchmark/benchmark.h>

#include <functional>

#include "list_fill.h"
#include "platform/ui/user_interface.h"

namespace {

// A dialog view that shows nothing: Run calls the function it was given and every other
// notification is dropped.
class NoView : public platform::DialogView {
public:
    explicit NoView(std::function<void()> run) : m_run(std::move(run)) {}
    void Run() override { m_run(); }
    void Ended() override {}
    void ControlChanged(const platform::ControlState&, platform::Change, int) override {}
    void FocusChanged(int) override {}
    void CommandsChanged() override {}
    void Invalidate() override {}

private:
    std::function<void()> m_run;
};

// Runs `work` while a list dialog is open on a user interface that shows nothing.
class NoUi : public platform::UserInterface {
public:
    // Installs itself as the current user interface and puts the previous one back on destruction,
    // so a dialog opened while it lives gets its view from here.
    explicit NoUi(std::function<void(platform::Dialog&)> work) : m_work(std::move(work)) {
        m_previous = platform::SetUserInterface(this);
    }
    ~NoUi() override { platform::SetUserInterface(m_previous); }
    std::unique_ptr<platform::DialogView> CreateView(platform::Dialog& dialog) override {
        // The view's Run does the work on the open dialog, then ends it with IDOK so that DoModal
        // returns.
        return std::make_unique<NoView>([this, &dialog] {
            m_work(dialog);
            dialog.EndDialog(platform::IDOK);
        });
    }

private:
    std::function<void(platform::Dialog&)> m_work;
    platform::UserInterface* m_previous;
};

class ListDlg : public platform::Dialog {
public:
    ListDlg() : Dialog(bench::ListTemplate()) {}
    void OnInitDialog() override { bench::AddColumns(List(bench::kListId)); }
};

void BM_FillListHeadless(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    // Builds the text pool before timing starts, so its formatting is not charged to the first
    // iteration.
    bench::RowPool();
    NoUi ui([&](platform::Dialog& dialog) {
        platform::ListView list = dialog.List(bench::kListId);
        // Only the last iteration's heap growth is kept for the MB counter.
        double heap = 0;
        for (auto _ : state) {
            state.PauseTiming();
            list.Clear();
            const double before = bench::HeapBytes();
            state.ResumeTiming();
            bench::Fill(list, rows);
            heap = bench::HeapBytes() - before;
        }
        state.SetComplexityN(rows);
        state.counters["MB"] = heap / 1e6;
        // Rows times iterations over the total time: 1,000 rows in 10 iterations taking 0.05 s
        // gives 200,000 rows/s.
        state.counters["rows/s"] =
            benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate);
    });
    ListDlg dlg;
    // All iterations run inside DoModal, in the view's Run.
    dlg.DoModal();
}
// Runs 1,000, 10,000 and 100,000 rows and fits a linear time.
BENCHMARK(BM_FillListHeadless)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
