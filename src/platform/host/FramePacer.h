#pragma once

#include <chrono>

namespace platform {

/// When a window's frames come and what of them is drawn. Frames come at the rate that the game wants. While it idles
/// below the full rate, what still moves on screen moves by itself. A glow that pulses or a pin that bobs is drawn
/// as often as it takes to step at most about a pixel from one drawing to the next, up to every frame, and such a
/// drawing draws only the tiles of what moved. Fireflies that drift or lights that fade show well at ten drawings a
/// second, which draw all that changed. What the player or the window does gets its frame, drawn whole, at once. Each
/// drawing costs as much as the pixels that it draws again.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int FULL_RATE = 60;
    /// While the game idles, everything that changed is drawn this often.
    static constexpr int IDLE_DRAWS_A_SECOND = 10;
    /// How far what moves may step from one drawing to the next while the game idles.
    static constexpr float STEP_PIXELS = 1;

    enum class Drawing { None, WhatMoved, All };

    /// When the frame after the one that came at `now` is due. Counting from when the last one was due keeps the rate
    /// exact; a late frame is not made up for.
    Clock::time_point ScheduleNext(Clock::time_point now, int wantedRate);
    /// A touch, a key or the window asked for a frame at `now`: the next one is drawn, and while the game idles it is
    /// due at once. Tells whether the wait for it ends now; at the full rate the next tick is soon enough.
    bool Answer(Clock::time_point now, int wantedRate);
    /// What the frame that runs at `now` draws; `mustShow` when the window lost its picture.
    Drawing TakeDrawing(Clock::time_point now, int wantedRate, bool mustShow);
    /// How far, in pixels, what moves moved from the drawing before to the one just taken: how fast it moves sets how
    /// often the next drawings come while the game idles.
    void Moved(float pixels);

    Clock::time_point due() const { return due_; }

private:
    static bool IsIdling(int wantedRate) { return wantedRate > 0 && wantedRate < FULL_RATE; }
    bool StepsTooFarByTheNextFrame(Clock::time_point now, int wantedRate) const;

    Clock::time_point due_;
    Clock::time_point lastDrawn_;
    Clock::time_point drawnBefore_;
    Clock::time_point lastDrawnAll_;
    /// How fast what moves moved, in pixels a second, from the drawing before to the last.
    double pixelsASecond_ = 0;
    bool answerDue_ = false;
};

}  // namespace platform
