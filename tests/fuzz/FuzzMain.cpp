// Feeds damaged outside data to the game's readers, and stops or starves saves part-way.
//
//     lumara-fuzz --inputs 100000 --seed 7 --keep DIR [READER...]
//     lumara-fuzz --interruptions 1000 --seed 7
//
// A fault (a crash, an input slower than the limit, a refusal without a message, a write outside the data directory, or
// a changed file the reader must leave alone) stops the run; the input is then in the kept directory.
#include <fcntl.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "fuzz/Interruptions.h"
#include "fuzz/Mutator.h"
#include "fuzz/Readers.h"
#include "platform/base/Clock.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/device/Device.h"
#include "platform/scene/Scene.h"
#include "support/TemporaryDataDirectory.h"

namespace {

using namespace platform;
using Snapshot = std::map<std::string, std::string>;

// Keys are paths relative to the directory: with "/tmp/d", the file "/tmp/d/a/b.json" is stored as
// "a/b.json". The + 1 drops the slash, so the directory must come without a trailing one. A file
// that can't be read gets "?" as its content, so it still takes part in the comparison.
Snapshot TakeSnapshot(const std::string& argDirectory) {
    Snapshot files;
    for (const std::string& path : Files::ListRecursively(argDirectory)) {
        files[path.substr(argDirectory.size() + 1)] = Files::TryRead(path).value_or("?");
    }
    return files;
}

/// Whether the path, once "." and ".." are resolved, lies in the directory.
bool IsInside(const std::string& argPath, const std::string& argDirectory) {
    const auto path = std::filesystem::path(argPath).lexically_normal().native();
    // The added slash keeps a sibling out: "/tmp/data-before/x" does not lie in "/tmp/data". The
    // directory itself does not count as inside either, so Run compares with it separately. Only
    // the text of the paths is compared; symbolic links are not followed.
    return path.starts_with(std::filesystem::path(argDirectory).lexically_normal().native() + "/");
}

/// Without waiting for the disk: the copy only has to outlast a crash of this process.
void KeepInput(const std::string& argPath, const std::string& argInput) {
    // The stream is a temporary, so it is closed at the end of the statement and its buffer
    // reaches the system before the input is fed.
    std::ofstream(argPath, std::ios::binary | std::ios::trunc) << argInput;
}

/// Ends the process when one input takes far longer than the limit, which a loop without end would.
class Watchdog {
public:
    Watchdog(std::chrono::milliseconds argLimit, std::string argInputPath)
        : limit(argLimit), inputPath(std::move(argInputPath)), thread([this] { Watch(); }) {}
    // The join waits for the current sleep to end, so this can take about 100 ms. Destroying a
    // thread that was not joined would end the process.
    ~Watchdog() {
        done = true;
        thread.join();
    }

    void Start() { started = Now(); }
    void Stop() { started = 0; }

private:
    static int64_t Now() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    void Watch() {
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            // The time is copied once, so a Stop between the test and the subtraction can't make
            // the age Now() - 0. Zero means that no input is running. With a limit of 2000 ms the
            // process ends after 20 s; an input that returns before that but over the limit is
            // reported by Run.
            if (const int64_t since = started; since && Now() - since > 10 * limit.count()) {
                std::printf("HANG: an input ran for over %lld ms: %s\n", 10 * static_cast<long long>(limit.count()),
                            inputPath.c_str());
                std::fflush(stdout);
                // The reader is still running on the other thread, so no destructors or exit
                // handlers may run; that is why stdout is flushed by hand. Status 3 tells a hang
                // from faults (1) and an unknown reader (2).
                std::_Exit(3);
            }
        }
    }

    std::chrono::milliseconds limit;
    std::string inputPath;
    std::atomic<int64_t> started = 0;
    std::atomic<bool> done = false;
    // Stays last: members are initialized in the order of declaration, and the thread reads the
    // others as soon as it starts.
    std::thread thread;
};

struct Options {
    size_t inputs = 2000;
    uint64_t seed = 1;
    int limitMs = 2000;
    std::string keep = ".";
    std::vector<std::string> readers;
    size_t interruptions = 0;
    std::vector<std::string> replay;
};

/// A reader's run goes on after a fault, up to this many.
constexpr int MAX_FAULTS = 10;

