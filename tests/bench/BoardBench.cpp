/*
 * Measures the CPU time and draw calls of each frame while two rainbows go off together on a
 * nearly empty script board. Each iteration sets the board, times 200 frames one by one, then lets
 * the board settle untimed before the next. The times of all iterations are pooled and sorted for
 * the percentiles, while draw calls keep the highest frame.
 */
#include <benchmark/benchmark.h>

#include "bench/TargetTable.h"

#include <ctime>

#include "platform/base/Clock.h"
#include "platform/base/Random.h"
#include "platform/host/HostOptions.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "scenarios/runner/Scenario.h"
#include "support/TemporaryDataDirectory.h"

namespace {

constexpr const char* DOUBLE_RAINBOW = R"(
board ......... ......... ......... ......... ......... ...**.... ......... ......... ......... ......... .........
swap 3 5 4 5)";
/// The blast and the refill.
constexpr int NUM_FRAMES = 200;

// Counts only the time this thread spends on a processor, so waiting or being preempted does not
// add to a frame. For example, 1 s and 500,000,000 ns give 1500 ms.
double CpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

/// The busiest frames of the real game, before GL. The budget is 2 ms at the 99th percentile, and 40 draw calls.
void BoardDoubleRainbow(benchmark::State& state) {
    const TemporaryDataDirectory data;
    Screen::setMetrics(HostOptions::MetricsFor({540, 960}, {}));
    Clock::UseVirtual(DateTime(2025, 3, 14, 12, 0, 0, DateTimeKind::Utc));
    Seeds::Reset(1);
    Scenario scenario;
    scenario.RunScript("deal 1");

    std::vector<double> frameTimes;
    size_t mostDrawCalls = 0;
    DrawList list;
    for (auto _ : state) {
        scenario.RunScript(DOUBLE_RAINBOW);
        for (int frame = 0; frame < NUM_FRAMES; ++frame) {
            const double start = CpuMilliseconds();
            scenario.RunFrames();
            size_t drawCalls = 0;
            for (const Ref<Camera>& camera : Camera::all()) {
                // One list serves all cameras, so it is cleared for each and the batches are added
                // up per frame.
                list.Clear();
                camera->Collect(list);
                drawCalls += list.batches().size();
            }
            frameTimes.push_back(CpuMilliseconds() - start);
            mostDrawCalls = std::max(mostDrawCalls, drawCalls);
        }
        scenario.RunScript("settle");
    }
    std::ranges::sort(frameTimes);
    state.counters["medianMs"] = frameTimes[frameTimes.size() / 2];
    // Five iterations of 200 frames give 1000 times, so this is index 990, with nine entries after
    // it.
    state.counters["p99Ms"] = frameTimes[frameTimes.size() * 99 / 100];
    state.counters["drawCalls"] = mostDrawCalls;
}
BENCHMARK(BoardDoubleRainbow)->Iterations(5)->Unit(benchmark::kMillisecond);

// The names must include the "/iterations:5" that the benchmark library adds for a fixed iteration
// count.
const bool ADDED = AddBenchTargets({
    {"BoardDoubleRainbow/iterations:5", "Double rainbow before GL, slowest frame in 100", "p99Ms",
     BenchTarget::Bound::AtMost, 2, 1, "ms"},
    {"BoardDoubleRainbow/iterations:5", "Double rainbow, draw calls", "drawCalls", BenchTarget::Bound::AtMost, 40},
});

}  // namespace
