#include <dlfcn.h>
#include <malloc.h>

#include <string>

#include "screens/LumScreenController.h"
#include "support/GameTest.h"

namespace {

int pagesGivenBack = 0;

}  // namespace

// This program's definition stands in front of the C library's for every caller in it: it counts the call and passes
// it on unchanged.
extern "C" int malloc_trim(size_t argPad) {
    static auto* const library = reinterpret_cast<int (*)(size_t)>(dlsym(RTLD_NEXT, "malloc_trim"));
    ++pagesGivenBack;
    return library ? library(argPad) : 0;
}

namespace Lumara {
namespace {

using HeapGiveBackTest = GameTest;

/// Each frame as a letter: 'A' while the screen changes, '.' once it has settled, and 'G' or 'X' for a frame in which
/// the heap gave its free pages back, settled or not. A run of one letter is written once.
class FrameLog {
public:
    explicit FrameLog(Scenario& argScenario) { argScenario.onFrame += note; }

    const std::string& letters() const { return letters_; }

private:
    void Note() {
        const bool changing = LumScreenController::instance()->isAnimatingScreenTransition();
        const bool gaveBack = std::exchange(pagesGivenBack, 0) > 0;
        const char letter = gaveBack ? (changing ? 'X' : 'G') : (changing ? 'A' : '.');
        if (letters_.empty() || letters_.back() != letter) {
            letters_ += letter;
        }
    }

    std::string letters_;
    const Action note = [this] { Note(); };
};

// What the screen left behind was freed as it went; once the next has settled the heap hands its free pages to the
// system, once a change, whichever way it goes.
TEST_F(HeapGiveBackTest, TheHeapGivesBackOnceAfterEachChangeOfScreenHasSettled) {
    Start();
    Play("wait 2");
    for (const char* change : {"deal 4", "to-map"}) {
        pagesGivenBack = 0;
        const FrameLog log(scenario);
        Play(std::string(change) + "\nwait 3");
        EXPECT_THAT(log.letters(), testing::MatchesRegex("\\.?A\\.G\\.")) << change;
    }
}

}  // namespace
}  // namespace Lumara
