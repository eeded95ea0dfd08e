#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/base/Random.h"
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
    /// When each frame started, and each drawing of all, in seconds from the first.
    std::vector<double> starts;
    std::vector<double> drawnAll;
};

/// A window's loop as it runs: each frame works a while, and the wait for the next may end a little late.
struct Loop {
    double seconds = 10;
    int wantedRate = FramePacer::FULL_RATE;
    /// When the player touches, in seconds from the start.
    std::vector<double> touches;
    /// On screen, something moves that many pixels a second.
    double pixelsASecond = 0;
    /// In seconds, for the frame of that number.
    std::function<double(int)> work = [](int) { return 0.0; };
    std::function<double(int)> lateness = [](int) { return 0.0; };
};

Clock::time_point At(double argSeconds) {
    return Clock::time_point{} + std::chrono::duration_cast<Clock::duration>(Seconds(argSeconds));
}

double SecondsAt(Clock::time_point argTime) {
    return Seconds(argTime - Clock::time_point{}).count();
}

/// Runs the window's loop on a simulated clock: it waits for the next frame or for a touch, whichever comes first.
Paced Simulate(const Loop& argLoop) {
    FramePacer pacer;
    const Clock::time_point start{};
    Clock::time_point now = start;
    std::optional<Clock::time_point> waiting;
    Paced run;
    size_t touch = 0;
    Clock::time_point lastDrawn = start;
    while (now - start < Seconds(argLoop.seconds)) {
        const Clock::time_point ended = now;
        const Clock::time_point due = pacer.ScheduleNext(ended, argLoop.wantedRate);
        now = due + std::chrono::duration_cast<Clock::duration>(Seconds(argLoop.lateness(run.frames)));
        while (touch < argLoop.touches.size()) {
            const Clock::time_point at = std::max(At(argLoop.touches[touch]), ended);
            if (at > now) {
                break;
            }
            ++touch;
            waiting = at;
            if (pacer.Answer(at, argLoop.wantedRate)) {
                now = at;
                break;
            }
        }
        run.starts.push_back(SecondsAt(now));
        const FramePacer::Drawing drawing = pacer.TakeDrawing(now, argLoop.wantedRate, false);
        if (drawing != FramePacer::Drawing::None) {
            const double step = argLoop.pixelsASecond * Seconds(now - std::exchange(lastDrawn, now)).count();
            pacer.Moved(float(step));
            run.longestStep = run.frames >= argLoop.wantedRate ? std::max(run.longestStep, step) : 0;
            ++run.drawings;
            if (drawing == FramePacer::Drawing::All) {
                ++run.drawingsOfAll;
                run.drawnAll.push_back(SecondsAt(now));
            }
            if (waiting) {
                run.answers.push_back(Seconds(now - *std::exchange(waiting, std::nullopt)).count());
            }
        }
        now += std::chrono::duration_cast<Clock::duration>(Seconds(argLoop.work(run.frames)));
        ++run.frames;
    }
    return run;
}

Paced Simulate(double argSeconds, int argWantedRate, std::vector<double> argTouches = {}, double argPixelsASecond = 0) {
    return Simulate({.seconds = argSeconds,
                     .wantedRate = argWantedRate,
                     .touches = std::move(argTouches),
                     .pixelsASecond = argPixelsASecond});
}

