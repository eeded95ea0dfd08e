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
    } else if (now - lastDrawn_ >= movesDrawnEvery_ - halfFrame) {
        drawing = Drawing::WhatMoved;
    } else {
        return Drawing::None;
    }
    drawnBefore_ = std::exchange(lastDrawn_, now);
    answerDue_ = false;
    return drawing;
}

void FramePacer::Moved(float pixels) {
    const std::chrono::duration<double> slowest(1.0 / IDLE_DRAWS_A_SECOND);
    const double seconds = std::chrono::duration<double>(lastDrawn_ - drawnBefore_).count();
    if (seconds <= 0) {
        return;
    }
    const double pixelsASecond = pixels / seconds;
    movesDrawnEvery_ = pixelsASecond * slowest.count() > STEP_PIXELS
                           ? std::chrono::duration<double>(STEP_PIXELS / pixelsASecond)
                           : slowest;
}

}  // namespace platform
