#pragma once

#include "screens/popups/LumEndOfLevelPopup.h"
#include "screens/popups/LumPreLevelBoostersView.h"
#include "screens/popups/LumWinStreakMeterController.h"

namespace Lumara {

/// The level start popup's widgets for one layout.
class LumLevelStartPopupElements : public LumChallengePopupElements {
public:
    void Fields(FieldVisitor& argField) override;

    void SetNumStarsEarned(int argStars);
    /// Shows as many as there are slots.
    void SetGoalIcons(const std::vector<std::shared_ptr<Sprite>>& argIcons);
    /// Introduces the boosters in place of the goals.
    void SetPreLevelBoosterFTUEText(bool argActive);
    void SetChallengeLevelFireObjectsActive(bool argActive);
    float aspectRatioCutoffToDisableFireGraphic() const { return _aspectRatioCutoffToDisableFireGraphic; }

    Ref<Button> exitButton;
    Ref<Button> playButton;
    Ref<Text> headerText;
    Ref<Text> goalsHeaderText;
    Ref<Text> selectBoosterHeaderText;
    Ref<Text> playButtonText;
    Ref<LumPreLevelBoostersView> preLevelBoostersView;
    Ref<LumWinStreakMeterElements> winStreakMeter;

private:
    Ref<Image> leftStarImage;
    Ref<Image> centerStarImage;
    Ref<Image> rightStarImage;
    float _aspectRatioCutoffToDisableFireGraphic = 1.75f;
    std::vector<Ref<SceneObject>> challengeHeaderFireObjectsToDisable;
    std::vector<Ref<Image>> goalIcons;
    Ref<SceneObject> goalsContainer;
    Ref<SceneObject> preLevelBoostersInfoContainer;
    Ref<Text> boosterFTUEText;
    std::vector<Ref<Image>> preLevelBoosterFTUEOverlays;
};

/// Comes before a level: its goals, the stars earned so far, the win streak and the boosters to take in.
class LumLevelStartPopupController : public LumPopup<LumLevelStartPopupElements> {
public:
    static constexpr const char* POPUP_NAME_FOR_ANALYTICS = "LevelSelect";

    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    /// A replay opens over the results screen, whose promotions tray follows the new width too.
    void HandleLayoutChanged(const KRTLayout& argCurrentLayout) override;
    void DoUpdate(KRTTimeVals argTimeVals) override;
    /// Over the map, a challenge level's window keeps its flames below the star meter.
    void OnLateFrame() override;
    void ViewWillBeShown() override;
    void ViewWasShown() override;
    void ViewWillBeDismissed() override;
    void ViewWasDismissed() override;
    bool HandleBackButtonPressed() override;
    bool clickingDimmerDismissesView() const override { return true; }
    void ViewDismissedByClickingDimmer() override { OnExitButtonPressed(); }

    void SetIsChallengeLevel(bool argIsChallengeLevel) { isChallengeLevel = argIsChallengeLevel; }
    /// For a replay of the level that is on the screen. Call it before `InitializeForLevelIndex`.
    void SetIsInGameReplay(bool argIsInGameReplay) { isInGameReplay = argIsInGameReplay; }
    void InitializeForLevelIndex(int argLevelIndex);

    void SetLevel(int argLevelIndex);
    void SetNumStarsEarned(int argStars);
    void SetIsReplay(bool argIsReplay);
    void SeGoalsHeaderText(const std::string& argText);
    void SetSelectBoosterHeaderText(const std::string& argText);
    void SetGoalIcons(int argLevelIndex);
    void SetWinStreakMeterVisible(bool argVisible);
    void SetWinStreakMeterProgress(int argValue);
    void SetWinStreakInfoButtonVisible(bool argVisible);
    void SetFTUEPreLevelBoosterText(bool argActive);

    void AnimatePreLevelBoosterValueChange(LumBoosterType argBoosterType, int argBefore, int argAfter);
    const std::vector<Ref<LumBoosterButton>>& GetPreLevelBoosterButtons() const;

    void OnPlayButtonPressed();
    void OnExitButtonPressed();
    void OnWinStreakInfoButtonPressed();

private:
    int levelIndex = -1;
    bool isChallengeLevel = false;
    bool isInGameReplay = false;
    LumChallengeFireSound challengeLevelFireLoopSound;
};

}  // namespace Lumara
