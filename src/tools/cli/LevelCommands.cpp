#include "tools/cli/LevelCommands.h"

#include <chrono>
#include <ostream>

#include "engine/level/LumLevelCollectionLibrary.h"
#include "engine/logic/LumEngineLogic.h"
#include "engine/objects/LumObjectDefinitionLibrary.h"
#include "platform/base/Files.h"
#include "platform/base/Parse.h"
#include "platform/base/Paths.h"
#include "platform/base/Strings.h"
#include "tools/analysis/LevelAnalyzer.h"
#include "tools/analysis/QuickLevelAnalyzer.h"
#include "tools/cli/ForkedJobs.h"

namespace Lumara::LevelCommands {
namespace {

/// Runs are dealt out in batches of a fixed size, so that the result does not depend on the number of cores.
constexpr int RUNS_PER_BATCH = 10;
constexpr auto MOVES_PER_RUN_KEY = "movesPerRun";
constexpr auto WIN_BONUS_KEY = "winBonus";

struct Level {
    std::string path;
    Json record;
    LumLevelState state;
};

/// Says now and then how far long work has come.
class Progress {
public:
    Progress(const Options& argOptions, std::ostream& argErrors)
        : isTerminal(argOptions.isErrorTerminal), errors(argErrors) {}

    void Show(int argDone, int argTotal) {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastShown >= std::chrono::milliseconds(isTerminal ? 250 : 10000)) {
            lastShown = now;
            isOnScreen = isTerminal;
            errors << (isTerminal ? "\r" : "") << 100 * argDone / argTotal << "% played" << (isTerminal ? "" : "\n")
                   << std::flush;
        }
    }

    void Hide() {
        if (std::exchange(isOnScreen, false)) {
            errors << "\r\033[K" << std::flush;
        }
    }

private:
    bool isTerminal;
    std::ostream& errors;
    bool isOnScreen = false;
    std::chrono::steady_clock::time_point lastShown = std::chrono::steady_clock::now();
};

/// What the two commands share: finding the levels, printing, and remembering whether all went well.
class Session {
public:
    Session(const Options& argOptions, std::ostream& argOut, std::ostream& argErrors)
        : options(argOptions), out(argOut), errors(argErrors) {
        LumObjectDefinitionLibrary::SetCachedInstance(catalogue);
        LevelAnalyzerConstraints::SetAndGetDefaultConstraints();
        for (const std::string& selector : options.levels) {
            Select(selector);
        }
    }

    /// The object definitions, which the levels point at.
    const std::shared_ptr<LumObjectDefinitionLibrary> catalogue =
        LoadAsset<LumObjectDefinitionLibrary>(LumObjectDefinitionLibrary::ASSET_NAME);
    std::vector<Level> levels;
    bool succeeded = true;

    void Fail(const std::string& argProblem) {
        errors << argProblem << '\n';
        succeeded = false;
    }

    void Print(const Level& argLevel, const ConstraintsVerdict& argVerdict, const Json& argMeasures) {
        succeeded = succeeded && argVerdict.passed;
        const std::string name = Paths::Stem(argLevel.path);
        if (options.json) {
            Json line = JsonObject{{"level", name}, {"passed", argVerdict.passed}};
            for (const auto& [key, value] : argMeasures.AsObject()) {
                line[key] = value;
            }
            out << line.ToString();
        } else {
            out << name << (argVerdict.passed ? ": passed\n" : ": FAILED\n") << ForTerminal(argVerdict.report);
        }
        out << std::endl;
    }

private:
    void Select(const std::string& argSelector) {
        const std::vector<std::string> ends = Strings::Split(argSelector, '-');
        const std::optional<int> first = ParseInt(ends.front());
        const std::optional<int> last = ParseInt(ends.back());
        if (ends.size() > 2 || !first || !last) {
            Read(argSelector);
            return;
        }
        const auto catalogue = LoadAsset<LumLevelCollectionLibrary>(LumLevelCollectionLibrary::ASSET_NAME);
        if (*first < 1 || *last < *first || *last > catalogue->GetTotalLevelCount()) {
            Fail(argSelector + ": the levels run from 1 to " + std::to_string(catalogue->GetTotalLevelCount()));
            return;
        }
        for (int index = *first - 1; index < *last; ++index) {
            Read(catalogue->GetFilePathForLevelIndex(index).value_or(catalogue->GetFilenameForLevelIndex(index)));
        }
    }

