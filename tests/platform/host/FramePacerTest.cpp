#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/host/FramePacer.h"

using namespace platform;

namespace {

using Clock = FramePacer::Clock;
using Seconds = std::chrono::duration<double>;

struct Paced {
    int frames = 0;
    int drawings = 0;
    /// For each touch, how long until a drawn frame showed it.
    std::vector<double> answers;
};

/// Runs the window's loop on a simulated clock: it waits for the next frame or for a touch, whichever comes first.
Paced Simulate(double argSeconds, int argWantedRate, std::vector<double> argTouches = {}) {
    FramePacer pacer;
    const Clock::time_point start{};
    Clock::time_point now = start;
    std::optional<Clock::time_point> waiting;
    Paced run;
    size_t touch = 0;
    while (now - start < Seconds(argSeconds)) {
        const Clock::time_point due = pacer.ScheduleNext(now, argWantedRate);
        now = due;
        while (touch < argTouches.size()) {
            const auto at = start + std::chrono::duration_cast<Clock::duration>(Seconds(argTouches[touch]));
            if (at > due) {
                break;
            }
            ++touch;
            waiting = at;
            if (pacer.Answer(at, argWantedRate)) {
                now = at;
                break;
            }
        }
        ++run.frames;
        if (pacer.TakeDrawing(now, argWantedRate, false)) {
            ++run.drawings;
            if (waiting) {
                run.answers.push_back(Seconds(now - *std::exchange(waiting, std::nullopt)).count());
            }
        }
    }
    return run;
}

}  // namespace

TEST(FramePacerTest, TheIdleGameIsDrawnTenTimesASecondAndATouchGetsItsFrameAtOnce) {
    // The game steps down to 20 frames a second while idle; ten of them a second are drawn.
    const Paced idle = Simulate(10, 20);
    EXPECT_NEAR(idle.frames, 200, 1);
    EXPECT_NEAR(idle.drawings, 100, 1);

    const Paced full = Simulate(10, FramePacer::FULL_RATE);
    EXPECT_NEAR(full.frames, 600, 1);
    EXPECT_EQ(full.drawings, full.frames) << "at the full rate every frame is drawn";

    // Touches between the ticks, one just after a drawing and one just before the next.
    const Paced touched = Simulate(10, 20, {2.001, 5.0301, 7.149});
    ASSERT_EQ(touched.answers.size(), 3u);
    for (const double answer : touched.answers) {
        EXPECT_EQ(answer, 0) << "the frame that answers a touch waits for no tick";
    }
    EXPECT_NEAR(touched.drawings, idle.drawings + 3, 2) << "and the idle pace goes on around them";
}
