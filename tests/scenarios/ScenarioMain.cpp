#include <CLI/CLI.hpp>
#include <cstdio>

#include "engine/level/LumLevelState.h"
#include "game/logic/LumGameLogic.h"
#include "game/progress/LumLevelsManager.h"
#include "platform/base/Clock.h"
#include "platform/base/Random.h"
#include "platform/device/Device.h"
#include "platform/device/DirectoryLock.h"
#include "platform/host/HostOptions.h"
#include "platform/render/Camera.h"
#include "platform/render/MemoryReport.h"
#include "scenarios/runner/Scenario.h"
#include "support/TemporaryDataDirectory.h"

namespace {

/// The parts of the memory when it was most resident, as far as the frames sampled show.
struct MemoryAtPeak {
    static constexpr size_t SAMPLE_STEP = 1 << 20;

    /// Measures the parts again once the process holds a megabyte more than when they were last measured.
    void Sample() {
        if (const size_t resident = MemoryParts::Resident(); resident > sampled + SAMPLE_STEP || sampled == 0) {
            sampled = resident;
            // Measuring copies what it measures for a moment: the peak that the game reached is the one before.
            peakBefore = std::max(peakBefore, MemoryParts::Peak());
            parts = MemoryParts::Measure();
            MemoryParts::ForgetPeak();
        }
    }

    /// The most resident since the last call, less what measuring held.
    size_t TakePeak() {
        const size_t peak = std::max(peakBefore, MemoryParts::Peak());
        peakBefore = 0;
        MemoryParts::ForgetPeak();
        return peak;
    }

    void Print() const {
        fmt::print("memory at its peak:\n{}", parts.Table());
        for (const MemoryParts::Named& row : parts.Rows()) {
            fmt::print("memory-part {} {:.2f}\n", row.key, double(row.bytes) / (1024 * 1024));
        }
    }

    size_t sampled = 0;
    size_t peakBefore = 0;
    MemoryParts parts;
};

MemoryAtPeak memoryAtPeak;

/// The catalogue, the texts of the collection of levels held, and the level in play, measured by copying them.
size_t LevelDataBytes() {
    using namespace Lumara;
    const Ref<LumLevelsManager> levels = LumLevelsManager::instance();
    const Ref<LumGameLogic> logic = LumGameLogic::instance();
    return MemoryParts::HeapHeldBy([&]() -> std::shared_ptr<const void> {
        struct Copies {
            std::vector<LumLevelCollectionLibraryItem> collections;
            std::vector<int> challengeLevels;
            std::vector<int> ftueLevels;
            std::vector<std::string> filenames;
            std::vector<std::string> texts;
            std::shared_ptr<LumLevelState> level;
        };
        auto copies = std::make_shared<Copies>();
        if (levels && levels->levelCollectionLibrary) {
            const LumLevelCollectionLibrary& catalogue = *levels->levelCollectionLibrary;
            copies->collections = catalogue.levelCollections;
            copies->challengeLevels = catalogue.challengeLevels;
            copies->ftueLevels = catalogue.ftueLevels;
            copies->filenames = catalogue.filenames;
            copies->texts = levels->loadedCollectionTexts();
        }
        if (logic && logic->currentLevelState()) {
            copies->level = logic->currentLevelState()->Clone(true);
        }
        return copies;
    });
}

// The peak since the last such line, which the bench sets beside the others to see that memory stays flat.
const bool ADDED = Scenario::AddCommands({
    {"memory-peak",
     [](Scenario&, ScenarioWords& argWords) {
         fmt::print("memory-peak {} {:.2f}\n", argWords.Take(), double(memoryAtPeak.TakePeak()) / (1024 * 1024));
     }},
});

}  // namespace

int main(int argc, char** argv) {
    HostOptions host;
    uint64_t seed = 1;
    std::string file;
    std::string shots;
    int drawEvery = 0;
    bool memoryReport = false;
    Device::facts().locale = "en_US";

    CLI::App commandLine("Plays a script against the real scenes, without a display.");
    host.AddTo(commandLine);
    commandLine.add_option("--seed", seed, "The same seed and script give the same game");
    commandLine.add_option("--lang", Device::facts().locale, "The device's locale, such as de_DE")->type_name("CODE");
    commandLine.add_option("--shots", shots, "Where screenshots go; without it none are taken")->type_name("DIR");
    commandLine.add_option("--draw-every", drawEvery, "Draws every Nth frame with GL, as a window would")
        ->type_name("N");
    commandLine.add_flag("--memory-report", memoryReport,
                         "Prints where the memory went when it was most resident, as the frames show it");
    commandLine.add_option("FILE", file, "The script")->required()->check(CLI::ExistingFile);
    CLI11_PARSE(commandLine, argc, argv);
    // Whoever watches a run, such as a test that ends it at some line, sees each line as it comes.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    // A folder of its own only when none is given: one made beside a given folder would stay behind a run that is
    // killed.
    std::optional<TemporaryDataDirectory> scratch;
    if (host.dataDirectory.empty()) {
        scratch.emplace();
    } else {
        Paths::setDataDirectory(host.dataDirectory);
    }
    // As the game does: a second one on the same data directory would overwrite the first one's saves.
    std::optional<DirectoryLock> lock;
    try {
        lock = DirectoryLock::TryTake(Paths::dataDirectory());
    } catch (const FileError& failure) {
        fmt::print(stderr, "lumara-scenario: cannot lock the data folder: {}\n", failure.what());
        return EXIT_FAILURE;
    }
    if (!lock) {
        fmt::print(stderr, "lumara-scenario: already running with the data folder {}\n", Paths::dataDirectory());
        return EXIT_FAILURE;
    }
    DirectoryLock::HoldForTheDataDirectory(std::move(*lock));
    Screen::setMetrics(HostOptions::MetricsFor(host.size.value_or(Vector2Int(540, 960)), host.dpi));
    Clock::UseVirtual(DateTime(2025, 3, 14, 12, 0, 0, DateTimeKind::Utc));
    Clock::SetTimeZone("UTC");
    Seeds::Reset(seed);

    Scenario scenario;
    scenario.screenshotDirectory = shots;
    // Drawing is what loads the pictures and fills the driver, so it belongs in a measure of memory.
    std::optional<RenderTexture> screen;
    int framesToDraw = 0;
    const Action draw = [&] {
        if (drawEvery > 0 && --framesToDraw <= 0) {
            framesToDraw = drawEvery;
            if (!screen || screen->width() != Screen::width() || screen->height() != Screen::height()) {
                screen.emplace(Screen::width(), Screen::height());
            }
            RenderCameras(&*screen);
            // As a window's swap does, this waits for the drawing, which lets the driver free what it held for it.
            screen->ReadPixels();
        }
    };
    scenario.onFrame += draw;
    const Action sample = [&] { memoryAtPeak.Sample(); };
    if (memoryReport) {
        MemoryParts::AddPart("levelData", "Level data and the catalogue", &LevelDataBytes);
        scenario.onFrame += sample;
    }
    try {
        scenario.RunScript(Files::Read(file), file);
        scenario.Stop(true);
        if (memoryReport) {
            memoryAtPeak.Print();
        }
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "{}\n", failure.what());
        scenario.SaveScreenshot("failure");
        return EXIT_FAILURE;
    }
}
