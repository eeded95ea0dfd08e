#pragma once

#include "core/random/KRTWeightedList.h"
#include "core/storage/KRTISaveable.h"
#include "platform/base/Statics.h"
#include "platform/scene/DataAsset.h"
#include "ui/assets/KRTStringBackedAsset.h"

class WBNWinningSequenceBase;

/// Describes one celebration, and its chance of being picked.
class WBNWinningAnimationBaseSO : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override { argField("weight", _weight); }

    virtual int weight() const { return _weight; }
    void setWeight(int argWeight) { _weight = argWeight; }
    /// A new step each time.
    virtual std::shared_ptr<WBNWinningSequenceBase> GetSequenceForAnimation() const { return nullptr; }

private:
    int _weight = 10;
};

class WBNWinningAnimationParticlesSO : public WBNWinningAnimationBaseSO {
public:
    void Fields(FieldVisitor& argField) override;
    std::shared_ptr<WBNWinningSequenceBase> GetSequenceForAnimation() const override;

    KRTStringBackedGameObjectAsset parentPrefab;
};

using WBNWinningAnimations = std::vector<std::shared_ptr<WBNWinningAnimationBaseSO>>;

/// The framework's own list is `tuning/winning_animations`.
class WBNWinningAnimationsListSO : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override { argField("winningAnimationBaseSos", winningAnimationBaseSos); }
    const WBNWinningAnimations& WinningAnimationBaseSos() const { return winningAnimationBaseSos; }

private:
    WBNWinningAnimations winningAnimationBaseSos;
};

/// Picks celebrations by weight, or in turn; the turn outlasts a restart.
class WBNWinningAnimationSelector : public KRTISaveable {
public:
    static constexpr const char* KEY_WINNING_ANIM_INDEX = "WinAnimIndex";

    /// Whether all selectors go in turn. The newest one decides.
    inline static Static<bool> forceSequential{false};
    inline static Static<std::string> lastAnimationPlayedDescription{""};

    WBNWinningAnimationSelector(const WBNWinningAnimations& argAnimations, bool argSequential);

    /// Null if there is nothing to play.
    std::shared_ptr<WBNWinningSequenceBase> CreateRandomAnimation();
    /// Keeps a sequence that is cached already.
    void CacheWinningAnimation();
    void ClearCachedAnimation();

    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

    std::shared_ptr<WBNWinningSequenceBase> CachedSequence;
    /// The last pick.
    std::shared_ptr<WBNWinningAnimationBaseSO> cachedAnimationSO;
    std::string cachedAnimationName;

private:
    std::shared_ptr<WBNWinningAnimationBaseSO> PickAnimation();

    KRTWeightedList<KRTWeightedContainer<std::shared_ptr<WBNWinningAnimationBaseSO>>> _weightedWinningAnimations;
    int sequentialIndex = 0;
};
