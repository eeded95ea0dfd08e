#pragma once

namespace Lumara {

/// Where a prize box was earned.
enum class LumPrizeBoxPopupType { None, SagaMapLevel, StarMeter };

}  // namespace Lumara
