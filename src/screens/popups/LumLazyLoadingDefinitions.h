/*
 * Declares string-backed references instead of the templates themselves, so this header depends on
 * no popup class.
 */
#pragma once

#include "metaui/manager/WBNStandardLazyLoadingDefinitions.h"

namespace Lumara {

/// Names the template of every popup and prompt that is made on demand (`tuning/game_ui`).
class LumLazyLoadingDefinitions : public WBNStandardLazyLoadingDefinitions {
public:
    void Fields(FieldVisitor& argField) override;

    KRTStringBackedGameObjectAsset levelResultsScreenControllerPath;
    // A challenge variant is a separate template. The room and the sound of the flames follow
    // SetIsChallengeLevel on the popup, not the choice of this entry, so a creator has to take
    // care of both.
    KRTStringBackedGameObjectAsset levelResultsScreenChallengeControllerPath;
    KRTStringBackedGameObjectAsset levelFailedScreenControllerPath;
    KRTStringBackedGameObjectAsset levelFailedScreenChallengeControllerPath;
    // The four continue entries have the plain asset type, while the others declared here have the
    // game-object type, so code that handles the whole set has to cope with both.
    KRTStringBackedAsset continueScreenControllerPath;
    KRTStringBackedAsset continueScreenChallengeControllerPath;
    KRTStringBackedAsset continueWinStreakControllerPath;
    KRTStringBackedAsset continueWinStreakChallengeControllerPath;
    KRTStringBackedGameObjectAsset levelQuitVerificationScreenControllerPath;
    // The Path ending marks no difference in type: entries with and without it are declared alike.
    KRTStringBackedGameObjectAsset prizeBoxPopup;
    KRTStringBackedGameObjectAsset boosterRefillPopup;
    KRTStringBackedGameObjectAsset settingsMenuController;
    KRTStringBackedGameObjectAsset levelStartMenuController;
    KRTStringBackedGameObjectAsset levelStartMenuChallengeController;
    KRTStringBackedGameObjectAsset winStreakFTUEController;
    KRTStringBackedGameObjectAsset instructionPromptController;
    KRTStringBackedGameObjectAsset boosterSelectedPromptController;
    KRTStringBackedGameObjectAsset shuffleBoosterPopup;
    KRTStringBackedGameObjectAsset shuffleMessageController;
    KRTStringBackedGameObjectAsset heartRefillPopupController;
    KRTStringBackedGameObjectAsset coinRefillPopupController;
    KRTStringBackedGameObjectAsset lumMessageBoxPath;
    KRTStringBackedGameObjectAsset crossPromoTrayPrefab;
};

}  // namespace Lumara
