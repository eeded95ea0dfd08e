/*
 * Builds one tween that sends a row of coin sprites along a curved path and tells the caller how
 * many coins each landing stands for. The overloads that take images turn them into world
 * positions and sizes, and end in the one that takes plain vectors, which does the work. Effects
 * and coins come from two shared pools, filled on the first fetch. The sequence's cleanup hands
 * the effect back, and the effect keeps a list of its borrowed coins so that they can go back too.
 */
#include "board/effects/LumCollectCoinEffect.h"

#include "board/LumBoardStage.h"
#include "board/LumBoardSupport.h"
#include "board/LumScenePool.h"
#include "platform/canvas/Image.h"
#include "platform/render/Camera.h"
#include "ui/tween/Tweens.h"

namespace Lumara {

REGISTER_COMPONENT(LumCollectCoinEffect);

namespace {

constexpr float MAX_FADE_DURATION = 0.1f;
/// Keeps the coins of a stream in order.
constexpr float DEPTH_PER_COIN = 0.01f;

// The root doubles as the sign that the pools are ready: GetEffectInstance fills them when it is
// empty.
struct Pools {
    Ref<SceneObject> root;
    KRTPool<Ref<LumCollectCoinEffect>> effectPool;
    KRTPool<Ref<SpriteRenderer>> coinPool;
};
Static<Pools> pools;

// The camera's position is added once, while the tween is being built, so a camera that moves
// later does not shift the path.
Vector3 PositionOf(const Image& argImage) {
    return LumCollectCoinEffect::GetCameraRelativeWorldSpacePositionForUIImage(argImage) +
           LumBoardStage::currentCamera()->transform().position();
}

// An image of 0.8 by 0.6 units gives a scale of 0.6 on each axis, so the coin fits inside it
// undistorted.
Vector3 ScaleOf(const Image& argImage) {
    const Vector2 size = LumCollectCoinEffect::GetWorldSpaceSizeForUIImage(argImage);
    return Vector3(std::min(size.x, size.y));
}

}  // namespace

void LumCollectCoinEffect::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("coinSpriteRenderer", coinSpriteRenderer);
    argField("maxNumCoinsToAnimate", maxNumCoinsToAnimate);
    argField("delayPerCoin", delayPerCoin);
    argField("moveTweenDuration", moveTweenDuration);
    argField("moveTweenEasing", moveTweenEasing);
}

void LumCollectCoinEffect::InitializePool() {
    const auto prefab = LumBoardStage::collectCoinEffectPrefab();
    pools->root = SceneObject::Create("[CollectCoinEffect Pool]");
    const Ref<Transform> root = pools->root->transform();
    const Ref<Transform> coinRoot = SceneObject::Create("[Coin Sub-Pool]", root)->transform();
    InitScenePool(
        pools->effectPool, "CollectCoinEffect", root, [=] { return prefab.Instantiate(root); },
        &LumCollectCoinEffect::ReleaseCoinCloneInstances);
    pools->effectPool.Prepopulate(EFFECT_POOL_INITIAL_COUNT);
    // Coins are clones of the prefab's own renderer. A flight's fade leaves a coin at alpha 0, and
    // the next fade touches the colour only near its end, so without the reset to white a reused
    // coin could fly unseen.
    InitScenePool(
        pools->coinPool, "Coin", coinRoot, [=] { return Instantiate(prefab->coinSpriteRenderer, coinRoot); },
        [](SpriteRenderer& argCoin) { argCoin.color = Color::WHITE; });
    pools->coinPool.Prepopulate(COIN_POOL_INITIAL_COUNT);
}

Ref<LumCollectCoinEffect> LumCollectCoinEffect::GetEffectInstance() {
    if (!pools->root) {
        InitializePool();
    }
    const auto effect = pools->effectPool.Fetch();
    SetShown(effect, true);
    // The effect's own coin is only a model for the clones and for their scale, so it stays
    // hidden.
    SetShown(effect->coinSpriteRenderer, false);
    return effect;
}

Ref<SpriteRenderer> LumCollectCoinEffect::BorrowCoin() {
    const auto coin = cloneCoinInstances.emplace_back(pools->coinPool.Fetch());
    coin->transform().SetParent(transform(), false);
    SetLayerOf(*coin, LumBoardStage::currentForegroundLayer());
    return coin;
}

void LumCollectCoinEffect::ReleaseCoinCloneInstances() {
    // The exchange empties the list before the coins go back, so a second call finds nothing and
    // no coin is returned twice.
    for (const auto& coin : std::exchange(cloneCoinInstances, {})) {
        pools->coinPool.Return(coin);
    }
}

Vector3 LumCollectCoinEffect::GetCameraRelativeWorldSpacePositionForUIImage(const Image& argImage) {
    return LumBoardStage::GetOffsetFromCamera(argImage.transform());
}

Vector2 LumCollectCoinEffect::GetWorldSpaceSizeForUIImage(const Image& argImage) {
    return LumBoardStage::GetWorldSize(argImage.rectTransform());
}

