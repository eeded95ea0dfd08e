/*
 * Runs the tutorial side of the game logic: it decides whether a level teaches something, grants
 * starter boosters, judges whether the taught action has been done and moves the on-screen prompt
 * along. The lesson comes from instructionPromptType in the current level state, and progress is
 * read from the action history counters or the level goals. Those must therefore be updated before
 * the checks run, or a correct move goes unnoticed. A separate one-time dialog at a fixed level
 * offers Android players come-back notifications.
 */
#include "engine/level/LumLevelCollectionLibrary.h"
#include "engine/objects/LumObjectDefinitionLibrary.h"
#include "game/app/LumAppManager.h"
#include "game/inventory/LumInventoryManager.h"
#include "game/logic/LumGameLogic.h"
#include "platform/device/Device.h"
#include "platform/sdk/LocalNotifications.h"
#include "screens/LumScreenController.h"
#include "screens/LumUIManager.h"
#include "screens/hud/LumGameScreenFooterController.h"
#include "screens/popups/LumLevelStartPopupController.h"
#include "screens/prompts/LumInstructionPromptDefinitions.h"
#include "screens/world/LumGameplayScreen.h"
#include "services/notifications/KRTNotificationManager.h"
#include "services/notifications/WBNAdParamAndroidComeBackNotificationProvider.h"

