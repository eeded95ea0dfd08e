#pragma once

#include "platform/scene/DataAsset.h"
#include "ui/assets/KRTStringBackedAsset.h"

/// Names the templates of the standard UI; a piece whose path is left out is absent. `tuning/standard_ui` names the
/// framework's own, and a game's asset starts from it with `use`.
class WBNStandardLazyLoadingDefinitions : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override;

    KRTStringBackedGameObjectAsset headerPath;
    KRTStringBackedGameObjectAsset defaultToolbarPath;
    KRTStringBackedGameObjectAsset defaultPlayMenuPath;
    KRTStringBackedGameObjectAsset messageBoxPath;
    KRTStringBackedGameObjectAsset badgePath;
    KRTStringBackedGameObjectAsset resultsScreenPath;
    KRTStringBackedGameObjectAsset progressionBarPath;
    KRTStringBackedGameObjectAsset levelUpPath;
    KRTStringBackedGameObjectAsset genderPickerPath;
    KRTStringBackedGameObjectAsset avatarSelectorPath;
    KRTStringBackedGameObjectAsset listViewPath;
    KRTStringBackedGameObjectAsset youWinVictoryAnim;
    KRTStringBackedGameObjectAsset experienceVictoryAnim;
    KRTStringBackedGameObjectAsset hintBannerPath;
    KRTStringBackedGameObjectAsset debugLogViewPath;
    KRTStringBackedGameObjectAsset toastSystem;
    KRTStringBackedGameObjectAsset basicToastUi;
    KRTStringBackedGameObjectAsset weeklyEventsUIPath;
    KRTStringBackedGameObjectAsset weeklyEventPlayfieldButtonPath;
    KRTStringBackedGameObjectAsset weeklyEventNewEventPromptPath;
};
