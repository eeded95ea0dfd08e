#pragma once

#include "board/effects/LumPooledEffectBase.h"
#include "platform/render/ParticleSystem.h"
#include "ui/tween/KRTTweenerBase.h"

namespace Lumara {

struct LumHint;

/// Sparkles that outline the shape of a hinted match of four or five.
class LumAutoHintEffect : public LumPooledEffectBase<LumAutoHintEffect> {
public:
    static constexpr const char* effectName = "AutoHintBorderEffect";

    /// The entries of `autoHintBorders`. Each is authored around its first cell and runs right and down from it; the
    /// stem of the T points down from the middle of its bar.
    enum class Border { LineOfFive, Corner, LineOfFour, Square, T };
    struct Placement {
        Border border;
        Vector2Int cell;
        Vector3 eulerAngles{0};

        bool operator==(const Placement&) const = default;
    };

    static Template<LumAutoHintEffect> GetEffectPrefab();
    /// Not started. The hint must have a match.
    static KRTTweenerPtr GetMatchBorderParticlesTween(const LumHint& argHint);
    /// None for a match of three.
    static std::optional<Placement> GetMatchBorderPlacement(const LumHint& argHint);

    void Fields(FieldVisitor& argField) override;

private:
    KRTTweenerPtr GetMatchBorderParticlesTweener(const LumHint& argHint);
    void OnReturnedToPool() override;

    std::array<Ref<ParticleSystem>, 5> autoHintBorders;
};

}  // namespace Lumara
