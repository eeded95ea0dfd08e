#pragma once

#include "platform/render/SpriteRenderer.h"
#include "ui/tween/KRTTweenerBase.h"

namespace platform {
class Image;
}

namespace Lumara {

/// A stream of coins that flies into a coin icon of the HUD (template `effects/collect_coin`). Fetch one for each
/// award; it goes back to its pool when its tween ends. Scales are the coin's shorter side, in world units.
class LumCollectCoinEffect : public Component {
public:
    static constexpr int EFFECT_POOL_INITIAL_COUNT = 3;
    static constexpr int COIN_POOL_INITIAL_COUNT = 10;

    /// Takes the number of coins that the landing sprite stands for.
    using OnCoinLanded = Callback<void(int)>;

    static Ref<LumCollectCoinEffect> GetEffectInstance();
    /// From the centre of the screen, in world units.
    static Vector3 GetCameraRelativeWorldSpacePositionForUIImage(const Image& argImage);
    static Vector2 GetWorldSpaceSizeForUIImage(const Image& argImage);
    static float GetWorldSpaceSpriteUnitScaleFactor(const Sprite& argSprite);

    void Fields(FieldVisitor& argField) override;

    // None of these is started.
    KRTTweenerPtr GetEffectTweener(int argNumCoinsEarned, Vector3 argStartPosition, Vector3 argStartScale,
                                   Vector3 argEndPosition, Vector3 argEndScale, OnCoinLanded argOnCoinLanded,
                                   Action argOnComplete);
    KRTTweenerPtr GetEffectTweener(int argNumCoinsEarned, Vector3 argStartPosition, Vector3 argStartScale,
                                   const Image& argTargetImage, Vector3 argEndScale, OnCoinLanded argOnCoinLanded,
                                   Action argOnComplete);
    /// The coins arrive as large as the image.
    KRTTweenerPtr GetEffectTweener(int argNumCoinsEarned, Vector3 argStartPosition, Vector3 argStartScale,
                                   const Image& argTargetImage, OnCoinLanded argOnCoinLanded, Action argOnComplete);
    KRTTweenerPtr GetEffectTweener(int argNumCoinsEarned, const Image& argStartImage, const Image& argTargetImage,
                                   OnCoinLanded argOnCoinLanded, Action argOnComplete);

private:
    static void InitializePool();
    Ref<SpriteRenderer> BorrowCoin();
    void ReleaseCoinCloneInstances();

    Ref<SpriteRenderer> coinSpriteRenderer;
    int maxNumCoinsToAnimate = 10;
    float delayPerCoin = 0.1f;
    float moveTweenDuration = 1;
    TweenEasing moveTweenEasing = TweenEasing::QuadInOut;

    std::vector<Ref<SpriteRenderer>> cloneCoinInstances;
};

}  // namespace Lumara