namespace Lumara {
namespace {

constexpr int ANDROID_NOTIFICATION_PROMPT_LEVEL_INDEX = 10;

/// The lessons of the two arrow boosters stand for each other.
bool Teaches(InstructionPromptType argPromptType, LumBoosterType argBooster) {
    const LumBoosterType taught =
        LumInstructionPromptDefinitions::GetBoosterTypeForInstructionPromptType(argPromptType);
    // The NONE test is needed because a prompt that teaches no booster would otherwise match an
    // argBooster of NONE.
    return taught != LumBoosterType::NONE &&
           (taught == argBooster || (IsArrowBooster(taught) && IsArrowBooster(argBooster)));
}

void EnableComeBackReminders() {
    KRTNotificationManager::instance()->RegisterForLocalNotifications([](bool argEnabled) {
        // The provider is looked up when the answer arrives, not when the request is made, and it
        // may be null. A refusal or a missing provider leaves the reminders as they are.
        if (const auto provider = LumAppManager::gameInstance()->adParamAndroidComeBackNotificationProvider;
            argEnabled && provider) {
            provider->RefreshComeBackNotifications();
        }
    });
}

}  // namespace

bool LumGameLogic::IsFTUELevel(int argLevelIndex) {
    return levelCollectionLibrary().IsFtueLevel(GetLoopedLevelIndex(argLevelIndex));
}

// Gives the position within ftueLevels, not a level number. With ftueLevels {0, 3, 7}, level 3
// gives 1 and level 5 gives -1.
int LumGameLogic::GetFTUEIndex(int argLevelIndex) {
    const std::vector<int>& levels = levelCollectionLibrary().ftueLevels;
    const auto found = std::ranges::find(levels, argLevelIndex);
    return found == levels.end() ? -1 : static_cast<int>(found - levels.begin());
}

// The migration flag wins over every other condition. Otherwise the level must be both the
// unlocking one and the newest one reached: with an unlock index of 12, level 12 qualifies while
// the highest unlocked index is 12, but not on a replay once it is 15.
bool LumGameLogic::ShouldShowPreLevelBoosterFTUE(int argLevelIndex) const {
    return isMigratingUserNeedingPreLevelBoosterFTUE ||
           (!hasPreLevelBoostersUnlocked && argLevelIndex == levelIndexToUnlockPreLevelBoosters &&
            argLevelIndex == highestUnlockedLevelIndex);
}

void LumGameLogic::AddFTUEPreLevelBoosters(int argCountOfEach) {
    constexpr std::array BOOSTERS{LumBoosterType::PRE_FLYER, LumBoosterType::PRE_ARROW, LumBoosterType::PRE_BOMB};
    LumInventoryManager& inventory = *LumInventoryManager::instance();
    // The grant is all or nothing: owning even one of the three kinds blocks it for all of them,
    // so a repeated call adds nothing while any are left.
    if (std::ranges::any_of(BOOSTERS,
                            [&](LumBoosterType argType) { return inventory.GetCountForBoosterType(argType) > 0; })) {
        return;
    }
    for (const LumBoosterType booster : BOOSTERS) {
        inventory.AddCountForBoosterType(booster, argCountOfEach);
        _gameplayActionHistoryInfo.IncrementLifetimeBoosterClaimed(booster, argCountOfEach);
        // Animating from 0 is right only because the check above returned early for any booster
        // with a positive count.
        uiManager()->levelStartPopupController->AnimatePreLevelBoosterValueChange(booster, 0, argCountOfEach);
    }
}

// Relies on the history's creation counters, so a new special has to be recorded there before this
// is asked. AddLumObject keeps that order.
bool LumGameLogic::HasFTUEPromptObjectiveBeenCreated() const {
    return std::ranges::any_of(EnumEntries<LumSpecialType>(), [this](const EnumEntry& argEntry) {
        const auto special = static_cast<LumSpecialType>(argEntry.value);
        return _gameplayActionHistoryInfo.GetNumSpecialsCreatedForType(special) > 0 &&
               LumInstructionPromptDefinitions::DoesSpecialTypeMatchInstructionPromptType(
                   _currentLevelState->instructionPromptType, special);
    });
}

// Uses goal progress as the evidence of destruction. A prompt without data, or a level with no
// goal that fits the prompt, gives false.
bool LumGameLogic::HasFTUEPromptObjectiveBeenDestroyed() const {
    const InstructionPromptType type = _currentLevelState->instructionPromptType;
    const auto* prompt = instructionPromptDefinitions->GetInstructionPromptData(type);
    if (!prompt) {
        return false;
    }
    for (const LumLevelGoal& goal : _currentLevelState->levelGoals) {
        const LumObjectDefinition* definition =
            lumObjectDefinitionLibrary->FindDefinitionForKey(goal.objectToClearDefinitionKey);
        const bool isGem = definition && definition->category == LumObjectCategory::Gem;
        // A Match lesson accepts any gem goal, while other lessons need the goal for the prompt's
        // own object. The first goal that fits settles the answer, and later ones are not looked
        // at.
        if ((type == InstructionPromptType::Match && isGem) ||
            goal.objectToClearDefinitionKey == prompt->objectTypeKey) {
            return goal.numClearsCount > 0;
        }
    }
    return false;
}

// A Match lesson can also pass on goal progress alone, whatever argObject is. Every other lesson
// needs argObject itself to fit the prompt.
void LumGameLogic::UpdateFTUEPromptsForObjectDestroyed(const LumObjectBase& argObject) {
    const InstructionPromptType type = _currentLevelState->instructionPromptType;
    if (type != InstructionPromptType::None &&
        ((type == InstructionPromptType::Match && HasFTUEPromptObjectiveBeenDestroyed()) ||
         instructionPromptDefinitions->IsObjectForInstructionPromptType(&argObject, type))) {
        uiManager()->UpdateFTUEPromptForCorrectMoveMade();
    }
}

void LumGameLogic::UpdateFTUEPromptsForBoosterUsed(LumBoosterType argType) {
    if (Teaches(_currentLevelState->instructionPromptType, argType)) {
        uiManager()->UpdateFTUEPromptForCorrectMoveMade();
        screenController()->gameplayScreen()->footerController()->DisableBoosterFTUEPulseEffect();
    }
}

bool LumGameLogic::IsCurrentLevelFTUEForBoosterType(LumBoosterType argType) const {
    // The progress flag is tested first, so the level state is not read when no game is running.
    return _isGameInProgress && Teaches(_currentLevelState->instructionPromptType, argType);
}

// Picks the evidence by kind of lesson: specials look at creations, lessons without a booster look
// at goal clears, and the rest look at booster use. The order matters, since the NONE test would
// otherwise also catch any special prompt that has no booster.
bool LumGameLogic::HasCorrectFTUEMoveBeenMade(InstructionPromptType argPromptType) const {
    if (argPromptType == InstructionPromptType::None) {
        return false;
    }
    if (LumInstructionPromptDefinitions::IsInstructionPromptForSpecials(argPromptType)) {
        return HasFTUEPromptObjectiveBeenCreated();
    }
    if (LumInstructionPromptDefinitions::GetBoosterTypeForInstructionPromptType(argPromptType) ==
        LumBoosterType::NONE) {
        return HasFTUEPromptObjectiveBeenDestroyed();
    }
    // Every booster type is tried because a lesson on one arrow booster is also met by a recorded
    // use of the other.
    return std::ranges::any_of(ALL_BOOSTER_TYPES, [&](LumBoosterType argBooster) {
        return Teaches(argPromptType, argBooster) &&
               _gameplayActionHistoryInfo.GetNumBoostersUsedForType(argBooster) > 0;
    });
}

void LumGameLogic::ShowAndroidNotificationPromptIfNeeded() {
    using LocStringExtentions::Get;
    // The level test is an equality, so the dialog can appear only while the highest unlocked
    // index is exactly 10; at 9 or 11 nothing is shown.
    if (Device::facts().apiLevel <
            KRTAndroidNotificationService::MIN_ANDROID_SDK_LEVEL_NOTIFICATION_PERMISSION_REQUIRED ||
        highestUnlockedLevelIndex != ANDROID_NOTIFICATION_PROMPT_LEVEL_INDEX || hasSeenAndroidNotificationPrompt ||
        LocalNotifications::areEnabled()) {
        return;
    }
    // Set before the box opens, so the offer counts as seen whichever button is pressed. Only the
    // second button has an action here.
    hasSeenAndroidNotificationPrompt = true;
    uiManager()->ShowMessageBox(
        {.headerText = Get(LocKey::WBN_ANDROID_COMEBACK_HOOK_PROMPT_TITLE),
         .bodyText = LocStringExtentions::Format(LocKey::WBN_ANDROID_COMEBACK_HOOK_PROMPT_BODY, Get(LocKey::APP_NAME)),
         .iconResourceName = uiManager()->GetMessageBoxAppIcon(),
         .button1Text = Get(LocKey::WBN_NO_THANKS),
         .button1Color = KRTMessageBoxConfig::GREY,
         .button2Text = Get(LocKey::WBN_YES),
         .button2Color = KRTMessageBoxConfig::GREEN,
         .button2Action = &EnableComeBackReminders});
}

}  // namespace Lumara
