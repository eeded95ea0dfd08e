/*
 * Runs the benchmarks and prints their results as a table of targets, after taking its own
 * baseline option out of the arguments.
 */
#include <benchmark/benchmark.h>

#include <string_view>

#include "bench/GameProcess.h"
#include "bench/TargetTable.h"

int main(int argc, char** argv) {
    // --baseline=FOLDER names another build's programs, measured beside this one's where a row compares the two.
    constexpr std::string_view BASELINE = "--baseline=";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (const std::string_view word = argv[i]; word.starts_with(BASELINE)) {
            SetBaseline(std::string(word.substr(BASELINE.size())));
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    // Comes after the loop above, as an option that the library does not know would end the
    // program as unrecognized.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return EXIT_FAILURE;
    }
    TargetTableReporter table;
    benchmark::RunSpecifiedBenchmarks(&table);
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
