/*
 * Times the core services: enciphering and reading back a large save, triggering an event, parsing
 * and writing JSON, and loading prefs from a folder full of damaged copies. Inputs are built
 * before each timed loop, so their cost stays out of the results. The event benchmark also reports
 * allocations, counted by the replaced operator new, and three of the benchmarks register targets.
 */
#include <benchmark/benchmark.h>

#include "bench/TargetTable.h"

#include <unistd.h>

#include "bench/Allocations.h"
#include "core/events/KRTEvent.h"
#include "core/storage/KRTFileSaveLoad.h"
#include "core/storage/KRTPlayerPrefs.h"
#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "platform/base/Json.h"
#include "platform/base/Paths.h"
#include "support/TemporaryDataDirectory.h"

namespace {

// Each of the 500 rounds adds an int, a float, a date and a string, which makes 2,000 keys of
// mixed types.
KRTPlayerPrefs TwoThousandKeys() {
    KRTPlayerPrefs prefs("");
    for (int i = 0; i < 500; ++i) {
        const std::string suffix = std::to_string(i);
        prefs.SetInt("ITEM_COUNT_" + suffix, i * 37);
        prefs.SetFloat("DIFFICULTY_" + suffix, float(i) / 7);
        prefs.SetDateTime("ITEM_END_DATE_" + suffix, DateTime(2025, 1, 1).AddHours(i));
        prefs.SetString("RECORD_" + suffix, R"({"SCORE":12345,"STARS":3})");
    }
    return prefs;
}

/// The target is 5 ms.
void SerializeAndEncrypt2000Keys(benchmark::State& state) {
    const KRTPlayerPrefs prefs = TwoThousandKeys();
    for (auto _ : state) {
        benchmark::DoNotOptimize(prefs.SerializeAndEncrypt());
    }
}
BENCHMARK(SerializeAndEncrypt2000Keys)->Unit(benchmark::kMillisecond);

void DecryptAndDeserialize2000Keys(benchmark::State& state) {
    const std::string save = TwoThousandKeys().SerializeAndEncrypt();
    for (auto _ : state) {
        // A new object for each pass means that no keys are left from the last one; its
        // construction is part of the time.
        benchmark::DoNotOptimize(KRTPlayerPrefs("").DecryptAndDeserialize(save));
    }
}
BENCHMARK(DecryptAndDeserialize2000Keys)->Unit(benchmark::kMillisecond);

/// The target is no allocations.
void TriggerEventWith8Listeners(benchmark::State& state) {
    KRTEvent<int> event;
    int64_t total = 0;
    for (int i = 0; i < 8; ++i) {
        event += [&](int argAmount) { total += argAmount; };
    }
    int64_t allocations = 0;
    for (auto _ : state) {
        // The count is read right around the trigger, so allocations made by adding listeners or
        // by the benchmark loop are left out.
        const int64_t before = AllocationCount();
        event.Trigger(1);
        allocations += AllocationCount() - before;
    }
    // This is the sum over all iterations, not an average, so a single allocation anywhere in the
    // run misses a target of 0.
    state.counters["allocations"] = double(allocations);
}
BENCHMARK(TriggerEventWith8Listeners);

Json BoardSizedDocument() {
    JsonArray objects;
    for (int i = 0; i < 200; ++i) {
        // Objects fill rows of nine: number 199 gets X 1, Y 22 and KEY 105.
        objects.push_back(JsonObject{{"KEY", 101 + i % 5}, {"X", i % 9}, {"Y", i / 9}, {"HEALTH", 1}, {"ID", i}});
    }
    return JsonObject{{"NAME", "bench"}, {"OBJECTS", objects}};
}

void ParseBoardSizedJson(benchmark::State& state) {
    const std::string text = BoardSizedDocument().ToString();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Json::Parse(text));
    }
}
BENCHMARK(ParseBoardSizedJson)->Unit(benchmark::kMicrosecond);

void WriteBoardSizedJson(benchmark::State& state) {
    const Json document = BoardSizedDocument();
    for (auto _ : state) {
        benchmark::DoNotOptimize(document.ToString());
    }
}
BENCHMARK(WriteBoardSizedJson)->Unit(benchmark::kMicrosecond);

/// The target is 2 s: a start over a folder where 300 copies of one damaged save of 8 MB were kept, as links to one
/// file, which a start would otherwise read one by one.
void StartOver300LinkedCopies(benchmark::State& state) {
    const TemporaryDataDirectory data;
    const std::string directory = Paths::persistentDataPath();
    KRTPlayerPrefs prefs(directory);
    prefs.SetInt("level", 2);
    // 6 << 20 is 6,291,456 characters, which makes up nearly all of the save.
    prefs.SetString("padding", std::string(6 << 20, 'x'));
    prefs.SavePrefs();
    const std::string file = KRTFileSaveLoad::GetFilePathA(directory);
    const std::string first = file + ".damaged";
    // The save may lie at either of two paths, so both are tried. Moving it away leaves no file at
    // those paths for the start to load.
    for (const std::string& written : {file, KRTFileSaveLoad::GetFilePathB(directory)}) {
        if (Files::Exists(written)) {
            Files::Rename(written, first);
        }
    }
    // The renamed file is the first copy and has no number, so the 299 links from 2 to 300 bring
    // the total to 300.
    for (int number = 2; number <= 300; ++number) {
        if (link(first.c_str(), Format("{0}.{1}.damaged", file, number).c_str()) != 0) {
            state.SkipWithError("cannot link the copies");
            // SkipWithError only marks the run as failed; the function must still return by
            // itself.
            return;
        }
    }
    for (auto _ : state) {
        KRTPlayerPrefs fresh(directory);
        fresh.LoadPrefs();
        benchmark::DoNotOptimize(fresh.GetInt("level", 0, 0, 10));
    }
}
// The folder is prepared once, before the loop, so a second pass would meet whatever the first
// load left there.
BENCHMARK(StartOver300LinkedCopies)->Unit(benchmark::kMillisecond)->Iterations(1);

// A target finds its result by the benchmark's full name, so a change to Iterations must be made
// here too.
const bool ADDED = AddBenchTargets({
    {"StartOver300LinkedCopies/iterations:1", "Start over 300 linked copies of a save", "", BenchTarget::Bound::AtMost,
     2000, 1, "ms"},
    {"SerializeAndEncrypt2000Keys", "Encipher a save of 2,000 keys", "", BenchTarget::Bound::AtMost, 5, 1, "ms"},
    {"TriggerEventWith8Listeners", "Event to 8 listeners, allocations", "allocations", BenchTarget::Bound::AtMost, 0},
});

}  // namespace