    void Read(const std::string& argPath) {
        try {
            Level level{argPath, Json::Parse(Files::Read(argPath))};
            level.state.LoadData(level.record);
            levels.push_back(std::move(level));
        } catch (const std::exception& exception) {
            Fail("Cannot read " + argPath + ": " + exception.what());
        }
    }

    std::string ForTerminal(const std::string& argRichText) const {
        std::string text = Strings::Replace(argRichText, "<color=#FFFFFF>", "  ");
        text = Strings::Replace(text, "<color=#FF7777>", options.isOutputTerminal ? "  \033[31m" : "  ");
        return Strings::Replace(text, "</color>", options.isOutputTerminal ? "\033[0m" : "");
    }

    const Options& options;
    std::ostream& out;
    std::ostream& errors;
};

/// The sums over some runs of one level.
struct Runs {
    LevelAnalyzerTrackingData data;
    int winBonus = 0;
};

Runs PlayBatch(const LumLevelState& argLevel, int argBatch, const Options& argOptions) {
    // A final board holds the moves of its whole run, so it is kept only when the bonus needs it.
    LevelAnalyzer::Boards finalBoards;
    Runs runs{LevelAnalyzer::AnalyzeRuns(
        argLevel, std::min(RUNS_PER_BATCH, argOptions.runs - argBatch * RUNS_PER_BATCH),
        Random(argOptions.seed).NextBits() + argBatch, argOptions.movesLeft ? &finalBoards : nullptr)};
    // After all the runs, so that asking for the bonus does not change them.
    if (argOptions.movesLeft) {
        for (const auto& board : finalBoards) {
            runs.winBonus += LevelAnalyzer::GetWinBonus(*board, *argOptions.movesLeft);
        }
    }
    return runs;
}

/// How long the runs of a level take, in a unit of their own: the moves of a run and the hints of a move, as the last
/// analysis kept in the level found them, or a guess from the level's moves.
double EstimateWork(const Level& argLevel) {
    constexpr double TYPICAL_NUM_HINTS = 20;
    const Json& kept = argLevel.record.Get("ANALYSIS_DATA");
    const double moves = kept.Get("numMovesUsed").DoubleOr(0);
    const double runs = kept.Get("numRunsAggregated").DoubleOr(0);
    const double cost = kept.Get("totalMovesCost").DoubleOr(0);
    if (moves > 0 && runs > 0 && cost > 0) {
        return moves / runs * (moves / cost);
    }
    return std::max(argLevel.state.startMoveCount, 1) * TYPICAL_NUM_HINTS;
}

/// The longest jobs first, so that no core is left with a long one at the end; equal ones in their own order.
std::vector<int> OrderLongestFirst(const std::vector<Level>& argLevels, int argNumRuns) {
    std::vector<double> work;
    std::vector<int> order;
    for (const Level& level : argLevels) {
        const double estimate = EstimateWork(level);
        for (int first = 0; first < argNumRuns; first += RUNS_PER_BATCH) {
            order.push_back(static_cast<int>(work.size()));
            work.push_back(estimate * std::min(RUNS_PER_BATCH, argNumRuns - first));
        }
    }
    std::ranges::stable_sort(order, std::greater{}, [&](int argJob) { return work[argJob]; });
    return order;
}

std::string Pack(const Runs& argRuns) {
    Json packed = ILumSerializableExtensions::SaveData(argRuns.data);
    packed[MOVES_PER_RUN_KEY] = Json::ArrayOf(argRuns.data.movesToCompleteEachRun);
    packed[WIN_BONUS_KEY] = argRuns.winBonus;
    return packed.ToString();
}

void AddPacked(Runs& argSum, const std::string& argText) {
    const Json packed = Json::Parse(argText);
    auto data = ILumSerializableExtensions::LoadRecord<LevelAnalyzerTrackingData>(packed);
    for (const Json& moves : packed.Get(MOVES_PER_RUN_KEY).AsArray()) {
        data.AddMovesOfRun(moves.AsInt());
    }
    // JSON has no NaN, which this is for a level without obstacles.
    data.stuckWorkFractionRemaining =
        packed.Get("stuckWorkFractionRemaining").FloatOr(std::numeric_limits<float>::quiet_NaN());
    argSum.data.AggregateWithData(data);
    argSum.winBonus += packed.Get(WIN_BONUS_KEY).AsInt();
}

void Conclude(Session& argSession, Level& argLevel, const Runs& argRuns, const Options& argOptions) {
    const LevelAnalyzerTrackingData& data = argRuns.data;
    Json measures;
    data.PopulateDictionaryWithData(measures);
    measures[MOVES_PER_RUN_KEY] = Json::ArrayOf(data.movesToCompleteEachRun);
    if (argOptions.movesLeft) {
        const int score = data.GetAvgScore() + argRuns.winBonus / data.numRunsAggregated;
        measures["avgScoreWithWinBonus"] = score;
        argLevel.record["AVERAGE_SCORE"] = score;
    }
    argSession.Print(argLevel, LevelAnalyzer::CheckConstraints(data, true), measures);
    if (argOptions.write) {
        // Into the file's own record: saving the level state would spell out every default and make up instance IDs.
        argLevel.record["ANALYSIS_DATA"] = ILumSerializableExtensions::SaveData(data);
        try {
            Files::WriteAtomically(argLevel.path, argLevel.record.ToString() + '\n');
        } catch (const FileError& error) {
            argSession.Fail(std::string("Cannot write ") + error.what());
        }
    }
}

}  // namespace

