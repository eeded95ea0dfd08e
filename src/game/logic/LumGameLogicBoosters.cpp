/*
 * Runs the boosters a player arms during a level, and plays the effect of two specials combined
 * into one. A booster passes through _selectedBooster: ToggleBooster arms it, TryTriggerBoosterAt
 * aims it at a cell, TryPlaySelectedBooster starts its effect on the board view, and one that did
 * play is charged to the inventory and disarmed. Shuffle needs no aim, so its popup triggers it
 * directly. The lesson methods tell from which level a booster is open, and _isShuffling holds off
 * a second shuffle while one is settling.
 */
#include "board/LumAnimationParameters.h"
#include "board/audio/LumAudioHooks.h"
#include "board/view/LumBoardView.h"
#include "core/screen/KRTAppScreenManager.h"
#include "engine/logic/LumEngineLogic.h"
#include "engine/logic/LumEngineLogicApplyDamage.h"
#include "game/input/LumHintManager.h"
#include "game/inventory/LumInventoryItemDefinitions.h"
#include "game/inventory/LumInventoryManager.h"
#include "game/logic/LumGameLogic.h"
#include "game/progress/LumLevelsManager.h"
#include "screens/LumScreenController.h"
#include "screens/LumUIManager.h"
#include "screens/hud/LumGameScreenFooterController.h"
#include "screens/prompts/LumInstructionPromptDefinitions.h"
#include "screens/world/LumGameplayScreen.h"

