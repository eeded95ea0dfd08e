#include "bench/TargetTable.h"

#include <fmt/format.h>

#include <algorithm>
#include <iostream>

namespace {

std::vector<BenchTarget>& Targets() {
    static std::vector<BenchTarget> targets;
    return targets;
}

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
    std::string name, measured, target, verdict;
};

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
        if (counter == argRun.counters.end()) {
            return {row.name, "missing " + argTarget.counter, "", "FAIL"};
        }
        value = counter->second.value;
    }
    value *= argTarget.scale;
    row.measured = WithUnit(Number(value), argTarget.unit);
    switch (argTarget.bound) {
        case BenchTarget::Bound::AtMost:
            row.target = "<= " + WithUnit(Number(argTarget.limit), argTarget.unit);
            row.verdict = value <= argTarget.limit ? "pass" : "FAIL";
            break;
        case BenchTarget::Bound::AtLeast:
            row.target = ">= " + WithUnit(Number(argTarget.limit), argTarget.unit);
            row.verdict = value >= argTarget.limit ? "pass" : "FAIL";
            break;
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
    return true;
}

void TargetTableReporter::ReportRuns(const std::vector<Run>& argRuns) {
    for (const Run& run : argRuns) {
        std::cerr << "  " << run.benchmark_name() << " done\n";
        runs.push_back(run);
    }
}

void TargetTableReporter::Finalize() {
    std::vector<Row> rows{{"", "measured", "target", ""}};
    for (const Run& run : runs) {
        const std::string name = run.benchmark_name();
        bool hasTarget = false;
        for (const BenchTarget& target : Targets()) {
            if (target.benchmark == name) {
                rows.push_back(MakeRow(target, run));
                hasTarget = true;
            }
        }
        if (!hasTarget) {
            rows.push_back(MakeRow({.unit = benchmark::GetTimeUnitString(run.time_unit)}, run));
        }
    }
    size_t nameWidth = 0, measuredWidth = 0, targetWidth = 0;
    for (const Row& row : rows) {
        nameWidth = std::max(nameWidth, row.name.size());
        measuredWidth = std::max(measuredWidth, row.measured.size());
        targetWidth = std::max(targetWidth, row.target.size());
    }
    int failures = 0;
    for (const Row& row : rows) {
        failures += row.verdict == "FAIL";
        GetOutputStream() << fmt::format("{:<{}}  {:>{}}  {:>{}}  {}\n", row.name, nameWidth, row.measured,
                                         measuredWidth, row.target, targetWidth, row.verdict);
    }
    GetOutputStream() << fmt::format(
        "{} of {} targets missed\n", failures,
        std::ranges::count_if(rows, [](const Row& row) { return !row.target.empty(); }) - 1);
}
