#include "platform/host/FramePacer.h"

#include <algorithm>
#include <utility>

namespace platform {

FramePacer::Clock::time_point FramePacer::ScheduleNext(Clock::time_point now, int wantedRate) {
    const auto period = std::chrono::nanoseconds(std::chrono::seconds(1)) / (wantedRate > 0 ? wantedRate : FULL_RATE);
    due_ = std::max(due_ + period, now);
    return due_;
}

bool FramePacer::Answer(Clock::time_point now, int wantedRate) {
    answerDue_ = true;
    if (!IsIdling(wantedRate)) {
        return false;
    }
    due_ = now;
    return true;
}

FramePacer::Drawing FramePacer::TakeDrawing(Clock::time_point now, int wantedRate, bool mustShow) {
    // Frames come at the rate that the game wants, give or take a little: a drawing is due from half a frame before
    // its time.
    const std::chrono::duration<double> halfFrame(0.5 / (wantedRate > 0 ? wantedRate : FULL_RATE));
    const std::chrono::duration<double> allEvery(1.0 / IDLE_DRAWS_A_SECOND);
    Drawing drawing = Drawing::None;
    if (!IsIdling(wantedRate) || answerDue_ || mustShow || now - lastDrawnAll_ >= allEvery - halfFrame) {
        drawing = Drawing::All;
        lastDrawnAll_ = now;
    } else if (StepsTooFarByTheNextFrame(now, wantedRate)) {
        drawing = Drawing::WhatMoved;
    } else {
        return Drawing::None;
    }
    drawnBefore_ = std::exchange(lastDrawn_, now);
    answerDue_ = false;
    return drawing;
}

void FramePacer::Moved(float pixels) {
    const double seconds = std::chrono::duration<double>(lastDrawn_ - drawnBefore_).count();
    if (seconds > 0) {
        pixelsASecond_ = pixels / seconds;
    }
}

bool FramePacer::StepsTooFarByTheNextFrame(Clock::time_point now, int wantedRate) const {
    // Drawn now when waiting for the frame after would step what moves farther than a step, as fast as it last went.
    // A hair of leeway keeps what steps just that far between two drawings of all from being drawn in between too.
    const double frame = 1.0 / (wantedRate > 0 ? wantedRate : FULL_RATE);
    const double waited = std::chrono::duration<double>(now - lastDrawn_).count();
    return pixelsASecond_ * (waited + frame) > STEP_PIXELS * 1.001;
}

}  // namespace platform
