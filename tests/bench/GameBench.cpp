#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <unordered_map>

#include "bench/GameProcess.h"
#include "bench/TargetTable.h"
#include "platform/base/Json.h"

namespace {

/// The phone's window on software GL, without a display, saying when it shows and how fast it draws.
const std::vector<std::string> SOFTWARE_GL{"SDL_VIDEODRIVER=offscreen", "LIBGL_ALWAYS_SOFTWARE=1", "LUMARA_TIMINGS=1"};
const std::vector<std::string> PHONE{"--size", "540x960"};
const std::vector<std::string> SOFTWARE_GL_ONLY{"LIBGL_ALWAYS_SOFTWARE=1"};
constexpr double BOOT_TIMEOUT = 60;
/// Long enough for the loading screen to fade and the frame rate to step down.
constexpr double SETTLING_SECONDS = 4;
constexpr double IDLE_SECONDS = 5;
/// The moves a second of the analyser for each thousand boards a second of the reference workload that its first
/// version played, measured beside it.
constexpr double FIRST_VERSION_RATE = 3.7;
constexpr double REFERENCE_SECONDS = 1;

std::vector<std::string> With(std::vector<std::string> argWords, const std::vector<std::string>& argMore) {
    argWords.insert(argWords.end(), argMore.begin(), argMore.end());
    return argWords;
}

/// Runs a script in the scenario runner; the error names its last lines.
void RunScenario(const std::string& argScript, const std::vector<std::string>& argOptions) {
    const ScratchDirectory scratch;
    const std::string file = scratch.path() + "/bench.scenario";
    std::ofstream(file) << argScript;
    GameProcess runner("lumara-scenario", With(argOptions, {file}), SOFTWARE_GL_ONLY);
    runner.ReadUntil(1e9);
    if (runner.Finish() != 0) {
        throw std::runtime_error("the scenario failed: " + runner.Tail());
    }
}

/// A player with the first thousand levels behind them, made once.
const std::string& ReturningPlayer() {
    static const ScratchDirectory player;
    static const bool made =
        (RunScenario("play-through 2\nreach-level 1000\nwait 1\n", {"--data-dir", player.path()}), true);
    (void)made;
    return player.path();
}

/// A copy of the returning player's data, for one start.
class ReturningPlayerCopy : public ScratchDirectory {
public:
    ReturningPlayerCopy() {
        std::filesystem::copy(ReturningPlayer(), path(), std::filesystem::copy_options::recursive);
    }
};

/// The real game started for the returning player, once its map has shown. The benchmark fails if it never does.
class ReturningGame {
public:
    explicit ReturningGame(benchmark::State& argState, const std::vector<std::string>& argEnvironment = SOFTWARE_GL)
        : process("lumara", With(PHONE, {"--data-dir", data.path()}), argEnvironment) {
        if (!shown) {
            argState.SkipWithError(("the map never showed: " + process.Tail()).c_str());
        }
    }

    const ReturningPlayerCopy data;
    GameProcess process;
    /// Seconds from the start of the process.
    const std::optional<double> shown = process.WaitFor("shown", BOOT_TIMEOUT);
};

/// The figures of one measure taken on this build and, when the run has a baseline, on the baseline right after, so
/// that the two share the machine's moods.
class SideBySide {
public:
    /// False when a measure failed, which has then said why.
    bool Measure(const std::function<std::optional<double>()>& argMeasure) {
        if (const std::optional<double> figure = argMeasure()) {
            own.push_back(*figure);
        } else {
            return false;
        }
        if (HasBaseline()) {
            const OnBaseline onBaseline;
            if (const std::optional<double> figure = argMeasure()) {
                baseline.push_back(*figure);
            } else {
                return false;
            }
        }
        return true;
    }

