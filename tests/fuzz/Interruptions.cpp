#include "fuzz/Interruptions.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>

#include "core/storage/KRTFileSaveLoad.h"
#include "core/storage/KRTPlayerPrefs.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/base/Strings.h"
#include "platform/device/Preferences.h"
#include "support/PowerCut.h"
#include "support/TemporaryDataDirectory.h"

namespace {

using namespace platform;

constexpr int STOPPED = 9;

/// One save's worth of state: the level tells the saves apart, the padding varies their length.
struct State {
    int level = 0;
    std::string padding;
};

void Save(const State& argState) {
    KRTPlayerPrefs prefs(Paths::persistentDataPath());
    prefs.SetInt("level", argState.level);
    prefs.SetString("padding", argState.padding);
    prefs.SavePrefs();
    Preferences::CloseAll();
}

/// What a new run of the game finds; level -100 for nothing.
State Load() {
    Preferences::CloseAll();
    KRTPlayerPrefs prefs(Paths::persistentDataPath());
    prefs.LoadPrefs();
    return {prefs.GetInt("level", -100, INT32_MIN, INT32_MAX), prefs.GetString("padding", "")};
}

bool operator==(const State& argA, const State& argB) {
    return argA.level == argB.level && argA.padding == argB.padding;
}

/// What a disk, a sync tool or a crash may do to a file before the game starts.
enum class Damage { None, ChangedCharacter, Truncated, Emptied, Deleted, DamagedPreferences };
constexpr int DAMAGES = 6;

FileError DiskFull(const std::string& argPath) {
    return {FileError::Step::Transfer, std::make_error_code(std::errc::no_space_on_device), argPath};
}

/// Runs the function in a child process under the hook, and gives its exit status.
int InChild(const Files::ChangeHook& argHook, const std::function<void()>& argFunction) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        Files::SetChangeHook(argHook);
        argFunction();
        std::fflush(nullptr);
        std::_Exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class Trial {
public:
    Trial(std::mt19937_64& argRandom, size_t argIndex) : random(argRandom) {
        // Earlier saves leave the files in every order; in a quarter of the trials the files could not be written, so
        // the last save is in the preferences.
        const int saves = 1 + int(argIndex % 3);
        std::vector<State> saved;
        for (int i = 0; i < saves; ++i) {
            saved.push_back({i + 1 - saves, Padding()});
        }
        const bool inPreferences = argIndex % 4 == 3;
        // In every other trial the newest file, or the preferences, are then damaged.
        damage = argIndex % 2 == 0 ? Damage::None : Damage(1 + Below(DAMAGES - 1));
        if (inPreferences && damage == Damage::DamagedPreferences) {
            damage = Damage::Truncated;
        }
        for (size_t i = 0; i + 1 < saved.size(); ++i) {
            Save(saved[i]);
        }
        if (inPreferences) {
            Save(saved.back());
            Files::SetChangeHook([](Files::Change, const std::string& argPath, size_t&) {
                if (Strings::Contains(argPath, "KRTPlayerPrefs")) {
                    throw FileError(FileError::Step::Open, std::make_error_code(std::errc::permission_denied), argPath);
                }
            });
            saved.back().padding = Padding();
            Save(saved.back());
            Files::SetChangeHook({});
        } else {
            Save(saved.back());
        }
        allowed = {saved.back()};
        if (damage != Damage::None && damage != Damage::DamagedPreferences && saves > 1) {
            allowed.push_back(saved[saved.size() - 2]);
        } else if (damage != Damage::None && damage != Damage::DamagedPreferences) {
            // Without an older copy, whatever the damaged file still holds is the best there is.
            allowed.clear();
        }
        DamageFiles();
        before = Load();
        after = {1, Padding()};
    }

    /// Empty when the run after the damage found the newest save or, when the newest file was damaged, the one
    /// before it.
    std::string DamageFault() const {
        if (allowed.empty() || std::ranges::find(allowed, before) != allowed.end()) {
            return {};
        }
        return "after damage " + std::to_string(int(damage)) + " a new run found level " +
               std::to_string(before.level) + " and not the newest save or the one before";
    }

    /// The steps and the bytes that the save takes, uninterrupted, measured in a child. The disk is then put back.
    std::pair<size_t, size_t> Measure() {
        namespace fs = std::filesystem;
        const std::string copy = data.path() + "-before";
        fs::copy(data.path(), copy, fs::copy_options::recursive);
        const std::string counts = copy + "-counts";
        size_t steps = 0;
        size_t bytes = 0;
        InChild(
            [&](Files::Change, const std::string& argPath, size_t& argBytes) {
                if (argPath != counts) {
                    ++steps;
                    bytes += argBytes;
                }
            },
            [&] {
                RunSave();
                Files::Write(counts, std::to_string(steps) + " " + std::to_string(bytes));
            });
        const std::string text = Files::Read(counts);
        Files::Delete(counts);
        Files::DeleteDirectory(data.path());
        fs::rename(copy, data.path());
        return {std::stoul(text), std::stoul(text.substr(text.find(' ') + 1))};
    }

    /// Stops the process just before the given step, or part-way through it if it is a write.
    int StopAt(size_t argStep) {
        size_t step = 0;
        bool stopNext = false;
        std::uniform_real_distribution<double> share(0, 1);
        const double cut = share(random);
        return InChild(
            [&](Files::Change argChange, const std::string&, size_t& argBytes) {
                if (stopNext || step++ != argStep) {
                    if (stopNext) {
                        std::_Exit(STOPPED);
                    }
                    return;
                }
                if (argChange != Files::Change::Write) {
                    std::_Exit(STOPPED);
                }
                argBytes = size_t(double(argBytes) * cut);
                stopNext = true;
            },
            [&] { RunSave(); });
    }

    /// Cuts the power just before the given step, or after the save when it has fewer.
    int CutPowerAt(size_t argStep) {
        PowerCut disk(&random);
        size_t step = 0;
        bool cutting = false;
        const auto cut = [&] {
            cutting = true;
            disk.Cut();
        };
        return InChild(
            [&](Files::Change argChange, const std::string& argPath, size_t&) {
                if (cutting) {
                    return;
                }
                if (step++ == argStep) {
                    cut();
                    std::_Exit(STOPPED);
                }
                disk.Before(argChange, argPath);
            },
            [&] {
                RunSave();
                cut();
            });
    }

    /// Lets the saves of the process write this many bytes in all, then fails every write.
    int FillDiskAfter(size_t argBytes) {
        size_t left = argBytes;
        return InChild(
            [&](Files::Change argChange, const std::string& argPath, size_t& argAllowed) {
                if (argChange == Files::Change::Write || argChange == Files::Change::Open) {
                    if (left == 0) {
                        throw DiskFull(argPath);
                    }
                    argAllowed = std::min(argAllowed, left);
                    left -= argAllowed;
                }
            },
            [&] { RunSave(); });
    }

    /// Empty when a new run finds the state before or after (after, when the save had finished), and then saves and
    /// finds a newer one.
    std::string Check(bool argFinished, bool& argFoundAfter) {
        const State found = Load();
        argFoundAfter = found.level == after.level && found.padding == after.padding;
        if (!argFoundAfter && argFinished) {
            return "a finished save was lost";
        }
        if (!argFoundAfter && !(found.level == before.level && found.padding == before.padding)) {
            return "a new run found level " + std::to_string(found.level);
        }
        const State later{2, Padding()};
        Save(later);
        if (const State again = Load(); again.level != later.level || again.padding != later.padding) {
            return "the next save was lost";
        }
        return {};
    }

private:
    void DamageFiles() {
        const std::string preferences = Paths::Join(Paths::dataDirectory(), "preferences.json");
        if (damage == Damage::DamagedPreferences) {
            Files::Write(preferences, Files::Read(preferences).substr(0, Below(Files::Read(preferences).size())));
            return;
        }
        const std::optional<std::string> newest = KRTFileSaveLoad::GetLastFileSavedPath();
        if (damage == Damage::None || !newest || !Files::Exists(*newest)) {
            return;
        }
        std::string text = Files::Read(*newest);
        switch (damage) {
            case Damage::ChangedCharacter:
                if (!text.empty()) {
                    char& changed = text[Below(text.size())];
                    changed = changed == 'A' ? 'B' : 'A';
                }
                Files::Write(*newest, text);
                break;
            case Damage::Truncated:
                Files::Write(*newest, text.substr(0, Below(text.size())));
                break;
            case Damage::Emptied:
                Files::Write(*newest, "");
                break;
            default:
                Files::Delete(*newest);
        }
    }

    size_t Below(size_t argBound) {
        return argBound == 0 ? 0 : std::uniform_int_distribution<size_t>(0, argBound - 1)(random);
    }

    std::string Padding() {
        std::uniform_int_distribution<int> length(0, 300);
        return std::string(size_t(length(random)), char('a' + length(random) % 26));
    }

    void RunSave() {
        Preferences::CloseAll();
        KRTPlayerPrefs prefs(Paths::persistentDataPath());
        prefs.LoadPrefs();
        prefs.SetInt("level", after.level);
        prefs.SetString("padding", after.padding);
        prefs.SavePrefs();
        Preferences::CloseAll();
    }

    std::mt19937_64& random;
    TemporaryDataDirectory data;
    Damage damage = Damage::None;
    /// What a new run may find after the damage; empty for anything.
    std::vector<State> allowed;
    State before;
    State after;
};

}  // namespace

