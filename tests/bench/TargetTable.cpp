/*
 * Collects the targets of the benchmarks and sets the measured results against them in one table.
 * The benchmark files add targets while their statics are initialized; the reporter then stores
 * each run as the library hands it over. Finalize turns runs and targets into rows at the end, as
 * it takes all rows to know the column widths. A verdict of FAIL is what counts as a miss.
 */
#include "bench/TargetTable.h"

#include <fmt/format.h>

#include <algorithm>
#include <iostream>

namespace {

// A static within the function exists from its first use, so targets can be added from other
// files' initializers in any order.
std::vector<BenchTarget>& Targets() {
    static std::vector<BenchTarget> targets;
    return targets;
}

// Whole numbers show no decimals, others fewer the larger they are: 5, 1.23, 12.3, 123.
std::string Number(double argValue) {
    const double size = std::abs(argValue);
    return size >= 100 || argValue == std::floor(argValue) ? fmt::format("{:.0f}", argValue)
           : size >= 10                                    ? fmt::format("{:.1f}", argValue)
                                                           : fmt::format("{:.2f}", argValue);
}

std::string WithUnit(const std::string& argNumber, const std::string& argUnit) {
    return argUnit.empty() ? argNumber : argNumber + " " + argUnit;
}

struct Row {
    std::string name, measured, target, verdict, baseline, ratio;
};

/// The baseline's figure beside this build's, when the benchmark measured both.
void AddBaseline(Row& argRow, const BenchTarget& argTarget, const benchmark::BenchmarkReporter::Run& argRun,
                 double argValue) {
    const auto counter = argRun.counters.find(argTarget.counter + BASELINE_SUFFIX);
    if (!argTarget.withBaseline || counter == argRun.counters.end()) {
        return;
    }
    const double baseline = counter->second.value * argTarget.scale;
    argRow.baseline = WithUnit(Number(baseline), argTarget.unit);
    // Both figures are scaled by now, so 12 against a baseline of 10 gives 1.20. A baseline of 0
    // leaves the ratio blank.
    argRow.ratio = baseline != 0 ? fmt::format("{:.2f}", argValue / baseline) : "";
}

Row MakeRow(const BenchTarget& argTarget, const benchmark::BenchmarkReporter::Run& argRun) {
    Row row{argTarget.label.empty() ? argRun.benchmark_name() : argTarget.label};
    if (argRun.error_occurred) {
        // A measure that this machine cannot take is not a missed target.
        const bool skipped = argRun.error_message.starts_with(SKIPPED);
        row.measured = skipped ? argRun.error_message : "error: " + argRun.error_message;
        row.verdict = skipped ? "skipped" : "FAIL";
        return row;
    }
    double value = argRun.GetAdjustedRealTime();
    if (!argTarget.counter.empty()) {
        const auto counter = argRun.counters.find(argTarget.counter);
        if (counter == argRun.counters.end() && argTarget.withBaseline) {
            // A figure that only a comparison gives, in a run without a baseline.
            return {row.name, "no baseline given", "", "skipped"};
        }
        if (counter == argRun.counters.end()) {
            return {row.name, "missing " + argTarget.counter, "", "FAIL"};
        }
        value = counter->second.value;
    }
    // The limit is compared with the scaled value, so it has to be written in the target's unit.
    value *= argTarget.scale;
    row.measured = WithUnit(Number(value), argTarget.unit);
    AddBaseline(row, argTarget, argRun, value);
    switch (argTarget.bound) {
        case BenchTarget::Bound::AtMost:
            row.target = "<= " + WithUnit(Number(argTarget.limit), argTarget.unit);
            row.verdict = value <= argTarget.limit ? "pass" : "FAIL";
            break;
        case BenchTarget::Bound::AtLeast:
            row.target = ">= " + WithUnit(Number(argTarget.limit), argTarget.unit);
            row.verdict = value >= argTarget.limit ? "pass" : "FAIL";
            break;
        // Target and verdict stay blank, so the row can neither fail nor count among the targets.
        case BenchTarget::Bound::None:
            break;
    }
    return row;
}

}  // namespace

bool AddBenchTargets(std::vector<BenchTarget> argTargets) {
    std::ranges::move(argTargets, std::back_inserter(Targets()));
    return true;
}

bool TargetTableReporter::ReportContext(const Context&) {
    // False would keep the library from running the benchmarks.
    return true;
}

void TargetTableReporter::ReportRuns(const std::vector<Run>& argRuns) {
    for (const Run& run : argRuns) {
        // Progress goes to the error stream, apart from the table.
        std::cerr << "  " << run.benchmark_name() << " done\n";
        runs.push_back(run);
    }
}

void TargetTableReporter::Finalize() {
    std::vector<Row> rows{{"", "measured", "target", "", "baseline", "ratio"}};
    for (const Run& run : runs) {
        const std::string name = run.benchmark_name();
        bool hasTarget = false;
        // One run can fill several rows, and a target whose benchmark did not run fills none.
        for (const BenchTarget& target : Targets()) {
            if (target.benchmark == name) {
                rows.push_back(MakeRow(target, run));
                hasTarget = true;
            }
        }
        if (!hasTarget) {
            // Without a label the row takes the run's name, and without a bound it shows the time
            // alone.
            rows.push_back(MakeRow({.unit = benchmark::GetTimeUnitString(run.time_unit)}, run));
        }
    }
    size_t nameWidth = 0, measuredWidth = 0, targetWidth = 0, baselineWidth = 0;
    for (const Row& row : rows) {
        nameWidth = std::max(nameWidth, row.name.size());
        measuredWidth = std::max(measuredWidth, row.measured.size());
        targetWidth = std::max(targetWidth, row.target.size());
        baselineWidth = std::max(baselineWidth, row.baseline.size());
    }
    // The header row is skipped, since its own baseline cell is filled.
    const bool anyBaseline =
        std::ranges::any_of(rows.begin() + 1, rows.end(), [](const Row& row) { return !row.baseline.empty(); });
    int failures = 0;
    for (const Row& row : rows) {
        failures += row.verdict == "FAIL";
        std::string line = fmt::format("{:<{}}  {:>{}}  {:>{}}  {:<4}", row.name, nameWidth, row.measured,
                                       measuredWidth, row.target, targetWidth, row.verdict);
        if (anyBaseline) {
            line += fmt::format("  {:>{}}  {}", row.baseline, baselineWidth, row.ratio);
        }
        GetOutputStream() << fmt::format("{}\n", line.substr(0, line.find_last_not_of(' ') + 1));
    }
    // One is taken off the count for the header, whose target cell is filled too.
    GetOutputStream() << fmt::format(
        "{} of {} targets missed\n", failures,
        std::ranges::count_if(rows, [](const Row& row) { return !row.target.empty(); }) - 1);
}