    /// The medians, under the counter's name and, for the baseline's, with the suffix.
    void Report(benchmark::State& argState, const std::string& argCounter) const {
        argState.counters[argCounter] = Median(own);
        if (!baseline.empty()) {
            argState.counters[argCounter + BASELINE_SUFFIX] = Median(baseline);
        }
    }

private:
    std::vector<double> own;
    std::vector<double> baseline;
};

/// From the start of the process until the loading screen gives way to the map, each time the first start of the
/// game with a copy of the returning player's save.
void StartToMap(benchmark::State& state) {
    SideBySide seconds;
    for (auto _ : state) {
        if (!seconds.Measure([&]() -> std::optional<double> { return ReturningGame(state).shown; })) {
            return;
        }
    }
    seconds.Report(state, "seconds");
}
BENCHMARK(StartToMap)->Iterations(5)->Unit(benchmark::kSecond)->UseRealTime();

/// The processor time a second that the game takes while left alone, once it has settled.
double IdleCpuShare(GameProcess& argGame) {
    argGame.ReadUntil(argGame.seconds() + SETTLING_SECONDS);
    const double from = argGame.seconds();
    const double cpuBefore = argGame.CpuSeconds();
    argGame.ReadUntil(from + IDLE_SECONDS);
    return (argGame.CpuSeconds() - cpuBefore) / (argGame.seconds() - from);
}

/// The map left alone: the frames drawn each second, and the processor time that costs.
void IdleMap(benchmark::State& state) {
    std::vector<double> rates;
    std::vector<double> cpuShares;
    for (auto _ : state) {
        ReturningGame started(state);
        if (!started.shown) {
            return;
        }
        const double from = started.process.seconds() + SETTLING_SECONDS;
        cpuShares.push_back(IdleCpuShare(started.process));
        rates.push_back(Median(started.process.Values("fps", from, started.process.seconds())));
    }
    state.counters["fps"] = std::round(Median(rates));
    state.counters["cpuShare"] = Median(cpuShares);
}
BENCHMARK(IdleMap)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

/// Where a click lands in the phone's window, from its top left, on a display that shows it in the middle.
struct WindowPoint {
    int x = 0;
    int y = 0;
};
const WindowPoint SETTINGS_BUTTON{40, 40};
/// In the settings as they are with no address set: Help and Legal share the row below the sound switches.
const WindowPoint LEGAL_BUTTON{372, 530};

/// A display of its own for a real window drawn by software, as on a machine without a graphics card, and a mouse
/// on it. Without Xvfb and xdotool the benchmark is skipped, saying why.
class OwnDisplay {
public:
    explicit OwnDisplay(benchmark::State& argState) {
        for (const char* program : {"Xvfb", "xdotool"}) {
            if (!IsInstalled(program)) {
                argState.SkipWithError((SKIPPED + program + " is not installed").c_str());
                return;
            }
        }
        display.emplace();
        if (display->empty()) {
            argState.SkipWithError("Xvfb does not start");
            return;
        }
        environment = {"DISPLAY=" + display->name(), "LIBGL_ALWAYS_SOFTWARE=1"};
    }

    bool isUp() const { return display && !display->empty(); }
    /// For a program to show its window on it.
    const std::vector<std::string>& onDisplay() const { return environment; }
    /// Moves to a point of the window, then does the rest, as in {"mousedown", "1"}, and waits for xdotool to end,
    /// by when the display has it all.
    bool Act(WindowPoint argPoint, const std::vector<std::string>& argWords) const {
        std::vector<std::string> words{"xdotool",
                                       "search",
                                       "--sync",
                                       "--name",
                                       "Lumara",
                                       "mousemove",
                                       "--window",
                                       "%1",
                                       std::to_string(argPoint.x),
                                       std::to_string(argPoint.y)};
        words.insert(words.end(), argWords.begin(), argWords.end());
        return RunQuietly(words, environment);
    }

private:
    std::optional<VirtualDisplay> display;
    std::vector<std::string> environment;
};

/// The real game for the returning player in a window on a display of its own, once its map has shown and the frame
/// rate has stepped down.
class ReturningGameInWindow {
public:
    explicit ReturningGameInWindow(benchmark::State& argState) : screen(argState) {
        if (!screen.isUp()) {
            return;
        }
        started.emplace(argState, With(screen.onDisplay(), {"LUMARA_TIMINGS=1"}));
        if (started->shown) {
            game().ReadUntil(*started->shown + SETTLING_SECONDS);
        }
    }

