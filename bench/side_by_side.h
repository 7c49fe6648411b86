// A piece of work timed beside its baseline in the same iterations, so that the load of a
// shared machine weighs on both alike, and their ratio printed as counters. Process CPU
// time is the fairer figure under load; wall time shows what the user waits for.
//
//   void BM_Work(benchmark::State& state) {
//       SideBySide timing(state);
//       for (auto _ : state) {
//           timing.Baseline("read", [] { ReadTheFile(); });
//           timing.Measured([] { DoTheWork(); });
//       }
//       timing.Report();   // cpu_x, wall_x, and the baseline's own milliseconds
//   }
//   BENCHMARK(BM_Work)->UseManualTime()->Unit(benchmark::kMillisecond);
//
// The benchmark's own time is the measured work's wall time (UseManualTime). A baseline
// of several parts (a read, then a write) is compared as a whole in cpu_x and wall_x, and
// part by part in cpu_x_<part>.
#pragma once

#include <benchmark/benchmark.h>
#include <time.h>

#include <string>
#include <utility>
#include <vector>

namespace bench {

class SideBySide {
public:
    explicit SideBySide(benchmark::State& state) : m_state(state) {}

    template <class Work>
    void Baseline(const char* part, Work&& work) {
        const Sample taken = Time(std::forward<Work>(work));
        for (Part& p : m_parts) {
            if (p.name == part) {
                p.total.Add(taken);
                return;
            }
        }
        m_parts.push_back({part, taken});
    }

    template <class Work>
    void Measured(Work&& work) {
        const Sample taken = Time(std::forward<Work>(work));
        m_measured.Add(taken);
        m_state.SetIterationTime(taken.wall);
    }

    void Report() {
        Sample base;
        for (const Part& p : m_parts) base.Add(p.total);
        const double n = static_cast<double>(m_state.iterations());
        if (n == 0 || base.cpu <= 0 || base.wall <= 0) return;
        m_state.counters["cpu_x"] = m_measured.cpu / base.cpu;
        m_state.counters["wall_x"] = m_measured.wall / base.wall;
        m_state.counters["cpu_ms"] = 1e3 * m_measured.cpu / n;
        m_state.counters["base_cpu_ms"] = 1e3 * base.cpu / n;
        m_state.counters["base_wall_ms"] = 1e3 * base.wall / n;
        if (m_parts.size() > 1) {
            for (const Part& p : m_parts) {
                if (p.total.cpu > 0) m_state.counters["cpu_x_" + p.name] = m_measured.cpu / p.total.cpu;
            }
        }
    }

private:
    struct Sample {
        double cpu = 0, wall = 0;
        void Add(const Sample& s) {
            cpu += s.cpu;
            wall += s.wall;
        }
    };
    struct Part {
        std::string name;
        Sample total;
    };

    static double Seconds(clockid_t clock) {
        timespec t{};
        clock_gettime(clock, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
    }

    template <class Work>
    static Sample Time(Work&& work) {
        const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID), wall = Seconds(CLOCK_MONOTONIC);
        work();
        return {Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu, Seconds(CLOCK_MONOTONIC) - wall};
    }

    benchmark::State& m_state;
    std::vector<Part> m_parts;
    Sample m_measured;
};

}  // namespace bench
