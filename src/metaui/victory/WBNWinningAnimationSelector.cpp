/*
 * Chooses a celebration from a weighted list and has it build the sequence that plays it.
 * CacheWinningAnimation makes the choice ahead of time, and the result stays in CachedSequence
 * until ClearCachedAnimation is called. The position used for going in turn is saved and loaded,
 * so it carries on in a later session.
 */
#include "metaui/victory/WBNWinningAnimationSelector.h"

#include "metaui/victory/WBNWinningSequence.h"

REGISTER_ASSET(WBNWinningAnimationBaseSO);
REGISTER_ASSET(WBNWinningAnimationParticlesSO);
REGISTER_ASSET(WBNWinningAnimationsListSO);

void WBNWinningAnimationParticlesSO::Fields(FieldVisitor& argField) {
    WBNWinningAnimationBaseSO::Fields(argField);
    argField("parentPrefab", parentPrefab, Required);
}

std::shared_ptr<WBNWinningSequenceBase> WBNWinningAnimationParticlesSO::GetSequenceForAnimation() const {
    return std::make_shared<WBNWinningSequenceParticles>(parentPrefab);
}

WBNWinningAnimationSelector::WBNWinningAnimationSelector(const WBNWinningAnimations& argAnimations,
                                                         bool argSequential) {
    for (const auto& animation : argAnimations) {
        // The weight is read once, here, and the order of the list becomes the order of the turns.
        _weightedWinningAnimations.emplace_back(animation->weight(), animation);
    }
    *forceSequential = argSequential;
}

std::shared_ptr<WBNWinningAnimationBaseSO> WBNWinningAnimationSelector::PickAnimation() {
    if (!*forceSequential) {
        return _weightedWinningAnimations.GetRandomItem()->item;
    }
    // Wraps around at the end: with three entries the index runs 0, 1, 2, and 3 becomes 0 again.
    // It also catches a loaded index that lies beyond a list that is now shorter. The list must
    // not be empty, which CreateRandomAnimation checks.
    if (sequentialIndex < 0 || sequentialIndex >= std::ssize(_weightedWinningAnimations)) {
        sequentialIndex = 0;
    }
    return _weightedWinningAnimations[sequentialIndex++].item;
}

std::shared_ptr<WBNWinningSequenceBase> WBNWinningAnimationSelector::CreateRandomAnimation() {
    if (_weightedWinningAnimations.empty()) {
        return nullptr;
    }
    cachedAnimationSO = PickAnimation();
    cachedAnimationName = cachedAnimationSO->assetName();
    auto sequence = cachedAnimationSO->GetSequenceForAnimation();
    // The base asset builds no sequence, so null can come back even after a pick; the description
    // then still names the previous animation.
    if (sequence) {
        *lastAnimationPlayedDescription = cachedAnimationName + sequence->GetAdditionalDescription();
    }
    return sequence;
}

void WBNWinningAnimationSelector::CacheWinningAnimation() {
    if (!CachedSequence) {
        CachedSequence = CreateRandomAnimation();
    }
}

// Leaves sequentialIndex alone, so clearing does not restart the turn.
void WBNWinningAnimationSelector::ClearCachedAnimation() {
    CachedSequence = nullptr;
    cachedAnimationSO = nullptr;
    cachedAnimationName.clear();
}

void WBNWinningAnimationSelector::SaveMyData(KRTIStorageWriter& argWriter) {
    // This is the index of the next animation, not of the last one played.
    argWriter.SetInt(KEY_WINNING_ANIM_INDEX, sequentialIndex);
}

void WBNWinningAnimationSelector::LoadMyData(KRTIStorageReader& argReader) {
    sequentialIndex = argReader.GetInt(KEY_WINNING_ANIM_INDEX, 0, 0, Ranges::MOST_COUNT);
}