    bool isRunning() const { return started && started->shown; }
    GameProcess& game() { return started->process; }
    bool Act(WindowPoint argPoint, const std::vector<std::string>& argWords) const {
        return screen.Act(argPoint, argWords);
    }

private:
    OwnDisplay screen;
    std::optional<ReturningGame> started;
};

/// Starts the game afresh in a window for each of the benchmark's iterations, and measures it. False when a start or
/// a measure failed, which has then said why.
template <class Game, class... Arguments>
bool MeasureEachStart(benchmark::State& state, const std::function<bool(Game&)>& argMeasure,
                      const Arguments&... arguments) {
    for (auto _ : state) {
        Game started(state, arguments...);
        if (!started.isRunning() || !argMeasure(started)) {
            return false;
        }
    }
    return true;
}

/// The processor time a second of the game left alone in a real window of a display of its own, drawn by software as
/// on a machine without a graphics card: on the map, or after these clicks.
void IdleInWindow(benchmark::State& state, const std::vector<WindowPoint>& argClicks) {
    std::vector<double> cpuShares;
    const bool measured = MeasureEachStart<ReturningGameInWindow>(state, [&](ReturningGameInWindow& started) {
        for (const WindowPoint& click : argClicks) {
            if (!started.Act(click, {"click", "1"})) {
                state.SkipWithError("xdotool could not click in the window");
                return false;
            }
            started.game().ReadUntil(started.game().seconds() + SETTLING_SECONDS);
        }
        cpuShares.push_back(IdleCpuShare(started.game()));
        return true;
    });
    if (measured) {
        state.counters["cpuShare"] = Median(cpuShares);
    }
}

/// The idle map in a window, on this build and on the baseline in turn.
void IdleMapInWindow(benchmark::State& state) {
    SideBySide cpuShares;
    for (auto _ : state) {
        const bool measured = cpuShares.Measure([&]() -> std::optional<double> {
            ReturningGameInWindow started(state);
            if (!started.isRunning()) {
                return std::nullopt;
            }
            return IdleCpuShare(started.game());
        });
        if (!measured) {
            return;
        }
    }
    cpuShares.Report(state, "cpuShare");
}
BENCHMARK(IdleMapInWindow)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

/// A full-screen view that holds still, over the map: the legal page, from the settings.
void StillFullScreenViewInWindow(benchmark::State& state) {
    IdleInWindow(state, {SETTINGS_BUTTON, LEGAL_BUTTON});
}
BENCHMARK(StillFullScreenViewInWindow)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

/// A new player's first start in a window of a display of its own, in English, where the clicks below find what they
/// aim at, and where the first start asks for the Californian notice; or in German, where it asks for the European
/// consent.
class NewPlayerInWindow {
public:
    explicit NewPlayerInWindow(benchmark::State& argState, const std::string& argLocale = "en_US.UTF-8")
        : screen(argState) {
        if (!screen.isUp()) {
            return;
        }
        process.emplace("lumara", With(PHONE, {"--data-dir", data.path()}),
                        With(screen.onDisplay(), {"LUMARA_TIMINGS=1", "LC_ALL=" + argLocale}));
        // Its first frames are the loading screen's, which asks for consent as soon as it shows.
        if (const std::optional<double> drawn = process->WaitFor("work", BOOT_TIMEOUT)) {
            process->ReadUntil(*drawn + SETTLING_SECONDS);
        } else {
            argState.SkipWithError(("the game never drew: " + process->Tail()).c_str());
            process.reset();
        }
    }

