#pragma once

#include "board/LumScenePool.h"
#include "platform/scene/Template.h"
#include "ui/tween/KRTTweenerBase.h"

namespace Lumara {

/// An effect that is reused. Each class `Effect` has one pool, made at the first fetch, and provides `effectName` and
/// a static `GetEffectPrefab`.
template <typename Effect>
class LumPooledEffectBase : public Component {
public:
    static constexpr int initialPoolCount = 1;

    /// It is inactive.
    static Ref<Effect> FetchEffectInstance() {
        if (!pool().root) {
            InitializePool();
        }
        const Ref<Effect> effect = pool().effectPool.Fetch();
        effect->isEffectInPool = false;
        return effect;
    }

    /// Does nothing for an effect that is there already.
    void ReturnToPool() {
        if (!isDestroyed() && !std::exchange(isEffectInPool, true)) {
            pool().effectPool.Return(static_cast<Effect*>(this));
        }
    }

protected:
    virtual void OnReturnedToPool() {}

    KRTTweenerPtr ShowDuring(KRTTweenerPtr argTween) {
        argTween->onTweenBegan += Bind(this, [this] { sceneObject().SetActive(true); });
        argTween->onTweenCompleted += Bind(this, [this] { sceneObject().SetActive(false); });
        return argTween;
    }

    /// Lends the effect to a tween. Its clean-up may fire again after somebody else has fetched the effect.
    KRTTweenerPtr ReturnToPoolAfter(KRTTweenerPtr argTween) {
        argTween->onTweenCleanup += Bind(this, [this, isLent = true](KRTTweenerBase&) mutable {
            if (std::exchange(isLent, false)) {
                ReturnToPool();
            }
        });
        return argTween;
    }

private:
    struct Pool {
        Ref<SceneObject> root;
        KRTPool<Ref<Effect>> effectPool;
    };

    static Pool& pool() {
        static Static<Pool> shared;
        return *shared;
    }

    static void InitializePool() {
        const std::string name = Effect::effectName;
        pool().root = SceneObject::Create("[" + name + " Pool]");
        InitScenePool(
            pool().effectPool, name, pool().root->transform(),
            [] { return Effect::GetEffectPrefab().Instantiate(pool().root->transform()); },
            [](LumPooledEffectBase& argEffect) { argEffect.OnReturnedToPool(); });
        pool().effectPool.Prepopulate(Effect::initialPoolCount);
    }

    bool isEffectInPool = true;
};

}  // namespace Lumara
