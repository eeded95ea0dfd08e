/*
 * Binds each template member to a key of the same name, for the visitor that walks the
 * definitions. The keys are the link to the tuning data, so renaming one without changing the data
 * breaks that link.
 */
#include "screens/popups/LumLazyLoadingDefinitions.h"

namespace Lumara {

void LumLazyLoadingDefinitions::Fields(FieldVisitor& argField) {
    // The base class visits its own entries first. A member that is not listed below stays unknown
    // to the visitor, so a new template needs a line here as well as its declaration.
    WBNStandardLazyLoadingDefinitions::Fields(argField);
    argField("levelResultsScreenControllerPath", levelResultsScreenControllerPath);
    // Results, failure, both continue offers and the level start come in pairs, with a separate
    // key for the challenge template.
    argField("levelResultsScreenChallengeControllerPath", levelResultsScreenChallengeControllerPath);
    argField("levelFailedScreenControllerPath", levelFailedScreenControllerPath);
    argField("levelFailedScreenChallengeControllerPath", levelFailedScreenChallengeControllerPath);
    argField("continueScreenControllerPath", continueScreenControllerPath);
    argField("continueScreenChallengeControllerPath", continueScreenChallengeControllerPath);
    argField("continueWinStreakControllerPath", continueWinStreakControllerPath);
    argField("continueWinStreakChallengeControllerPath", continueWinStreakChallengeControllerPath);
    argField("levelQuitVerificationScreenControllerPath", levelQuitVerificationScreenControllerPath);
    argField("prizeBoxPopup", prizeBoxPopup);
    argField("boosterRefillPopup", boosterRefillPopup);
    argField("settingsMenuController", settingsMenuController);
    argField("levelStartMenuController", levelStartMenuController);
    argField("levelStartMenuChallengeController", levelStartMenuChallengeController);
    argField("winStreakFTUEController", winStreakFTUEController);
    argField("instructionPromptController", instructionPromptController);
    argField("boosterSelectedPromptController", boosterSelectedPromptController);
    argField("shuffleBoosterPopup", shuffleBoosterPopup);
    argField("shuffleMessageController", shuffleMessageController);
    argField("heartRefillPopupController", heartRefillPopupController);
    argField("coinRefillPopupController", coinRefillPopupController);
    argField("lumMessageBoxPath", lumMessageBoxPath);
    argField("crossPromoTrayPrefab", crossPromoTrayPrefab);
}

}  // namespace Lumara
