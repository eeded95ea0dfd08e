#pragma once

namespace platform {

/// The current frame's timing, in seconds. The scene writes it; only the last three are settings.
struct FrameTime {
    static FrameTime& current();

    int frameCount = 0;
    /// Capped at `MAX_DELTA` and multiplied by `timeScale`; `fixedDeltaTime` during a fixed step.
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float smoothDeltaTime = 0;
    /// The sums of `deltaTime` and of `unscaledDeltaTime` since the start.
    double time = 0;
    double unscaledTime = 0;

    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    /// The host paces frames to this; 0 or less leaves it to the host.
    int targetFrameRate = 60;

    static constexpr float MAX_DELTA = 1.f / 3;
};

}  // namespace platform
