#pragma once

#include <chrono>

namespace platform {

/// When a window's frames come and which of them are drawn. Frames come at the rate that the game wants. While it
/// idles below the full rate, what still moves on screen moves by itself and slowly (a glow that pulses, fireflies
/// that drift), so ten drawings a second are all it needs; what the player or the window does gets its frame, drawn,
/// at once. Each drawing costs as much as the pixels that changed, whatever moved them.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int FULL_RATE = 60;
    static constexpr int IDLE_DRAWS_A_SECOND = 10;

    /// When the frame after the one that came at `now` is due. Counting from when the last one was due keeps the rate
    /// exact; a late frame is not made up for.
    Clock::time_point ScheduleNext(Clock::time_point now, int wantedRate);
    /// A touch, a key or the window asked for a frame at `now`: the next one is drawn, and while the game idles it is
    /// due at once. Tells whether the wait for it ends now; at the full rate the next tick is soon enough.
    bool Answer(Clock::time_point now, int wantedRate);
    /// Whether the frame that runs at `now` is drawn; `mustShow` when the window lost its picture.
    bool TakeDrawing(Clock::time_point now, int wantedRate, bool mustShow);

    Clock::time_point due() const { return due_; }

private:
    static bool IsIdling(int wantedRate) { return wantedRate > 0 && wantedRate < FULL_RATE; }

    Clock::time_point due_;
    Clock::time_point lastDrawn_;
    bool answerDue_ = false;
};

}  // namespace platform