bool RunInterruptions(size_t argCount, uint64_t argSeed) {
    enum class Kind { Stop, PowerCut, FillDisk };
    constexpr std::array NAMES = {"stopped save", "power cut", "full disk"};
    std::mt19937_64 random(argSeed);
    int allFaults = 0;
    for (const Kind kind : {Kind::Stop, Kind::PowerCut, Kind::FillDisk}) {
        const char* name = NAMES[size_t(kind)];
        const bool fillDisk = kind == Kind::FillDisk;
        int faults = 0;
        size_t foundAfter = 0;
        size_t largest = 0;
        for (size_t index = 0; index < argCount; ++index) {
            Trial trial(random, index);
            const auto [steps, bytes] = trial.Measure();
            const size_t end = fillDisk ? bytes : steps;
            largest = std::max(largest, end);
            const size_t point = std::uniform_int_distribution<size_t>(0, end)(random);
            const int status = kind == Kind::Stop       ? trial.StopAt(point)
                               : kind == Kind::PowerCut ? trial.CutPowerAt(point)
                                                        : trial.FillDiskAfter(point);
            bool after = false;
            std::string fault = trial.DamageFault();
            if (fault.empty()) {
                fault = status == 0 || status == STOPPED ? trial.Check(!fillDisk && point == end, after)
                                                         : "the save ended with " + std::to_string(status);
            }
            foundAfter += after;
            if (std::getenv("LUMARA_FUZZ_TRACE")) {
                std::printf("%s %zu: at %zu of %zu with %d, found the %s save\n", name, index, point, end, status,
                            after ? "new" : "old");
            }
            if (!fault.empty()) {
                ++faults;
                std::printf("FAULT %s, trial %zu at %zu of %zu: %s\n", name, index, point, end, fault.c_str());
            }
        }
        std::printf("%-13s %zu trials (up to %zu %s a save): %zu found the new save, %zu the one before, %d faults\n",
                    name, argCount, largest, fillDisk ? "bytes" : "steps", foundAfter, argCount - foundAfter, faults);
        allFaults += faults;
    }
    std::printf("%zu stopped saves, %zu power cuts and %zu full disks: %d faults\n", argCount, argCount, argCount,
                allFaults);
    std::fflush(stdout);
    return allFaults == 0;
}