/// The number of faults.
int Run(const FuzzReader& argReader, const Options& argOptions) {
    // One directory serves the whole run of a reader; the loop does not empty it between inputs,
    // so each input is judged by the snapshots around it.
    const TemporaryDataDirectory data;
    std::vector<std::string> outside;
    // Notes the path instead of throwing, so the reader carries on undisturbed and the change is
    // judged once the input is done.
    Files::SetChangeHook([&](Files::Change, const std::string& argPath, size_t&) {
        if (!IsInside(argPath, data.path()) && argPath != data.path() && !IsInside(argPath, argOptions.keep)) {
            outside.push_back(argPath);
        }
    });
    const std::vector<std::string> seeds = argReader.seeds();
    if (seeds.empty()) {
        std::printf("%s: no good inputs\n", argReader.name.c_str());
        return 1;
    }
    const std::string inputPath = Paths::Join(argOptions.keep, argReader.name + ".input");
    // Starts from the same seed for each reader, whichever readers ran before it.
    Mutator mutator(argOptions.seed);
    Watchdog watchdog(std::chrono::milliseconds(argOptions.limitMs), inputPath);
    size_t refused = 0;
    int faults = 0;
    double slowest = 0;
    const auto started = std::chrono::steady_clock::now();
    const bool replaying = !argOptions.replay.empty();
    // With 2000 inputs and 12 seeds, the first 12 are fed as they are and 1988 are mutated. A
    // count below the number of seeds gives no mutations at all.
    const size_t count = replaying ? argOptions.replay.size() : argOptions.inputs;
    size_t index = 0;
    for (; index < count && faults < MAX_FAULTS; ++index) {
        // The good inputs go first, and must be taken.
        const bool good = !replaying && index < seeds.size();
        const std::string input = replaying ? Files::Read(argOptions.replay[index])
                                  : good    ? seeds[index]
                                            : mutator.Mutate(seeds);
        KeepInput(inputPath, input);
        Snapshot before = TakeSnapshot(data.path());
        // Forgets changes noted since the last check, such as those made by seeds() or
        // Scene::Reset(), so they are not charged to this input.
        outside.clear();
        std::string fault;
        const auto inputStarted = std::chrono::steady_clock::now();
        watchdog.Start();
        try {
            argReader.feed(input);
        } catch (const LostProgress& failure) {
            fault = failure.what();
        } catch (const std::exception& failure) {
            // Refusing a damaged input is the expected outcome. It becomes a fault only without a
            // message or when the input was an unchanged seed; a replayed file is never treated as
            // one.
            ++refused;
            if (std::string_view(failure.what()).empty()) {
                fault = "a refusal without a message";
            } else if (good) {
                fault = std::string("a good input was refused: ") + failure.what();
            }
        }
        watchdog.Stop();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - inputStarted).count();
        slowest = std::max(slowest, seconds);
        // Each check from here on overwrites what an earlier one found, so an input counts as one
        // fault at most, and a change outside the data directory is reported before all else.
        if (seconds * 1000 > argOptions.limitMs) {
            fault = "an input took " + std::to_string(seconds) + " s";
        }
        Snapshot after = TakeSnapshot(data.path());
        // Removed from both sides, so these files may also be created or deleted. The names must
        // match the snapshot's relative paths exactly.
        for (const std::string& name : argReader.mayChange) {
            before.erase(name);
            after.erase(name);
        }
        if (before != after) {
            // When every old entry matches, in1 is at the end and the name comes from the new
            // snapshot: {a} against {a, b} reports b.
            const auto changed = std::ranges::mismatch(before, after);
            const auto& name = changed.in1 != before.end() ? changed.in1->first : changed.in2->first;
            fault = "a file that the reader must leave alone changed: " + name;
        }
        if (!outside.empty()) {
            fault = "a change outside the data directory: " + outside.front();
        }
        if (!fault.empty()) {
            ++faults;
            const std::string kept = Paths::Join(argOptions.keep, argReader.name + "-fault-" + std::to_string(index));
            // A copy, because the next input overwrites the original. Overwriting lets a second
            // run use the same directory.
            std::filesystem::copy_file(inputPath, kept, std::filesystem::copy_options::overwrite_existing);
            std::printf("FAULT %s, input %zu: %s (kept in %s)\n", argReader.name.c_str(), index, fault.c_str(),
                        kept.c_str());
        }
        Scene::Reset();
    }
    Files::SetChangeHook({});
    // Reached only when the process survived, so an ".input" file left behind holds the input that
    // ended it.
    Files::Delete(inputPath);
    std::printf("%-16s %7zu inputs, %7zu refused, slowest %.3f s, %.1f s in all, %d faults\n", argReader.name.c_str(),
                index, refused, slowest,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), faults);
    std::fflush(stdout);
    return faults;
}

/// Sends the console to a file: damaged inputs are logged by the thousand.
void QuietenConsole(const std::string& argDirectory) {
    const std::string path = Paths::Join(argDirectory, "lumara-fuzz.log");
    const int log = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (log >= 0) {
        // Text still buffered goes to the old console before the descriptor is switched. Faults
        // and figures are printed to stdout, which stays visible. If the log can't be opened,
        // stderr is left as it was.
        std::fflush(stderr);
        dup2(log, STDERR_FILENO);
        close(log);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app("Feeds damaged outside data to the game's readers");
    app.add_option("--inputs", options.inputs, "Inputs per reader");
    app.add_option("--seed", options.seed, "The seed of the mutations");
    app.add_option("--limit-ms", options.limitMs, "The time one input may take");
    app.add_option("--keep", options.keep, "Where failing inputs and the log are kept");
    app.add_option("--interruptions", options.interruptions,
                   "Instead, stop this many saves part-way and starve as many of disk space");
    app.add_option("--replay", options.replay, "Feed these files to the readers instead");
    app.add_option("readers", options.readers, "Only these readers");
    CLI11_PARSE(app, argc, argv);

    // Comes before QuietenConsole, which opens its log there and does not create the directory.
    Files::CreateDirectory(options.keep);
    QuietenConsole(options.keep);
    // The time, zone, random seed and locale are fixed so that a run can be repeated. The limits
    // are measured with steady_clock, which the virtual clock does not affect.
    Clock::UseVirtual(DateTime(2025, 3, 14, 12, 0, 0, DateTimeKind::Utc));
    Clock::SetTimeZone("UTC");
    Seeds::Reset(options.seed);
    Device::facts().locale = "en_US";

    if (options.interruptions > 0) {
        return RunInterruptions(options.interruptions, options.seed) ? 0 : 1;
    }
    int faults = 0;
    // Without names every reader runs; with names, status 2 means that none of them matched.
    bool found = options.readers.empty();
    for (const FuzzReader& reader : FuzzReaders()) {
        if (options.readers.empty() || std::ranges::count(options.readers, reader.name)) {
            found = true;
            faults += Run(reader, options);
        }
    }
    if (!found) {
        std::printf("No such reader\n");
        return 2;
    }
    return faults == 0 ? 0 : 1;
}
