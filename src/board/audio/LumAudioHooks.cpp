/*
 * Chooses which hook to play when an event has several candidates: by challenge level, by object
 * key, by remaining HP or by star and booster. Damage sounds go through a table from obstacle key
 * to sound set, built once loading is done and read at each hit, with special handling for two
 * keys. The sounds belong to the hooks object; the table and the returned hook pointers merely
 * refer to them.
 */
#include "board/audio/LumAudioHooks.h"

#include "board/audio/LumAudioManager.h"
#include "engine/objects/LumObjectBase.h"

namespace Lumara {
namespace {

// Inclusive: keys 0 to 5 count as gems, while -1 and 6 get the obstacle sounds.
constexpr int LAST_GEM_KEY = 5;
constexpr int DOUBLE_LOCK_KEY = 903;
constexpr int CARD_PACK_KEY = 1060;

bool IsGemKey(int argKey) {
    return argKey >= 0 && argKey <= LAST_GEM_KEY;
}

// The two parameters have separate types because a pair can mix them: the plain level start
// transition is a KRTAudioHook and its challenge counterpart a WBNAudioHook.
template <typename Normal, typename Challenge>
void PlayVariant(bool argIsChallengeLevel, const Normal& argNormal, const Challenge& argChallenge) {
    argIsChallengeLevel ? argChallenge.Play() : argNormal.Play();
}

}  // namespace

LumAudioHooks& LumAudioHooks::instance() {
    return LumAudioManager::gameInstance()->audioHooks();
}

// The table can't be built earlier, since it is derived from the loaded list of obstacle sounds.
void LumAudioHooks::OnLoaded() {
    InitializeLumObstacleDamageSounds();
}

void LumAudioHooks::InitializeLumObstacleDamageSounds() {
    for (const LumObstacleDamageSoundInfo& info : lumObstacleDamageSounds) {
        for (const int key : info.obstacleKeys) {
            // The first entry to claim a key keeps it, so the order of the list decides between
            // duplicates. The stored address points into the list's element, so the list must not
            // grow or shrink afterwards.
            damageSoundsTable.try_emplace(key, &info.sounds);
        }
    }
}

void LumAudioHooks::PlayShowStartMenuSound(bool argIsChallengeLevel) const {
    PlayVariant(argIsChallengeLevel, showStartMenuSound, showChallengeStartMenuSound);
}

void LumAudioHooks::PlayLevelStartTransitionSound(bool argIsChallengeLevel) const {
    PlayVariant(argIsChallengeLevel, levelStartTransitionSound, challengeLevelStartTransitionSound);
}

void LumAudioHooks::PlayLevelStartPopupPlayTappedSound(bool argIsChallengeLevel) const {
    PlayVariant(argIsChallengeLevel, levelStartPopupPlayTappedSound, challengeLevelStartPopupPlayTappedSound);
}

void LumAudioHooks::PlayLevelWonCongratsSound(bool argIsChallengeLevel) const {
    PlayVariant(argIsChallengeLevel, levelWonCongratsSound, challengeLevelWonCongratsSound);
}

void LumAudioHooks::PlayLevelOverWin(bool argIsChallengeLevel) const {
    PlayVariant(argIsChallengeLevel, levelOverWinPopup, challengeLevelOverWinPopup);
}

void LumAudioHooks::PlayLevelOverLose(bool argIsChallengeLevel) const {
    PlayVariant(argIsChallengeLevel, levelOverLosePopup, challengeLevelOverLosePopup);
}

void LumAudioHooks::PlayLevelFailedPopupAppearSound(bool argIsChallengeLevel) const {
    PlayVariant(argIsChallengeLevel, defaultLevelFailedPopupAppearSounds, challengeLevelFailedPopupAppearSounds);
}

void LumAudioHooks::PlayLevelFailedPopupDismissSound(bool argIsChallengeLevel) const {
    PlayVariant(argIsChallengeLevel, defaultLevelFailedPopupDismissSounds, challengeLevelFailedPopupDismissSounds);
}

void LumAudioHooks::PlayLevelFailedWinStreakPopupAppearSound(bool argIsChallengeLevel) const {
    PlayVariant(argIsChallengeLevel, winStreakEndGameWarningPopup, challengeLevelWinStreakEndGameWarningPopup);
}

// A missing object also leaves the gem-break sequence where it was.
void LumAudioHooks::PlayTapBeginSound(const LumObjectBase* argObject) const {
    if (argObject) {
        PlayTapBeginSound(argObject->definition()->uniqueKey);
    }
}

void LumAudioHooks::PlayTapBeginSound(int argKey) const {
    gemBreakSounds.ResetPlaySequence();
    (IsGemKey(argKey) ? gemDragBegin : defaultObstacleDragBegin).Play();
}

void LumAudioHooks::PlayTapEndSound(int argKey) const {
    (IsGemKey(argKey) ? gemDragEnd : defaultObstacleDragEnd).Play();
}

void LumAudioHooks::PlaySpawnEffectSound(const LumObjectDefinition& argDefinition, bool argBypassKeyCheck) const {
    if (argBypassKeyCheck) {
        stoneAmberSmallSpawn.Play();
    }
    // Compares the key of the definition for 1 HP, so an object with several HP is listed once,
    // under that key, and not once for each stage.
    if (ListExtensions::Contains(stoneAmberSpawnerKeys,
                                 argDefinition.GetDefinitionForObjectLowerInHPTier(1).uniqueKey)) {
        stoneAmberSmallSpawn.Play();
    }
}

void LumAudioHooks::PlayLumObstacleDamageSound(const LumObjectBase& argObject, int argHp, bool argDestroyed) const {
    // The sound follows the stage that belongs to argHp, which can have another key than the
    // object's present definition.
    const LumObjectDefinition& tier = argObject.definition()->GetDefinitionForObjectLowerInHPTier(argHp);
    const auto* obstacle = dynamic_cast<const LumObjectObstacle*>(&argObject);
    // Applies while the lock survives, and counts damaged positions: one plays the first key, two
    // the second. It adds to the ordinary sound instead of replacing it, because the code below
    // still runs and plays any table entry for this key.
    if (tier.uniqueKey == DOUBLE_LOCK_KEY && obstacle && !argDestroyed) {
        if (obstacle->numPositionsDamaged() == 2) {
            doubleLockSecondKey.Play();
        } else if (obstacle->numPositionsDamaged() == 1) {
            doubleLockFirstKey.Play();
        }
    }
    // Card packs have their own pair of sets and don't consult the table, so an entry for their
    // key in the list has no effect here.
    if (tier.uniqueKey == CARD_PACK_KEY) {
        (argDestroyed ? cardPackDestroySounds : cardPackDamageSounds).Play();
    } else {
        PlayStandardLumObstacleDamageSound(tier);
    }
}

void LumAudioHooks::PlayStandardLumObstacleDamageSound(const LumObjectDefinition& argDefinition) const {
    const auto found = damageSoundsTable.find(argDefinition.uniqueKey);
    // Rejects negative keys even if they are in the table, because -1 is what an entry holds until
    // its keys are filled in. An obstacle without an entry is silent.
    if (argDefinition.uniqueKey >= 0 && found != damageSoundsTable.end()) {
        found->second->Play();
    }
}

void LumAudioHooks::ResetAllObstacleDamageSoundSequences() const {
    // Walks the list and not the table, so a set shared by several keys is reset once. The table
    // points at these same sets and sees the change. Lock and card pack sets lie outside the list
    // and keep their place.
    for (const LumObstacleDamageSoundInfo& info : lumObstacleDamageSounds) {
        info.sounds.ResetPlaySequence();
    }
}

void LumAudioHooks::PlayEndLevelStarMeterCollectSound(int argStarIndex) const {
    // Star indices start at 0, so 2 is the third star. The array holds copies of the hooks, and an
    // index outside it is left to GetIndexOrDefault.
    const std::array hooks{endLevelStarCollect1, endLevelStarCollect2, endLevelStarCollect3};
    ListExtensions::GetIndexOrDefault(hooks, argStarIndex).Play();
}

// The pointer refers to a member of this object, so it must not be deleted or kept beyond it. NONE
// is a real case with the deselect sound, whereas an unlisted type gives null, which the caller
// has to test for. A new booster needs a case here to be heard when selected.
const KRTAudioHook* LumAudioHooks::GetSelectAudioHookForType(LumBoosterType argType) const {
    switch (argType) {
        case LumBoosterType::HAMMER:
            return &boosterSelectHammer;
        case LumBoosterType::HORIZ_ARROW:
            return &boosterSelectRowBlast;
        case LumBoosterType::VERT_ARROW:
            return &boosterSelectColumnBlast;
        case LumBoosterType::COLOR_MATCH:
            return &boosterSelectColorClear;
        case LumBoosterType::SHUFFLE:
            return &boosterSelectShuffle;
        case LumBoosterType::NONE:
            return &boosterDeselect;
        default:
            return nullptr;
    }
}

}  // namespace Lumara
