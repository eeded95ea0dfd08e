#pragma once

#include "core/Prelude.h"
#include "platform/scene/Fields.h"
#include "ui/tween/KRTEasing.h"

namespace Lumara {

enum class LumScreenShakeMode { None, SineWaveX, SquareWaveX };

/// One sideways shake of the gameplay camera. A plain value.
struct LumScreenShakeParameters {
    void Fields(FieldVisitor& argField) {
        argField("mode", mode);
        argField("duration", duration);
        argField("magnitude", magnitude);
        argField("frequency", frequency);
        argField("decayEasing", decayEasing);
    }

    LumScreenShakeMode mode = LumScreenShakeMode::SineWaveX;
    float duration = 0.2f;
    /// The peak offset, in world units.
    float magnitude = 0.15f;
    /// Half waves a second.
    float frequency = 20;
    TweenEasing decayEasing = TweenEasing::QuadIn;
};

}  // namespace Lumara