    bool isRunning() const { return process.has_value(); }
    GameProcess& game() { return *process; }
    /// Clicks there, and waits until what that opens has settled.
    bool Click(WindowPoint argPoint) {
        if (!screen.Act(argPoint, {"click", "1"})) {
            return false;
        }
        process->ReadUntil(process->seconds() + SETTLING_SECONDS);
        return true;
    }

private:
    OwnDisplay screen;
    ScratchDirectory data;
    std::optional<GameProcess> process;
};

const WindowPoint ACCEPT_BUTTON{270, 727};
/// The notice's link to the opt-out, on the last line of its text.
const WindowPoint OPT_OUT_LINK{300, 646};
const WindowPoint FIRST_LEVEL{315, 610};
const WindowPoint PLAY_BUTTON{270, 690};

/// The consent popup; a refusal's place.
const WindowPoint DECLINE_BUTTON{165, 720};

/// The privacy popup that a first start shows over the loading screen, left to be read, and then what a click at the
/// point given opens: the processor time a second of the dearer of the two.
void MeasureFirstStartPopups(benchmark::State& state, const std::string& argLocale, WindowPoint argClick) {
    std::vector<double> cpuShares;
    const bool measured = MeasureEachStart<NewPlayerInWindow>(
        state,
        [&](NewPlayerInWindow& player) {
            const double first = IdleCpuShare(player.game());
            if (!player.Click(argClick)) {
                state.SkipWithError("xdotool could not click in the window");
                return false;
            }
            cpuShares.push_back(std::max(first, IdleCpuShare(player.game())));
            return true;
        },
        argLocale);
    if (measured) {
        state.counters["cpuShare"] = Median(cpuShares);
    }
}

/// The Californian notice, then the opt-out that its link opens.
void FirstStartPopupsInWindow(benchmark::State& state) {
    MeasureFirstStartPopups(state, "en_US.UTF-8", OPT_OUT_LINK);
}
BENCHMARK(FirstStartPopupsInWindow)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

/// The consent that a European first start asks for, then what a refusal opens.
void EuropeanFirstStartPopupsInWindow(benchmark::State& state) {
    MeasureFirstStartPopups(state, "de_DE.UTF-8", DECLINE_BUTTON);
}
BENCHMARK(EuropeanFirstStartPopupsInWindow)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

/// The first level with its lesson, waiting for the new player's first move, reached through the notice, the map and
/// the level's start popup.
void LevelWaitingForFirstMoveInWindow(benchmark::State& state) {
    std::vector<double> cpuShares;
    const bool measured = MeasureEachStart<NewPlayerInWindow>(state, [&](NewPlayerInWindow& player) {
        player.Click(ACCEPT_BUTTON);
        if (!player.game().WaitFor("shown", BOOT_TIMEOUT)) {
            state.SkipWithError(("the map never showed: " + player.game().Tail()).c_str());
            return false;
        }
        player.game().ReadUntil(player.game().seconds() + SETTLING_SECONDS);
        if (!player.Click(FIRST_LEVEL) || !player.Click(PLAY_BUTTON)) {
            state.SkipWithError("xdotool could not click in the window");
            return false;
        }
        cpuShares.push_back(IdleCpuShare(player.game()));
        return true;
    });
    if (measured) {
        state.counters["cpuShare"] = Median(cpuShares);
    }
}
BENCHMARK(LevelWaitingForFirstMoveInWindow)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

double SteadyMilliseconds() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// Scenery on the left of the phone's map, where a touch opens nothing.
constexpr WindowPoint EMPTY_SPOT{30, 520};
constexpr int TOUCHES = 8;
/// Long enough after a touch for the frame rate to step down again.
constexpr double SECONDS_BETWEEN_TOUCHES = 2.5;
constexpr double SECONDS_TO_ANSWER = 1;

/// A touch on the idle map, from the moment the display has it until the frame that answers it starts. The game
/// says when that is, by the steady clock that both processes share.
void TouchToFrame(benchmark::State& state) {
    std::vector<double> delays;
    const bool measured = MeasureEachStart<ReturningGameInWindow>(state, [&](ReturningGameInWindow& started) {
        GameProcess& game = started.game();
        for (int touch = 0; touch < TOUCHES; ++touch) {
            game.ReadUntil(game.seconds() + SECONDS_BETWEEN_TOUCHES);
            const double from = game.seconds();
            started.Act(EMPTY_SPOT, {"mousedown", "1"});
            const double touched = SteadyMilliseconds();
            std::vector<double> answers;
            while (answers.empty() && game.seconds() < from + SECONDS_TO_ANSWER) {
                game.ReadUntil(game.seconds() + SECONDS_TO_ANSWER / 100);
                answers = game.Values("touch", from, game.seconds());
            }
            if (!answers.empty()) {
                delays.push_back(std::max(0.0, answers.back() - touched));
            }
            started.Act(EMPTY_SPOT, {"mouseup", "1"});
        }
        return true;
    });
    if (!measured) {
        return;
    }
    if (delays.empty()) {
        state.SkipWithError("no frame answered a touch");
        return;
    }
    state.counters["milliseconds"] = Median(delays);
    state.counters["worst"] = std::ranges::max(delays);
}
BENCHMARK(TouchToFrame)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

constexpr int DRAGS = 6;
constexpr int DRAG_STEPS = 16;
constexpr int DRAG_STEP_PIXELS = 40;
constexpr WindowPoint DRAG_START{30, 200};
constexpr double SECONDS_TO_COAST = 1.5;

/// Quick drags that scroll the map on through new scenery, one after another: the longest any frame worked, from
/// the start of its update to the end of its drawing.
void WorstFrameScrollingTheMap(benchmark::State& state) {
    std::vector<double> worst;
    const bool measured = MeasureEachStart<ReturningGameInWindow>(state, [&](ReturningGameInWindow& started) {
        GameProcess& game = started.game();
        const double from = game.seconds();
        for (int drag = 0; drag < DRAGS; ++drag) {
            std::vector<std::string> words{"mousedown", "1"};
            for (int step = 1; step <= DRAG_STEPS; ++step) {
                words.insert(words.end(),
                             {"sleep", "0.016", "mousemove", "--window", "%1", std::to_string(DRAG_START.x),
                              std::to_string(DRAG_START.y + step * DRAG_STEP_PIXELS)});
            }
            words.insert(words.end(), {"mouseup", "1"});
            started.Act(DRAG_START, words);
            game.ReadUntil(game.seconds() + SECONDS_TO_COAST);
        }
        const std::vector<double> frames = game.Values("work", from, game.seconds());
        if (frames.empty()) {
            state.SkipWithError("the game reported no frames");
            return false;
        }
        worst.push_back(std::ranges::max(frames));
        state.counters["median"] = Median(frames);
        return true;
    });
    if (measured) {
        state.counters["milliseconds"] = Median(worst);
    }
}
BENCHMARK(WorstFrameScrollingTheMap)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

/// The parts of the memory at its peak that the scenario runner reports, by the words it gives them.
const std::vector<std::pair<std::string, std::string>> MEMORY_PARTS{
    {"mappedFiles", "The program and its libraries, mapped"},
    {"textures", "Textures and atlases on the device"},
    {"keptBitmaps", "Source bitmaps kept"},
    {"glyphs", "Glyph caches"},
    {"sounds", "Decoded sounds"},
    {"levelData", "Level data and the catalogue"},
    {"templates", "Templates, built and as read"},
    {"otherData", "Other data read from the assets"},
    {"heapRest", "Scenes and the rest of the heap"},
    {"writtenInFiles", "The libraries' pages written as they loaded"},
    {"otherAnonymous", "Stacks, compiled shaders, free heap"},
};

/// The value of the line "WORD NAME VALUE", or none.
std::optional<double> NamedValue(const GameProcess& argProcess, const std::string& argWord,
                                 const std::string& argName) {
    const std::string start = argWord + " " + argName + " ";
    for (const GameProcess::Line& line : argProcess.lines()) {
        if (line.text.starts_with(start)) {
            return std::strtod(line.text.c_str() + start.size(), nullptr);
        }
    }
    return std::nullopt;
}

/// A bot plays on from the first level, through the map and the popups, drawing as it goes: the peak, the game's own
/// part of it (all but the mapped program and libraries), the rise from the first 50 levels to the last 50, and the
/// parts at the peak, as the frames drawn show them. None when the bot failed, which has then said why.
std::optional<std::map<std::string, double>> PlayLevelsForMemory(benchmark::State& state) {
    const ScratchDirectory scratch;
    const std::string file = scratch.path() + "/bench.scenario";
    std::ofstream(file) << "play-through 50\nmemory-peak first\nplay-through 150\nmemory-peak middle\n"
                           "play-through 201\nmemory-peak last\n";
    // A frame drawn every virtual half second loads every picture that shows, in a tenth of the time.
    GameProcess runner("lumara-scenario", With(PHONE, {"--draw-every", "30", "--memory-report", file}),
                       SOFTWARE_GL_ONLY);
    runner.ReadUntil(1e9);
    if (runner.Finish() != 0) {
        state.SkipWithError(("the bot failed: " + runner.Tail()).c_str());
        return std::nullopt;
    }
    const std::optional<double> first = NamedValue(runner, "memory-peak", "first");
    const std::optional<double> middle = NamedValue(runner, "memory-peak", "middle");
    const std::optional<double> last = NamedValue(runner, "memory-peak", "last");
    if (!first || !middle || !last) {
        state.SkipWithError("the bot reported no peaks");
        return std::nullopt;
    }
    std::map<std::string, double> figures;
    for (const auto& [key, label] : MEMORY_PARTS) {
        figures[key] = NamedValue(runner, "memory-part", key).value_or(0);
    }
    figures["megabytes"] = std::max({*first, *middle, *last});
    figures["ownMegabytes"] = figures["megabytes"] - figures["mappedFiles"];
    figures["lastAboveFirst"] = (*last / *first - 1) * 100;
    return figures;
}

/// The figures compared with the baseline's.
const std::vector<std::string> COMPARED_MEMORY{"megabytes", "ownMegabytes", "lastAboveFirst"};

void PeakMemoryOver200Levels(benchmark::State& state) {
    for (auto _ : state) {
        const std::optional<std::map<std::string, double>> own = PlayLevelsForMemory(state);
        if (!own) {
            return;
        }
        for (const auto& [key, value] : *own) {
            state.counters[key] = value;
        }
        if (HasBaseline()) {
            const OnBaseline onBaseline;
            const std::optional<std::map<std::string, double>> baseline = PlayLevelsForMemory(state);
            if (!baseline) {
                return;
            }
            for (const std::string& key : COMPARED_MEMORY) {
                state.counters[key + BASELINE_SUFFIX] = baseline->at(key);
            }
        }
    }
}
BENCHMARK(PeakMemoryOver200Levels)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

/// A fixed piece of work of the analyser's kind, written here so that no change to the game changes it: boards of
/// random gems on the heap, whose lines of three are cleared and refilled until none is left, each settled board
/// counted in a hash map. A slower or busier core slows it as it slows the analyser, so that the analyser's rate
/// set against this one's, both measured in one run, holds on any machine.
class ReferenceWorkload {
public:
    /// The boards settled a second of this thread's processor time, over about that much of it.
    double BoardsPerSecond(double argSeconds) {
        const double start = ThreadCpuSeconds();
        int64_t boards = 0;
        do {
            for (int board = 0; board < BOARDS_A_ROUND; ++board) {
                Settle();
            }
            boards += BOARDS_A_ROUND;
        } while (ThreadCpuSeconds() < start + argSeconds);
        benchmark::DoNotOptimize(seen.size());
        return boards / (ThreadCpuSeconds() - start);
    }

private:
    static constexpr int SIDE = 9;
    static constexpr int COLOURS = 5;
    static constexpr int BOARDS_A_ROUND = 64;
    /// Few enough that the count stays in the cache however long it runs, so that its rate does not drift.
    static constexpr uint64_t SEEN_KINDS = 1021;
    using Board = std::array<uint8_t, SIDE * SIDE>;

    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    uint8_t Gem() { return uint8_t(1 + Next() % COLOURS); }

