#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/GameProcess.h"
#include "bench/TargetTable.h"
#include "core/app/KRTAppManager.h"
#include "platform/assets/Texture.h"
#include "platform/base/Clock.h"
#include "platform/base/Random.h"
#include "platform/host/HostOptions.h"
#include "platform/render/Camera.h"
#include "scenarios/runner/Scenario.h"
#include "support/TemporaryDataDirectory.h"

namespace {

double Seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// The game at 540 by 960 on a virtual clock, as the scenario runner has it.
class BenchGame {
public:
    explicit BenchGame(const std::string& argScript) {
        Screen::setMetrics(HostOptions::MetricsFor({540, 960}, {}));
        Clock::UseVirtual(DateTime(2025, 3, 14, 12, 0, 0, DateTimeKind::Utc));
        Seeds::Reset(1);
        scenario.RunScript(argScript);
    }

    TemporaryDataDirectory data;
    Scenario scenario;
};

/// Times whole frames, the game's update and its drawing by GL into a screen that is read back, while it lives.
class FrameClock {
public:
    explicit FrameClock(Scenario& argScenario) : scenario(argScenario) {
        RenderCameras(&screen);
        last = Seconds();
        scenario.onFrame += draw;
    }
    ~FrameClock() { scenario.onFrame -= draw; }

    double framesPerSecond() const { return frames / (last - first); }

private:
    void Draw() {
        RenderCameras(&screen);
        benchmark::DoNotOptimize(screen.ReadPixels());
        const double now = Seconds();
        if (frames++ == 0) {
            first = last;
        }
        last = now;
    }

    Scenario& scenario;
    RenderTexture screen{540, 960};
    Action draw = [this] { Draw(); };
    int frames = 0;
    double first = 0;
    double last = 0;
};

/// Scrolling the map down and back, a thousand levels in.
void FramesOnMap(benchmark::State& state) {
    BenchGame game("play-through 2\nreach-level 1000\nwait 2");
    std::vector<double> rates;
    for (auto _ : state) {
        const FrameClock clock(game.scenario);
        game.scenario.RunScript("drag 0.5 0.3 0.5 0.8 1\nwait 0.5\ndrag 0.5 0.8 0.5 0.3 1\nwait 0.5");
        rates.push_back(clock.framesPerSecond());
    }
    state.counters["fps"] = Median(rates);
}
BENCHMARK(FramesOnMap)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

constexpr const char* DOUBLE_RAINBOW = R"(
board ......... ......... ......... ......... ......... ...**.... ......... ......... ......... ......... .........
swap 3 5 4 5)";

/// Two rainbows swapped together on a full board, from the swap until the board rests.
void FramesInDoubleRainbow(benchmark::State& state) {
    BenchGame game("deal 1\nwait 1");
    std::vector<double> rates;
    for (auto _ : state) {
        const FrameClock clock(game.scenario);
        game.scenario.RunScript(std::string(DOUBLE_RAINBOW) + "\nsettle");
        rates.push_back(clock.framesPerSecond());
    }
    state.counters["fps"] = Median(rates);
}
BENCHMARK(FramesInDoubleRainbow)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

/// Everything a save does before it goes to the disk, for a player a thousand levels in. The save lies in memory,
/// where the flush costs nothing.
void SaveAfter1000Levels(benchmark::State& state) {
    const char* temporary = std::getenv("TMPDIR");
    const std::string previous = temporary ? temporary : "";
    setenv("TMPDIR", "/dev/shm", 1);
    BenchGame game("play-through 2\nreach-level 1000\nwait 2");
    previous.empty() ? unsetenv("TMPDIR") : setenv("TMPDIR", previous.c_str(), 1);
    KRTAppManager& app = *KRTAppManager::instance();
    for (auto _ : state) {
        app.SaveApplicationState(true);
    }
}
BENCHMARK(SaveAfter1000Levels)->Unit(benchmark::kMillisecond);

const bool ADDED = AddBenchTargets({
    {"FramesOnMap/iterations:3/real_time", "Frames a second, scrolling the map", "fps", BenchTarget::Bound::AtLeast, 60,
     1, "fps"},
    {"FramesInDoubleRainbow/iterations:3/real_time", "Frames a second, double rainbow", "fps",
     BenchTarget::Bound::AtLeast, 60, 1, "fps"},
    {"SaveAfter1000Levels", "Save after 1,000 levels, before the flush", "", BenchTarget::Bound::AtMost, 16, 1, "ms"},
});

}  // namespace