bool Analyse(const Options& argOptions, std::ostream& argOut, std::ostream& argErrors) {
    Session session(argOptions, argOut, argErrors);
    Progress progress(argOptions, argErrors);
    const int batchesPerLevel = (argOptions.runs + RUNS_PER_BATCH - 1) / RUNS_PER_BATCH;
    const int numJobs = static_cast<int>(session.levels.size()) * batchesPerLevel;

    const auto play = [&](int argJob) {
        // The worker has let go of every static, the catalogue in use too, which the session's levels point at.
        LumObjectDefinitionLibrary::SetCachedInstance(session.catalogue);
        return Pack(PlayBatch(session.levels[argJob / batchesPerLevel].state, argJob % batchesPerLevel, argOptions));
    };
    Runs sum;
    const auto collect = [&](int argJob, const std::optional<std::string>& argBatch) {
        if (argBatch) {
            AddPacked(sum, *argBatch);
        }
        if ((argJob + 1) % batchesPerLevel != 0) {
            progress.Show(argJob + 1, numJobs);
            return;
        }
        progress.Hide();
        Level& level = session.levels[argJob / batchesPerLevel];
        if (const Runs runs = std::exchange(sum, {}); runs.data.numRunsAggregated == argOptions.runs) {
            Conclude(session, level, runs, argOptions);
        } else {
            session.Fail("Cannot play " + level.path);
        }
        progress.Show(argJob + 1, numJobs);
    };
    RunForkedJobs(numJobs, argOptions.jobs, play, collect, OrderLongestFirst(session.levels, argOptions.runs));
    progress.Hide();
    return session.succeeded;
}

bool Quick(const Options& argOptions, std::ostream& argOut, std::ostream& argErrors) {
    Session session(argOptions, argOut, argErrors);
    for (const Level& level : session.levels) {
        LumEngineLogic::Reseed(argOptions.seed);
        const QuickLevelAnalysisData data = QuickLevelAnalyzer::PerformAnalysis(level.state);
        Json measures;
        data.PopulateDictionaryWithData(measures);
        session.Print(level, QuickLevelAnalyzer::CheckConstraints(data, false, true, true), measures);
    }
    return session.succeeded;
}

}  // namespace Lumara::LevelCommands
