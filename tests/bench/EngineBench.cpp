#include <benchmark/benchmark.h>

#include "bench/TargetTable.h"

#include "engine/objects/LumObjectDefinitionLibrary.h"
#include "support/TextBoard.h"
#include "tools/analysis/LevelAnalyzer.h"

namespace Lumara {
namespace {

/// A full 9 by 11 board of five colours, with some obstacles and a goal that lasts.
TextBoard::Board MakeLevel() {
    LumObjectDefinitionLibrary::UseGameCatalogue();
    LumEngineLogic::Reseed(1);
    TextBoard::Rows rows(11, ".........");
    rows[9] = "b.......b";
    rows[10] = "bbw...wbb";
    const TextBoard::Board board = TextBoard::Make(rows);
    board->levelGoals = {{0, 200}};
    LumEngineLogic::PopulateLevelMetadata(*board, nullptr);
    return board;
}

/// Several deals, since the number of moves on offer varies widely.
std::vector<TextBoard::Board> Deal() {
    const TextBoard::Board level = MakeLevel();
    std::vector<TextBoard::Board> boards(16);
    for (TextBoard::Board& board : boards) {
        board = level->Clone(true);
        board->SetupInitialState();
    }
    return boards;
}

/// The first step after the best move, with its copy and its fall. The budget is 40 microseconds.
void CascadeStep(benchmark::State& state) {
    const std::vector<TextBoard::Board> boards = Deal();
    for (const TextBoard::Board& board : boards) {
        LumEngineLogicHints::MakeMove(board, LumEngineLogicHints::GetPrioritizedUsefulMovesList(*board).front());
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            LumEngineLogic::GetSingleStepCascadeUpdateActions(*boards[next++ % boards.size()], true, false));
    }
    ResetStatics();
}
BENCHMARK(CascadeStep)->Unit(benchmark::kMicrosecond);

/// The budget is 700 microseconds.
void HintSearch(benchmark::State& state) {
    const std::vector<TextBoard::Board> boards = Deal();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LumEngineLogicHints::GetPrioritizedUsefulMovesList(*boards[next++ % boards.size()]));
    }
    ResetStatics();
}
BENCHMARK(HintSearch)->Unit(benchmark::kMicrosecond);

/// Items are moves, of which it must make 1,000 a second. The signature changes whenever the rules do.
void AutoPlay(benchmark::State& state) {
    const TextBoard::Board level = MakeLevel();
    LevelAnalyzerTrackingData runs;
    for (auto _ : state) {
        runs = LevelAnalyzer::AnalyzeRuns(*level, 10, 1);
    }
    state.SetItemsProcessed(state.iterations() * runs.numMovesUsed);
    state.SetLabel("signature " + std::to_string(runs.numMovesUsed) + "-" + std::to_string(runs.totalScore));
    ResetStatics();
}
BENCHMARK(AutoPlay)->Unit(benchmark::kMillisecond);

const bool ADDED = AddBenchTargets({
    {"CascadeStep", "One cascade step", "", BenchTarget::Bound::AtMost, 40, 1, "us"},
    {"HintSearch", "Hint search", "", BenchTarget::Bound::AtMost, 700, 1, "us"},
    {"AutoPlay", "Automatic play, moves a second", "items_per_second", BenchTarget::Bound::AtLeast, 1000},
});

}  // namespace
}  // namespace Lumara
