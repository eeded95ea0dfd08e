#pragma once

#include "platform/base/Math.h"
#include "platform/scene/FrameTime.h"

namespace platform {

/// A value on its way to a target in unscaled time. It is worked out when read, so it costs nothing between frames.
template <typename T>
class Fade {
public:
    explicit Fade(T value) : from_(value), to_(value) {}

    T value() const {
        const double elapsed = FrameTime::current().unscaledTime - start_;
        return elapsed >= seconds_ ? to_ : Lerp(from_, to_, static_cast<float>(elapsed) / seconds_);
    }
    const T& target() const { return to_; }

    void To(T target, float seconds) {
        from_ = value();
        to_ = target;
        start_ = FrameTime::current().unscaledTime;
        seconds_ = seconds;
    }

private:
    T from_;
    T to_;
    double start_ = 0;
    float seconds_ = 0;
};

}  // namespace platform