    void Settle() {
        auto board = std::make_shared<Board>();
        std::ranges::generate(*board, [this] { return Gem(); });
        while (ClearLines(*board)) {
            Fall(*board);
        }
        uint64_t key = 0;
        for (uint8_t gem : *board) {
            key = key * 31 + gem;
        }
        ++seen[key % SEEN_KINDS];
    }

    /// Clears every run of three or more in a row or a column; whether there was one.
    static bool ClearLines(Board& argBoard) {
        Board cleared{};
        bool any = false;
        for (int line = 0; line < SIDE; ++line) {
            for (const bool across : {true, false}) {
                const auto at = [&](int step) -> int { return across ? line * SIDE + step : step * SIDE + line; };
                for (int from = 0, to = 1; to <= SIDE; ++to) {
                    if (to < SIDE && argBoard[at(to)] == argBoard[at(from)]) {
                        continue;
                    }
                    if (to - from >= 3 && argBoard[at(from)] != 0) {
                        any = true;
                        for (int step = from; step < to; ++step) {
                            cleared[at(step)] = 1;
                        }
                    }
                    from = to;
                }
            }
        }
        for (int cell = 0; cell < SIDE * SIDE; ++cell) {
            argBoard[cell] = cleared[cell] ? 0 : argBoard[cell];
        }
        return any;
    }

