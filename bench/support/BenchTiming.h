#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace tolvane::bench {

// Times each operation by itself (what runs between two is not counted) and reports the median,
// the 90th percentile and the slowest in milliseconds.
template<class Operation, class Between = void (*)()>
void timeEach(benchmark::State& state, Operation&& operation, Between&& between = [] {})
{
    std::vector<double> ms;
    for (auto _ : state) {
        between();
        const auto start = std::chrono::steady_clock::now();
        operation();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        ms.push_back(took.count() * 1000);
    }
    std::sort(ms.begin(), ms.end());
    if (ms.empty())
        return;
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    state.counters["max_ms"] = ms.back();
}

} // namespace tolvane::bench
