#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/host/FramePacer.h"

using namespace platform;

namespace {

using Clock = FramePacer::Clock;
using Seconds = std::chrono::duration<double>;

struct Paced {
    int frames = 0;
    int drawings = 0;
    /// Of the drawings, those of all that changed; the others draw only what moved.
    int drawingsOfAll = 0;
    /// The farthest that what moves stepped from one drawing to the next.
    double longestStep = 0;
    /// For each touch, how long until a drawn frame showed it.
    std::vector<double> answers;
};

/// Runs the window's loop on a simulated clock: it waits for the next frame or for a touch, whichever comes first. On
/// screen, something moves that many pixels a second.
Paced Simulate(double argSeconds, int argWantedRate, std::vector<double> argTouches = {}, double argPixelsASecond = 0) {
    FramePacer pacer;
    const Clock::time_point start{};
    Clock::time_point now = start;
    std::optional<Clock::time_point> waiting;
    Paced run;
    size_t touch = 0;
    Clock::time_point lastDrawn = start;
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
        const FramePacer::Drawing drawing = pacer.TakeDrawing(now, argWantedRate, false);
        if (drawing != FramePacer::Drawing::None) {
            const double step = argPixelsASecond * Seconds(now - std::exchange(lastDrawn, now)).count();
            pacer.Moved(float(step));
            run.longestStep = run.frames > argWantedRate ? std::max(run.longestStep, step) : 0;
            ++run.drawings;
            run.drawingsOfAll += drawing == FramePacer::Drawing::All;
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

TEST(FramePacerTest, WhatMovesFastIsDrawnOftenEnoughToStepAboutAPixel) {
    struct Case {
        double pixelsASecond;
        /// Drawings a second, of them those of all that changed, and the longest step of what moves.
        int drawings;
        double longestStep;
    };
    // At 20 frames a second: what drifts is drawn with the rest; what moves faster, every frame
    // that keeps its step within a pixel, up to all.
    const Case cases[] = {{0, 10, 0}, {8, 10, 0.8}, {12, 20, 0.6}, {15, 20, 0.75}, {40, 20, 2}, {400, 20, 20}};
    for (const auto& [pixelsASecond, drawings, longestStep] : cases) {
        const Paced idle = Simulate(10, 20, {}, pixelsASecond);
        EXPECT_NEAR(idle.drawings, drawings * 10, 2) << pixelsASecond << " pixels a second";
        EXPECT_NEAR(idle.drawingsOfAll, 100, 1) << "all that changed is drawn ten times a second";
        EXPECT_NEAR(idle.longestStep, longestStep, 0.01) << pixelsASecond << " pixels a second";
    }
    // A touch still gets its frame at once.
    const Paced touched = Simulate(10, 20, {2.001, 5.0301}, 40);
    ASSERT_EQ(touched.answers.size(), 2u);
    EXPECT_EQ(touched.answers[0] + touched.answers[1], 0);
}
