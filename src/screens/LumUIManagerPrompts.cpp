// The prompts that come and go while a level is played.

#include "game/logic/LumGameLogic.h"
#include "screens/LumUIManager.h"
#include "screens/hud/LumGameScreenFooterController.h"
#include "screens/popups/LumLazyLoadingDefinitions.h"
#include "screens/prompts/LumBoosterSelectedPromptController.h"
#include "screens/prompts/LumInstructionPromptController.h"
#include "screens/prompts/LumShuffleBoosterPopupController.h"
#include "screens/prompts/LumShuffleMessageController.h"

namespace Lumara {

// A second request while the popup shows is dropped together with its two actions, so those of the
// first caller stay in force.
void LumUIManager::ShowShuffleBoosterPopup(Action argOnClaim, Action argOnCancel) {
    using Popup = LumShuffleBoosterPopupController;
    if (IsShowingUI<Popup>()) {
        return;
    }
    shuffleBoosterController = InstantiateMultiLayoutUI<Popup>(_prefabDefs->shuffleBoosterPopup);
    // The cancel action goes first here, the reverse of this method's own parameters. Both are of
    // type Action, so a mix-up would still compile.
    shuffleBoosterController->SetupButtonActions(std::move(argOnCancel), std::move(argOnClaim));
    ShowView(shuffleBoosterController, Popup::POPUP_NAME_FOR_ANALYTICS);
}

// The controller is made on first use and kept in its member. Hiding leaves it in place, so later
// calls show the same one again.
void LumUIManager::ShowShuffleMessage() {
    if (!shuffleMessageController) {
        shuffleMessageController =
            InstantiateMultiLayoutUI<LumShuffleMessageController>(_prefabDefs->shuffleMessageController);
    }
    shuffleMessageController->Show();
}

void LumUIManager::HideShuffleMessage() {
    if (shuffleMessageController) {
        shuffleMessageController->Hide();
    }
}

void LumUIManager::ShowBoosterInstructionPrompt(LumBoosterType argBoosterType) {
    if (!boosterSelectedPromptController) {
        boosterSelectedPromptController =
            InstantiateMultiLayoutUI<LumBoosterSelectedPromptController>(_prefabDefs->boosterSelectedPromptController);
    }
    // The prompt is reused for different boosters, so the type is set before Show to keep the
    // previous one from appearing.
    boosterSelectedPromptController->SetBoosterType(argBoosterType);
    boosterSelectedPromptController->Show();
    DimHUDUnderGameBoard(true, false);
}

// The dimming is lifted even when no prompt was ever made, so a call without a matching show still
// restores the HUD.
void LumUIManager::HideBoosterInstructionPrompt() {
    if (boosterSelectedPromptController) {
        boosterSelectedPromptController->Hide();
    }
    DimHUDUnderGameBoard(false, false);
}

// Returns false, and creates nothing, when the level has no prompt of its own. A level must be
// current, as its state is read without a check.
bool LumUIManager::AttemptToShowFTUEPrompts() {
    const InstructionPromptType type = LumGameLogic::instance()->currentLevelState()->instructionPromptType;
    if (type == InstructionPromptType::None) {
        return false;
    }
    if (!instructionPromptController) {
        instructionPromptController =
            InstantiateMultiLayoutUI<LumInstructionPromptController>(_prefabDefs->instructionPromptController);
    }
    instructionPromptController->ShowInstructionPrompt(type);
    return true;
}

void LumUIManager::HideFTUEPrompts() {
    if (instructionPromptController) {
        instructionPromptController->HideCurrentPrompt();
    }
    // The pulse belongs to the footer rather than to the prompt, so it is stopped whether or not a
    // prompt controller exists.
    gameScreenFooter()->DisableBoosterFTUEPulseEffect();
}

// Tells an existing controller only, so a level without prompts does not create one here.
// HideFTUEPrompts keeps the controller, so it can also hear of moves while no prompt is up.
void LumUIManager::UpdateFTUEPromptForCorrectMoveMade() {
    if (instructionPromptController) {
        instructionPromptController->HandleCorrectMoveMade();
    }
}

void LumUIManager::UpdateFTUEPromptForBoardSettled() {
    if (instructionPromptController) {
        instructionPromptController->HandleBoardSettled();
    }
}

}  // namespace Lumara
