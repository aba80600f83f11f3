#pragma once

#include <QString>

#include <functional>

namespace tolvane::bench {

// A fresh data root for one benchmark program; removed at exit.
QString useTemporaryDataRoot();

// What a benchmark program of screens does around its runs.
struct BenchRun
{
    bool temporaryDataRoot = true;   // a data root of its own (else the program sets one up itself)
    std::function<void()> prepare;   // after the arguments are read, before the first run
    std::function<void()> finish;    // after the last run, while the application still exists
};

// The main of a benchmark program that shows screens: the offscreen platform unless one is set,
// a QApplication, then every benchmark the arguments select.
int runWidgetBenchmarks(int argc, char** argv, const BenchRun& run = {});

} // namespace tolvane::bench