namespace Lumara {
namespace {

constexpr int FLYERS_OF_A_PAIR = 3;

// A type without item info counts as no start booster, so the lesson lookup goes on to the
// instruction prompts for it.
bool IsStartBooster(LumBoosterType argType) {
    const LumBoosterItemInfo* info = LumInventoryItemDefinitions::instance()->GetBoosterInfoForType(argType);
    return info && info->category == LumBoosterCategory::PRE_GAME;
}

DamageParamsInfo DamageAt(const std::shared_ptr<LumLevelState>& argLevel, Vector2Int argPosition,
                          LumObjectDamageType argType) {
    return {.cascadeInfo = std::make_shared<LumEngineCascadeInfo>(argLevel),
            .position = argPosition,
            .damageType = argType};
}

bool IsDestructible(const LumObjectPtr& argObject) {
    return argObject->definition()->destructible();
}

// Stops at the first destructible object. An area with none gives false, on which the arrow
// boosters refuse to play and stay uncharged.
bool HoldsDestructible(const LumLevelState& argLevel, Vector2Int argFirst, int argWidth, int argHeight) {
    return std::ranges::any_of(
        LumCellRange(argFirst, argWidth, argHeight, LumCellRange::Order::ByRows),
        [&](Vector2Int argCell) { return std::ranges::any_of(argLevel.GetObjectsAt(argCell), IsDestructible); });
}

}  // namespace

// A pair that makes no super special leaves through the default case, before the combine sound at
// the end.
void LumGameLogic::TryTriggerSuperSpecialAt(Vector2Int argPosition, LumSpecialType argA, LumSpecialType argB) {
    using enum LumSpecialType;
    LumBoardView& board = *lumBoardView();
    const DamageParamsInfo params = DamageAt(_currentLevelState, argPosition, LumObjectDamageType::Special);
    const auto make = [argPosition](LumSpecialType argType) -> LumObjectPtr {
        return LumObjectSpecial::Create(argType, argPosition);
    };
    // Horizontal wins if either special is a horizontal arrow. A pair without arrows falls to
    // vertical, a value its case does not read.
    const LumSpecialType arrow = argA == Arrow_Horiz || argB == Arrow_Horiz ? Arrow_Horiz : Arrow_Vert;
    const auto& offsets = lumAnimationParameters->flyerRadialSpreadOffsets;

    switch (GetSuperSpecialForSpecialCombination(argA, argB)) {
        case LumSuperSpecialType::FlyerFlyer:
            LumAudioHooks::instance().doubleButterflyTriggers.Play();
            for (int i = 0; i < FLYERS_OF_A_PAIR; ++i) {
                // The modulo reuses offsets when the list is shorter than the three flyers: with
                // two offsets the flyers take 0, 1 and 0.
                board.PlayFlyerSpecialWithRadialSpread(params, make(Flyer), offsets.at(i % offsets.size()));
            }
            break;
        case LumSuperSpecialType::FlyerRainbow:
            board.PlayRainbowCombinationSuperSpecial(params, make(Rainbow), make(Flyer));
            break;
        case LumSuperSpecialType::FlyerArrow:
            board.PlayFlyerCarrierSuperSpecial(params, make(Flyer), make(arrow));
            break;
        case LumSuperSpecialType::ArrowArrow:
            board.PlayArrowArrowSuperSpecialTriggerEffect(params, argPosition);
            break;
        case LumSuperSpecialType::ArrowBomb:
            board.PlayArrowBombSuperSpecial(params, argPosition, arrow);
            break;
        // The rainbow gets both directions, so it makes no difference which way the combined arrow
        // pointed.
        case LumSuperSpecialType::ArrowRainbow:
            board.PlayRainbowCombinationSuperSpecial(params, make(Rainbow),
                                                     LumObjectList{make(Arrow_Horiz), make(Arrow_Vert)});
            break;
        case LumSuperSpecialType::BombBomb:
            board.PlayDoubleBombSuperSpecial(params, argPosition);
            break;
        case LumSuperSpecialType::BombRainbow:
            board.PlayRainbowCombinationSuperSpecial(params, make(Rainbow), make(Bomb));
            break;
        case LumSuperSpecialType::BombFlyer:
            board.PlayFlyerCarrierSuperSpecial(params, make(Flyer), make(Bomb));
            break;
        case LumSuperSpecialType::RainbowRainbow:
            board.PlayDoubleRainbowSuperSpecial(params, argPosition);
            break;
        default:
            return;
    }
    const LumAudioHooks& sounds = LumAudioHooks::instance();
    (argA == Rainbow || argB == Rainbow ? sounds.specialCombineRainbow : sounds.specialCombineRegular).Play();
}

// Arms argType or leaves no booster armed at all: tapping the armed one again, one that has run
// out, or a shuffle that must wait also drops whichever was armed before. The result tells whether
// argType is now armed.
bool LumGameLogic::ToggleBooster(LumBoosterType argType) {
    uiManager()->HideBoosterInstructionPrompt();
    LumInventoryManager& inventory = *LumInventoryManager::instance();
    const LumBoosterItemInfo* info = inventory.inventoryItemDefinitions->GetBoosterInfoForType(argType);
    const bool isInGame = info && info->category == LumBoosterCategory::IN_GAME;
    // An infinite booster may be used even with a count of zero.
    const bool isAvailable = inventory.GetCountForBoosterType(argType) > 0 || inventory.IsBoosterInfinite(argType);
    // Shuffle alone waits for a stable board. Others can be armed while gems still move, since
    // TryTriggerBoosterAt asks CanInputMove before it fires.
    const bool mustWait = argType == LumBoosterType::SHUFFLE && (!IsCurrentLevelStateStable() || _isShuffling);

    const bool arms = isInGame && isAvailable && !mustWait && argType != _selectedBooster;
    _selectedBooster = arms ? argType : LumBoosterType::NONE;
    // Shuffle has no cell to aim at, so it asks for a yes instead of showing instructions. The
    // selection must be set before this, as the popup's callback fires whatever _selectedBooster
    // holds.
    if (_selectedBooster == LumBoosterType::SHUFFLE) {
        AskToConfirmShuffle();
    } else if (arms) {
        uiManager()->ShowBoosterInstructionPrompt(argType);
    }
    if (isInGame) {
        screenController()->gameplayScreen()->footerController()->UpdateSelectedBooster(arms);
    }
    return arms;
}

// Zero for a booster that no prompt teaches or whose lesson is not found. HasReachedBoosterLesson
// compares with >=, so zero means open from the first level.
int LumGameLogic::GetLessonLevelIndexForBooster(LumBoosterType argType) const {
    if (IsStartBooster(argType)) {
        return levelIndexToUnlockPreLevelBoosters;
    }
    using Prompts = LumInstructionPromptDefinitions;
    // Walks the enum by value, so a booster's prompt is found only if it lies between Hammer and
    // Shuffle.
    for (int prompt = int(InstructionPromptType::Hammer); prompt <= int(InstructionPromptType::Shuffle); ++prompt) {
        if (Prompts::GetBoosterTypeForInstructionPromptType(InstructionPromptType(prompt)) == argType) {
            return LumLevelsManager::instance()->FindLessonLevelIndex(InstructionPromptType(prompt)).value_or(0);
        }
    }
    return 0;
}

// The flag can open the start boosters ahead of the level that would otherwise do so.
bool LumGameLogic::HasReachedBoosterLesson(LumBoosterType argType) const {
    return (IsStartBooster(argType) && hasPreLevelBoostersUnlocked) ||
           highestUnlockedLevelIndex >= GetLessonLevelIndexForBooster(argType);
}

bool LumGameLogic::IsBoosterOffered(LumBoosterType argType) const {
    return IsRewardedVideoEnabled() && HasReachedBoosterLesson(argType);
}

// While the lesson is still ahead, its level is the answer. After that the level for rewarded
// videos is the condition left in IsBoosterOffered.
int LumGameLogic::GetLevelIndexUnlockingBooster(LumBoosterType argType) const {
    return HasReachedBoosterLesson(argType) ? REWARDED_VIDEO_UNLOCK_LEVEL_INDEX
                                            : GetLessonLevelIndexForBooster(argType);
}

// The first callback plays the shuffle; {0, 0} is a filler, since shuffle passes the aim check at
// any position. The second disarms it and refreshes the footer pulse.
void LumGameLogic::AskToConfirmShuffle() {
    uiManager()->ShowShuffleBoosterPopup(Bind(this,
                                              [this] {
                                                  TryTriggerBoosterAt({0, 0});
                                              }),
                                         Bind(this, [this] {
                                             DeselectBoosters(false);
                                             RefreshBoosterLessonPulse();
                                         }));
}

void LumGameLogic::RefreshBoosterLessonPulse() {
    screenController()->gameplayScreen()->footerController()->HandleBoosterFTUEPulseEffect(
        _currentLevelState->instructionPromptType);
}

// The footer gets true only when sounds are wanted and a booster was in fact armed, so disarming
// nothing stays quiet.
void LumGameLogic::DeselectBoosters(bool argPlaySounds) {
    const bool wasArmed = std::exchange(_selectedBooster, LumBoosterType::NONE) != LumBoosterType::NONE;
    screenController()->gameplayScreen()->footerController()->UpdateSelectedBooster(argPlaySounds && wasArmed);
    uiManager()->HideBoosterInstructionPrompt();
}

// Fires the armed booster at a cell. One that cannot play there is neither charged nor disarmed,
// so the player can aim again.
void LumGameLogic::TryTriggerBoosterAt(Vector2Int argPosition) {
    const LumBoosterType booster = _selectedBooster;
    if (booster == LumBoosterType::HORIZ_ARROW && KRTAppScreenManager::instance()->isPortrait()) {
        // In portrait a tap beside the board still picks its row: on a board nine wide, an x of -2
        // becomes 0 and 11 becomes 8. The y is left alone, so a tap above or below fails the
        // bounds check.
        argPosition.x = Clamp(argPosition.x, 0, _currentLevelState->width() - 1);
    }
    const bool isAimed = _currentLevelState->IsPositionBoundsValid(argPosition) || booster == LumBoosterType::SHUFFLE;
    // TryPlaySelectedBooster must come last, because it starts the effect and cannot be taken back
    // once input or aim turns out wrong.
    if (CanInputMove() && isAimed && TryPlaySelectedBooster(argPosition)) {
        LumInventoryManager::instance()->OnBoosterUsed(booster);
        DeselectBoosters(false);
    }
}

// True once an effect has started. False means that none was, and the caller must not charge for
// it.
bool LumGameLogic::TryPlaySelectedBooster(Vector2Int argPosition) {
    const LumLevelState& level = *_currentLevelState;
    DamageParamsInfo params = DamageAt(_currentLevelState, argPosition, LumObjectDamageType::Booster);
    switch (_selectedBooster) {
        case LumBoosterType::HAMMER:
            return TryPlayHammer(params);
        case LumBoosterType::HORIZ_ARROW:
            // The whole row is searched from column 0, so an empty cell will do as the target if
            // something else in its row can be destroyed.
            if (!HoldsDestructible(level, {0, argPosition.y}, level.width(), 1)) {
                return false;
            }
            lumBoardView()->PlayHorizBoosterTriggerEffect(params, argPosition);
            return true;
        case LumBoosterType::VERT_ARROW:
            if (!HoldsDestructible(level, {argPosition.x, 0}, 1, level.height())) {
                return false;
            }
            lumBoardView()->PlayVertBoosterTriggerEffect(params, argPosition);
            return true;
        case LumBoosterType::COLOR_MATCH:
            // The tapped gem is both source and target. A cell without a gem, or with an object on
            // the Cover layer, is refused.
            params.sourceObject = params.targetObject = level.GetGemAt(argPosition);
            if (!params.targetObject || level.HasObjectOnLayerAt(argPosition, LumLevelLayer::Cover)) {
                return false;
            }
            lumBoardView()->PlayColorMatchBoosterTriggerEffect(params, argPosition);
            return true;
        case LumBoosterType::SHUFFLE:
            PlayShuffleBooster();
            return true;
        default:
            return false;
    }
}

// The cell is checked now but damaged later, when the effect calls back. The callback therefore
// holds its own copy of the params, and true is returned before the blow lands.
bool LumGameLogic::TryPlayHammer(const DamageParamsInfo& argParams) {
    const LumObjectList struck =
        LumEngineLogicApplyDamage::GetDamagedObjectsAtPositions(*_currentLevelState, argParams.position);
    if (std::ranges::none_of(struck, IsDestructible)) {
        return false;
    }
    lumBoardView()->PlayHammerBoosterTriggerEffect(
        argParams.position, Bind(this, [this, argParams] {
            LumAudioHooks::instance().boosterHammerLand.Play();
            ApplyDamageToObjectAt(argParams);
            lumBoardView()->AddExplosionForce(argParams.position, {},
                                              lumAnimationParameters->hammerBoosterExplosionForce,
                                              lumAnimationParameters->hammerBoosterExplosionPropagationMaxDepth);
        }));
    return true;
}

// Changes the level state first and animates afterwards; settle then runs whatever cascade the new
// board gives. _isShuffling stays up in between, so ToggleBooster refuses another shuffle.
void LumGameLogic::PlayShuffleBooster() {
    _isShuffling = true;
    LumEngineLogic::ShuffleBoosterActivated(*_currentLevelState);
    const Action settle = Bind(this, [this] {
        PerformCascadeSteps(NextCascadeStep());
        _isShuffling = false;
        // A shuffle that matches nothing ends no cascade, and the booster it took is still to be written.
        isLevelSaveDue = true;
        _hintManager->ResetUsefulMovesList();
        // Without a cascade, nothing else would notice that the shuffle left no move.
        if (_isGameInProgress && !_currAnimatingCascade && IsLevelStateDeadlocked()) {
            ShuffleGems();
        }
    });
    // The last callback lowers the flag without settling, so that path too lets a shuffle be armed
    // again.
    lumBoardView()->PerformShuffleAnimation(true, settle, Bind(this, [this] { _isShuffling = false; }));
}

}  // namespace Lumara
