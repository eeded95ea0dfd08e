#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

/// What one benchmark shows, and the figure it must reach. A row reads a counter, or the time of one iteration when
/// no counter is named.
struct BenchTarget {
    enum class Bound { AtMost, AtLeast, None };

    /// The run's name, as in "CanvasFrame/50".
    std::string benchmark;
    std::string label;
    std::string counter;
    Bound bound = Bound::None;
    double limit = 0;
    /// The counter, or the time in the benchmark's own unit, is multiplied by this to read in `unit`.
    double scale = 1;
    std::string unit;
    /// Whether the benchmark also measures the baseline build, under the counter's name with BASELINE_SUFFIX: the row
    /// then shows that figure and the ratio of this build's to it.
    bool withBaseline = false;
};

inline const std::string BASELINE_SUFFIX = "OnBaseline";

/// Begins the error of a benchmark that this machine cannot run, as in SkipWithError(SKIPPED + "no display"): its
/// rows say so, and count as no missed target.
inline const std::string SKIPPED = "skipped: ";

/// Adds rows, as in `const bool ADDED = AddBenchTargets({...});` at namespace scope.
bool AddBenchTargets(std::vector<BenchTarget> argTargets);

/// Prints one table at the end: each row's name, measured value, target and whether it was met. A benchmark without
/// a row of its own gets one that shows its time.
class TargetTableReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& argContext) override;
    void ReportRuns(const std::vector<Run>& argRuns) override;
    void Finalize() override;

private:
    std::vector<Run> runs;
};