// Brings the shorter side of a sprite to one world unit. At 100 pixels per unit, a sprite of 50 by
// 80 has a shorter side of 0.5 units and gets a factor of 2.
float LumCollectCoinEffect::GetWorldSpaceSpriteUnitScaleFactor(const Sprite& argSprite) {
    return argSprite.pixelsPerUnit / std::min(argSprite.size.x, argSprite.size.y);
}

KRTTweenerPtr LumCollectCoinEffect::GetEffectTweener(int argNumCoinsEarned, Vector3 argStartPosition,
                                                     Vector3 argStartScale, Vector3 argEndPosition, Vector3 argEndScale,
                                                     OnCoinLanded argOnCoinLanded, Action argOnComplete) {
    ReleaseCoinCloneInstances();
    const float unitScale = GetWorldSpaceSpriteUnitScaleFactor(*coinSpriteRenderer->sprite);
    const KRTBezierCurve path = CalculateFlightPathCurve(argStartPosition, argEndPosition, {.sag = 0.1f});
    // The fade can't be longer than the flight. With a move of 1 second it takes the last 0.1;
    // with a move of 0.05 it takes the whole flight.
    const float fadeDuration = std::min(moveTweenDuration, MAX_FADE_DURATION);
    const int count = std::min(argNumCoinsEarned, maxNumCoinsToAnimate);

    const auto sequence = KRTTweenSequencer::Create();
    for (int i = 0; i < count; ++i) {
        const Ref<SpriteRenderer> coin = BorrowCoin();
        const float delay = i * delayPerCoin;
        // The last sprite carries the remainder, so the amounts add up to the award: 23 coins on
        // 10 sprites land as nine times 2 and once 5. An award of 0 never enters the loop, so
        // nothing is divided by zero.
        const int amount = argNumCoinsEarned / count + (i == count - 1 ? argNumCoinsEarned % count : 0);
        const auto pose = [=](float argFactor) {
            // Later coins start deeper, the fourth at 0.03, and all reach depth 0 at the target.
            coin->transform().setPosition(path[argFactor] + Vector3(0, 0, Lerp(i * DEPTH_PER_COIN, 0, argFactor)));
            coin->transform().setLocalScale(LerpUnclamped(argStartScale, argEndScale, argFactor) * unitScale);
        };
        const auto land = [=] {
            SetShown(coin, false);
            argOnCoinLanded(amount);
        };
        const auto flight = KRTGenericTweener::Create(pose, {moveTweenDuration, delay, moveTweenEasing, land});
        flight->onTweenBegan += [coin] { SetShown(coin, true); };
        sequence->AddTweener(flight);
        // It ends together with the flight: at 0.1 per coin and a move of 1 second, the third coin
        // flies from 0.2 to 1.2 and fades from 1.1.
        sequence->AddTweener(KRTSpriteRendererColorTweener::Create(
            Color::WHITE, Color::WHITE.WithAlpha(0), coin,
            {fadeDuration, delay + moveTweenDuration - fadeDuration, TweenEasing::QuadOut}));
    }
    // Cleanup ignores its flags, so a cancelled effect goes back to the pool as well; only
    // argOnComplete is held back on a cancel.
    sequence->onSequenceCleanup += [effect = Ref(this)](bool, bool) { pools->effectPool.Return(effect); };
    sequence->onSequenceCompleted += [argOnComplete](bool argIsCancelled, bool) {
        if (!argIsCancelled) {
            argOnComplete();
        }
    };
    return KRTSequenceTweener::Create(sequence);
}

KRTTweenerPtr LumCollectCoinEffect::GetEffectTweener(int argNumCoinsEarned, Vector3 argStartPosition,
                                                     Vector3 argStartScale, const Image& argTargetImage,
                                                     Vector3 argEndScale, OnCoinLanded argOnCoinLanded,
                                                     Action argOnComplete) {
    return GetEffectTweener(argNumCoinsEarned, argStartPosition, argStartScale, PositionOf(argTargetImage), argEndScale,
                            std::move(argOnCoinLanded), std::move(argOnComplete));
}

KRTTweenerPtr LumCollectCoinEffect::GetEffectTweener(int argNumCoinsEarned, Vector3 argStartPosition,
                                                     Vector3 argStartScale, const Image& argTargetImage,
                                                     OnCoinLanded argOnCoinLanded, Action argOnComplete) {
    return GetEffectTweener(argNumCoinsEarned, argStartPosition, argStartScale, argTargetImage, ScaleOf(argTargetImage),
                            std::move(argOnCoinLanded), std::move(argOnComplete));
}

KRTTweenerPtr LumCollectCoinEffect::GetEffectTweener(int argNumCoinsEarned, const Image& argStartImage,
                                                     const Image& argTargetImage, OnCoinLanded argOnCoinLanded,
                                                     Action argOnComplete) {
    return GetEffectTweener(argNumCoinsEarned, PositionOf(argStartImage), ScaleOf(argStartImage), argTargetImage,
                            std::move(argOnCoinLanded), std::move(argOnComplete));
}

}  // namespace Lumara
