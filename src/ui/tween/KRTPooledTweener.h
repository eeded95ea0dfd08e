#pragma once

#include "core/collections/KRTPool.h"
#include "ui/tween/KRTTweenerBase.h"

/// Gives a tweener class its pool and its two factories. Both take the arguments of the class's `Init`, which are
/// `Leading` and a timing, and neither starts the tweener.
template <typename Tweener, typename Base, typename... Leading>
class KRTPooledTweener : public Base {
public:
    /// A tweener to run once. When it has ended it lets go of its listeners and its target.
    static std::shared_ptr<Tweener> GetPooledTween(Leading... argLeading, KRTTweenTiming argTiming = {}) {
        auto tweener = pool().Fetch();
        tweener->PooledTweenerFetch();
        tweener->Init(std::move(argLeading)..., std::move(argTiming));
        return tweener;
    }

    /// A tweener that keeps its configuration, so that `Reset` and `Start` run it again.
    static std::shared_ptr<Tweener> Create(Leading... argLeading, KRTTweenTiming argTiming = {}) {
        auto tweener = PoolCreate();
        tweener->Init(std::move(argLeading)..., std::move(argTiming));
        return tweener;
    }

    void ReturnToPool() override {
        this->CleanupTweenForReuse();
        pool().Return(std::static_pointer_cast<Tweener>(this->shared_from_this()));
    }

private:
    static std::shared_ptr<Tweener> PoolCreate() { return std::make_shared<Tweener>(); }

    static KRTPool<std::shared_ptr<Tweener>>& pool() {
        static Static<KRTPool<std::shared_ptr<Tweener>>> idle{&PoolCreate};
        return *idle;
    }
};