    /// Gems fall down their columns, and new ones come in at the top.
    void Fall(Board& argBoard) {
        for (int column = 0; column < SIDE; ++column) {
            int to = SIDE - 1;
            for (int row = SIDE - 1; row >= 0; --row) {
                if (const uint8_t gem = argBoard[row * SIDE + column]) {
                    argBoard[to-- * SIDE + column] = gem;
                }
            }
            for (; to >= 0; --to) {
                argBoard[to * SIDE + column] = Gem();
            }
        }
    }

    static double ThreadCpuSeconds() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return now.tv_sec + now.tv_nsec / 1e9;
    }

    uint64_t state = 1;
    std::unordered_map<uint64_t, int> seen;
};

/// What one analysis printed, and how much processor time it took.
struct Analysis {
    std::vector<std::string> results;
    double moves = 0;
    double cpuSeconds = 0;
};

/// The level tool on the whole catalogue on so many cores, with ten runs a level. None when it failed, which has then
/// said why.
std::optional<Analysis> AnalyseCatalogue(benchmark::State& state, int argJobs = 1) {
    GameProcess tool("lumara-levels",
                     {"analyse", "--json", "--jobs", std::to_string(argJobs), "--runs", "10", "1-1000"});
    tool.ReadUntil(1e9);
    if (tool.Finish() != 0) {
        state.SkipWithError(("the analysis failed: " + tool.Tail()).c_str());
        return std::nullopt;
    }
    Analysis analysis{.cpuSeconds = tool.finalCpuSeconds()};
    for (const GameProcess::Line& line : tool.lines()) {
        if (line.text.starts_with('{')) {
            analysis.results.push_back(line.text);
            analysis.moves += 10 * platform::Json::Parse(line.text).Get("numMovesUsed").AsDouble();
        }
    }
    return analysis;
}

