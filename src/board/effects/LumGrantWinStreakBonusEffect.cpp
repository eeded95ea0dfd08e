/*
 * Builds the tween in which a pooled chest opens and the specials earned by a win streak fly out.
 * The streak selects boosters, each booster expands to one or two specials, and each special adds
 * its own fly-in tween to the sequence. The chest is fetched when the tween is built and goes back
 * to the pool when that tween is cleaned up.
 */
#include "board/effects/LumGrantWinStreakBonusEffect.h"

#include "board/LumBoardSupport.h"
#include "board/effects/LumPreLevelBoosterFlyInEffect.h"
#include "core/scene/EngineAnimationExtensions.h"
#include "game/logic/LumGameLogic.h"
#include "ui/tween/Tweens.h"

namespace Lumara {

REGISTER_COMPONENT(LumGrantWinStreakBonusEffect);

namespace {

std::vector<LumSpecialType> GetSpecialsOf(LumBoosterType argBooster) {
    using enum LumSpecialType;
    // The arrow booster is the one that yields two specials, one for each direction.
    if (argBooster == LumBoosterType::PRE_ARROW) {
        return {Arrow_Horiz, Arrow_Vert};
    }
    return {argBooster == LumBoosterType::PRE_BOMB ? Bomb : Flyer};
}

}  // namespace

Template<LumGrantWinStreakBonusEffect> LumGrantWinStreakBonusEffect::GetEffectPrefab() {
    return animParams().grantWinStreakBonusEffect;
}

OrderedSet<LumBoosterType> LumGrantWinStreakBonusEffect::GetWinStreakBoostersForCurrentWinStreak(
    int argCurrentWinStreak) {
    constexpr std::array BY_STREAK{LumBoosterType::PRE_FLYER, LumBoosterType::PRE_ARROW, LumBoosterType::PRE_BOMB};
    // The streak is a prefix length. A streak of 2 gives PRE_FLYER and PRE_ARROW, hence three
    // specials; 5 is clamped to 3 boosters, and 0 or less gives an empty set, so that the chest
    // opens alone.
    return {BY_STREAK.begin(), BY_STREAK.begin() + Clamp(argCurrentWinStreak, 0, BY_STREAK.size())};
}

void LumGrantWinStreakBonusEffect::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("spawnPoint", spawnPoint);
    argField("chestAnimator", chestAnimator);
    argField("spawnDelay", spawnDelay);
}

KRTTweenerPtr LumGrantWinStreakBonusEffect::GetEffectTween(int argCurrentWinStreak) {
    return FetchEffectInstance()->GetEffectTweener(argCurrentWinStreak);
}

KRTTweenerPtr LumGrantWinStreakBonusEffect::GetEffectTweener(int argCurrentWinStreak) {
    const auto sequence = KRTTweenSequencer::Create();
    const auto opening = KRTEngineAnimationTweener::Create(chestAnimator, nullptr);
    opening->onTweenBegan += [] { LumAudioHooks::instance().winStreakChestOpen.Play(); };
    sequence->AddTweener(opening);
    for (const LumBoosterType booster : GetWinStreakBoostersForCurrentWinStreak(argCurrentWinStreak)) {
        for (const LumSpecialType special : GetSpecialsOf(booster)) {
            sequence->AddTweener(LumPreLevelBoosterFlyInEffect::GetNewEffectTweenerForWinStreakBonus(
                special, spawnPoint->position(), spawnDelay));
        }
        // Counted once per booster, not per special, and already while the tween is being built,
        // before it plays.
        LumGameLogic::instance()->gameplayActionHistoryInfo().UpdateForBoosterUsed(booster, false);
    }
    return ReturnToPoolAfter(ShowDuring(KRTSequenceTweener::Create(sequence)));
}

void LumGrantWinStreakBonusEffect::OnReturnedToPool() {
    // Rewinds the chest animation, so that the next fetch does not start from the opened pose.
    EngineAnimationExtensions::SampleTime(*chestAnimator, 0);
}

}  // namespace Lumara