/// Seeded draws of so many seconds between the two, one a frame, the same however often a frame's is asked for.
std::function<double(int)> Draws(uint64_t argSeed, double argLeast, double argMost) {
    struct Drawn {
        Random random;
        std::vector<double> seconds;
    };
    auto drawn = std::make_shared<Drawn>(Drawn{Random(int64_t(argSeed)), {}});
    return [=](int argFrame) {
        while (drawn->seconds.size() <= size_t(argFrame)) {
            drawn->seconds.push_back(argLeast + (argMost - argLeast) * drawn->random.NextDouble());
        }
        return drawn->seconds[size_t(argFrame)];
    };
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

/// Frames come on the beat of the rate that the game wants while each one's work fits in a frame, however long that
/// work is and however late the wait for a frame ends: the busy board's 8 ms of work at 60 frames a second is 60
/// frames a second.
TEST(FramePacerTest, FramesKeepTheirBeatWhileTheirWorkFitsInAFrame) {
    struct Case {
        int wantedRate;
        double leastWork;
        double mostWork;
    };
    const Case cases[] = {{60, 0.008, 0.008}, {60, 0, 0.015}, {20, 0.002, 0.045}};
    constexpr double MOST_LATE = 0.001;
    for (const uint64_t seed : {1, 2, 3}) {
        for (const auto& [wantedRate, leastWork, mostWork] : cases) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << wantedRate << " frames a second, work up to "
                                            << mostWork << " s");
            const Paced run = Simulate({.seconds = 10,
                                        .wantedRate = wantedRate,
                                        .work = Draws(seed, leastWork, mostWork),
                                        .lateness = Draws(seed + 100, 0, MOST_LATE)});
            EXPECT_NEAR(run.frames, 10 * wantedRate, 1);
            const double period = 1.0 / wantedRate;
            for (size_t frame = 0; frame < run.starts.size(); ++frame) {
                const double offBeat = run.starts[frame] - double(frame + 1) * period;
                ASSERT_GE(offBeat, -1e-6) << "frame " << frame;
                ASSERT_LE(offBeat, MOST_LATE + 1e-6) << "frame " << frame;
            }
        }
    }
}

/// A frame whose work runs past its beat is followed at once by the next, and the beat goes on from there: the time
/// lost is not made up for with frames in quick succession. Seeded frames of every length, some of several frames.
TEST(FramePacerTest, AFrameThatRunsLateIsNotMadeUpFor) {
    constexpr double MOST_LATE = 0.001;
    for (const int wantedRate : {60, 20}) {
        const double period = 1.0 / wantedRate;
        for (const uint64_t seed : {1, 2, 3, 4, 5, 6}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << wantedRate << " frames a second");
            const auto longOrNot = Draws(seed, 0, 1);
            const auto within = Draws(seed + 10, 0, period - MOST_LATE);
            const auto beyond = Draws(seed + 20, period, 3 * period);
            const auto work = [=](int argFrame) {
                return longOrNot(argFrame) < 0.15 ? beyond(argFrame) : within(argFrame);
            };
            const auto lateness = Draws(seed + 30, 0, MOST_LATE);
            const Paced run = Simulate({.seconds = 5, .wantedRate = wantedRate, .work = work, .lateness = lateness});
            // Each frame is due a frame after the last was due, or when the last ended if that is later.
            double due = 0;
            double ended = 0;
            for (size_t frame = 0; frame < run.starts.size(); ++frame) {
                due = std::max(due + period, ended);
                const double start = due + lateness(int(frame));
                ASSERT_NEAR(run.starts[frame], start, 1e-6) << "frame " << frame;
                ended = start + work(int(frame));
                if (frame > 0) {
                    ASSERT_GE(run.starts[frame] - run.starts[frame - 1], period - MOST_LATE - 1e-6)
                        << "frame " << frame << " makes up for lost time";
                }
            }
        }
    }
}

/// While the game idles, all that changed is drawn ten times a second, also when each frame's wait ends a little late
/// by a different amount, and whether or not something moves fast enough to be drawn between.
TEST(FramePacerTest, TheIdleGameIsDrawnWholeTenTimesASecondThoughItsFramesComeLate) {
    constexpr int IDLE_RATE = 20;
    constexpr double MOST_LATE = 0.004;
    for (const uint64_t seed : {1, 2, 3, 4, 5}) {
        for (const double pixelsASecond : {0.0, 12.0}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << pixelsASecond << " pixels a second");
            const Paced idle = Simulate({.seconds = 10,
                                         .wantedRate = IDLE_RATE,
                                         .pixelsASecond = pixelsASecond,
                                         .work = Draws(seed, 0.001, 0.01),
                                         .lateness = Draws(seed + 50, 0, MOST_LATE)});
            EXPECT_NEAR(idle.drawingsOfAll, 100, 1);
            for (size_t drawing = 1; drawing < idle.drawnAll.size(); ++drawing) {
                ASSERT_LE(idle.drawnAll[drawing] - idle.drawnAll[drawing - 1], 2.0 / IDLE_RATE + MOST_LATE + 1e-6)
                    << "drawing " << drawing << " of all comes a frame late";
            }
        }
    }
}