/// The level tool as a designer runs it on one core, over the whole catalogue. Items are the moves it plays, its start
/// included. Its moves a second of processor time are also set against the reference workload's boards a second, run
/// for half a second before and after each analysis: processor time, as what else the machine runs takes turns with
/// both. Its results on every core must be those on one; with a baseline, that build's tool plays the same levels on
/// one core right after, and its results must be the same too.
void LevelAnalysis(benchmark::State& state) {
    double moves = 0;
    std::vector<double> ratios;
    std::vector<double> baselineRatios;
    bool sameResults = true;
    bool sameOnAllCores = true;
    ReferenceWorkload reference;
    reference.BoardsPerSecond(REFERENCE_SECONDS / 2);
    for (auto _ : state) {
        state.PauseTiming();
        const double referenceBefore = reference.BoardsPerSecond(REFERENCE_SECONDS / 2);
        state.ResumeTiming();
        const std::optional<Analysis> own = AnalyseCatalogue(state);
        if (!own) {
            return;
        }
        moves += own->moves;
        state.PauseTiming();
        const std::optional<Analysis> onAllCores =
            AnalyseCatalogue(state, static_cast<int>(std::max(1U, std::thread::hardware_concurrency())));
        if (!onAllCores) {
            return;
        }
        sameOnAllCores = sameOnAllCores && onAllCores->results == own->results;
        std::optional<Analysis> baseline;
        if (HasBaseline()) {
            const OnBaseline onBaseline;
            if (!(baseline = AnalyseCatalogue(state))) {
                return;
            }
        }
        const double referenceRate = (referenceBefore + reference.BoardsPerSecond(REFERENCE_SECONDS / 2)) / 2;
        ratios.push_back(own->moves / own->cpuSeconds / referenceRate);
        if (baseline) {
            baselineRatios.push_back(baseline->moves / baseline->cpuSeconds / referenceRate);
            sameResults = sameResults && baseline->results == own->results;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<int64_t>(moves));
    state.counters["movesPerReferenceBoard"] = Median(ratios);
    state.counters["sameOnAllCores"] = sameOnAllCores ? 1 : 0;
    if (!baselineRatios.empty()) {
        state.counters["movesPerReferenceBoard" + BASELINE_SUFFIX] = Median(baselineRatios);
        state.counters["sameResults"] = sameResults ? 1 : 0;
    }
}
BENCHMARK(LevelAnalysis)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

const bool ADDED = AddBenchTargets({
    {"StartToMap/iterations:5/real_time", "Start to the map, returning player", "seconds", BenchTarget::Bound::AtMost,
     0.6, 1, "s", true},
    {"IdleMap/iterations:3/real_time", "Idle map, frames a second", "fps", BenchTarget::Bound::AtMost, 20, 1, "fps"},
    {"IdleMap/iterations:3/real_time", "Idle map, processor time a second", "cpuShare", BenchTarget::Bound::AtMost, 250,
     1000, "ms"},
    {"IdleMapInWindow/iterations:3/real_time", "Idle map in a window, processor time a second", "cpuShare",
     BenchTarget::Bound::AtMost, 60, 1000, "ms", true},
    {"StillFullScreenViewInWindow/iterations:3/real_time",
     "Still full-screen view in a window, processor time a second", "cpuShare", BenchTarget::Bound::AtMost, 100, 1000,
     "ms"},
    {"FirstStartPopupsInWindow/iterations:3/real_time",
     "First start's privacy popups in a window, processor time a second", "cpuShare", BenchTarget::Bound::AtMost, 100,
     1000, "ms"},
    {"EuropeanFirstStartPopupsInWindow/iterations:3/real_time",
     "European first start's consent popups in a window, processor time a second", "cpuShare",
     BenchTarget::Bound::AtMost, 100, 1000, "ms"},
    {"LevelWaitingForFirstMoveInWindow/iterations:3/real_time",
     "Level waiting for the first move in a window, processor time a second", "cpuShare", BenchTarget::Bound::AtMost,
     250, 1000, "ms"},
    {"TouchToFrame/iterations:1/real_time", "Touch to its frame on the idle map, in a window", "milliseconds",
     BenchTarget::Bound::AtMost, 5, 1, "ms"},
    {"TouchToFrame/iterations:1/real_time", "Touch to its frame, the slowest of 8", "worst", BenchTarget::Bound::None,
     0, 1, "ms"},
    {"WorstFrameScrollingTheMap/iterations:1/real_time", "Worst frame's work scrolling the map, in a window",
     "milliseconds", BenchTarget::Bound::AtMost, 25, 1, "ms"},
    {"WorstFrameScrollingTheMap/iterations:1/real_time", "Median frame's work scrolling the map, in a window", "median",
     BenchTarget::Bound::None, 0, 1, "ms"},
    {"PeakMemoryOver200Levels/iterations:1/real_time", "Peak memory over 200 levels", "megabytes",
     BenchTarget::Bound::AtMost, 200, 1, "MB", true},
    {"PeakMemoryOver200Levels/iterations:1/real_time", "  the game's own, all but the mapped program and libraries",
     "ownMegabytes", BenchTarget::Bound::AtMost, 100, 1, "MB", true},
    {"PeakMemoryOver200Levels/iterations:1/real_time", "Peak over the last 50 levels above the first 50",
     "lastAboveFirst", BenchTarget::Bound::AtMost, 2, 1, "%", true},
    {"LevelAnalysis/iterations:1/real_time", "Level analysis of the catalogue on one core, moves a second",
     "items_per_second", BenchTarget::Bound::None, 0},
    {"LevelAnalysis/iterations:1/real_time", "Level analysis on one core, times the rate of its first version",
     "movesPerReferenceBoard", BenchTarget::Bound::AtLeast, 5, 1000 / FIRST_VERSION_RATE, "x", true},
    {"LevelAnalysis/iterations:1/real_time", "Level analysis, results on every core the same as on one",
     "sameOnAllCores", BenchTarget::Bound::AtLeast, 1},
    {"LevelAnalysis/iterations:1/real_time", "Level analysis, results the same as the baseline's", "sameResults",
     BenchTarget::Bound::AtLeast, 1, 1, "", true},
});

/// The parts of the peak, one row each.
const bool MEMORY_ROWS_ADDED = [] {
    std::vector<BenchTarget> rows;
    for (const auto& [key, label] : MEMORY_PARTS) {
        rows.push_back({"PeakMemoryOver200Levels/iterations:1/real_time", "  " + label, key, BenchTarget::Bound::None,
                        0, 1, "MB"});
    }
    return AddBenchTargets(std::move(rows));
}();

}  // namespace
