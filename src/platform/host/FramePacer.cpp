#include "platform/host/FramePacer.h"

#include <algorithm>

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

bool FramePacer::TakeDrawing(Clock::time_point now, int wantedRate, bool mustShow) {
    // Frames come at the rate that the game wants, give or take a little: a drawing is due from half a frame before
    // its time.
    const auto drawPeriod = std::chrono::duration<double>(1.0 / IDLE_DRAWS_A_SECOND);
    const auto frame = std::chrono::duration<double>(1.0 / (wantedRate > 0 ? wantedRate : FULL_RATE));
    if (!IsIdling(wantedRate) || answerDue_ || mustShow || now - lastDrawn_ >= drawPeriod - frame / 2) {
        lastDrawn_ = now;
        answerDue_ = false;
        return true;
    }
    return false;
}

}  // namespace platform
