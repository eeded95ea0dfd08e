/*
 * Fills and runs the popup that comes before a level, from showing its goals and stars to starting
 * it. Texts, icons and states are pushed into all layouts, so a change of layout needs no refill,
 * while the booster selection is read from the layout on screen. InitializeForLevelIndex has to
 * run before the popup shows, because Play and the win streak check use the index it stores. Play
 * hands the selected boosters to LumGameLogic and then starts the level; the exit button, the back
 * key and a tap on the dimmer share one way out.
 */
#include "screens/popups/LumLevelStartPopupController.h"

#include "ads/crosspromo/WBNCrossPromoResultScreenTray.h"
#include "board/audio/LumAudioHooks.h"
#include "engine/logic/LumEngineLogic.h"
#include "engine/objects/LumObjectDefinitionLibrary.h"
#include "game/logic/LumGameLogic.h"
#include "screens/LumScreenController.h"
#include "screens/LumUIManager.h"
#include "screens/hud/LumBoosterButton.h"
#include "screens/map/LumSagaMap.h"
#include "screens/map/LumSagaMapScreenFooter.h"
#include "screens/map/LumSagaMapScreenHeader.h"
#include "screens/world/LumSagaMapScreen.h"
#include "ui/text/LocString.h"

namespace Lumara {

using namespace LumPopupUtil;

REGISTER_COMPONENT(LumLevelStartPopupElements);
REGISTER_COMPONENT(LumLevelStartPopupController);

using Elements = LumLevelStartPopupElements;

void LumLevelStartPopupElements::Fields(FieldVisitor& argField) {
    LumChallengePopupElements::Fields(argField);
    argField("leftStarImage", leftStarImage);
    argField("centerStarImage", centerStarImage);
    argField("rightStarImage", rightStarImage);
    // A layout may go without an exit button; Init relies on AddClickListener to skip the null
    // one.
    argField("exitButton", exitButton, Optional);
    argField("playButton", playButton);
    argField("headerText", headerText);
    argField("goalsHeaderText", goalsHeaderText);
    argField("selectBoosterHeaderText", selectBoosterHeaderText);
    argField("playButtonText", playButtonText);
    argField("aspectRatioCutoffToDisableFireGraphic", _aspectRatioCutoffToDisableFireGraphic);
    argField("challengeHeaderFireObjectsToDisable", challengeHeaderFireObjectsToDisable);
    argField("goalIcons", goalIcons);
    argField("goalsContainer", goalsContainer);
    argField("preLevelBoostersInfoContainer", preLevelBoostersInfoContainer);
    argField("boosterFTUEText", boosterFTUEText);
    argField("preLevelBoosterFTUEOverlays", preLevelBoosterFTUEOverlays);
    argField("preLevelBoostersView", preLevelBoostersView);
    argField("winStreakMeter", winStreakMeter);
}

// Lights the stars from left to right: 2 turns on the left and centre ones and turns off the
// right, 0 turns off all three. Each star is set either way, so a lower count can follow a higher
// one.
void LumLevelStartPopupElements::SetNumStarsEarned(int argStars) {
    leftStarImage->sceneObject().SetActive(argStars > 0);
    centerStarImage->sceneObject().SetActive(argStars > 1);
    rightStarImage->sceneObject().SetActive(argStars > 2);
}

// Walks the slots, not the icons: with 3 slots and 2 icons the third slot is hidden, and with 5
// icons the last two are dropped.
void LumLevelStartPopupElements::SetGoalIcons(const std::vector<std::shared_ptr<Sprite>>& argIcons) {
    for (size_t i = 0; i < goalIcons.size(); ++i) {
        goalIcons[i]->sceneObject().SetActive(i < argIcons.size());
        if (i < argIcons.size()) {
            goalIcons[i]->setSprite(argIcons[i]);
        }
    }
}

// After a call exactly one of the two containers is active, so passing false also undoes an
// earlier true.
void LumLevelStartPopupElements::SetPreLevelBoosterFTUEText(bool argActive) {
    boosterFTUEText->setText(LocStringExtentions::Get(LocKey::FTUE_PROMPT_PRE_LEVEL_BOOSTER_BODY_1));
    preLevelBoostersInfoContainer->SetActive(argActive);
    for (const auto& overlay : preLevelBoosterFTUEOverlays) {
        overlay->sceneObject().SetActive(argActive);
    }
    goalsContainer->SetActive(!argActive);
}

void LumLevelStartPopupElements::SetChallengeLevelFireObjectsActive(bool argActive) {
    for (const auto& fire : challengeHeaderFireObjectsToDisable) {
        fire->SetActive(argActive);
    }
}

void LumLevelStartPopupController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    LumPopup::Init(argCurrentLayout, argSupportedLayouts);
    // Each layout has its own buttons and booster view, so all of them are set up here, not just
    // the one on screen; otherwise the buttons would be dead after a layout change.
    ForEachLayout([&](Elements& argLayout) {
        argLayout.preLevelBoostersView->Init();
        AddClickListener(argLayout.playButton, Bind(this, &LumLevelStartPopupController::OnPlayButtonPressed));
        AddClickListener(argLayout.exitButton, Bind(this, &LumLevelStartPopupController::OnExitButtonPressed));
        argLayout.winStreakMeter->SetInfoButtonCallback(
            Bind(this, &LumLevelStartPopupController::OnWinStreakInfoButtonPressed));
    });
}

void LumLevelStartPopupController::HandleLayoutChanged(const KRTLayout& argCurrentLayout) {
    LumPopup::HandleLayoutChanged(argCurrentLayout);
    const auto ui = LumUIManager::gameInstance();
    // The tray may not exist or not be ready yet; in either case its layout is left alone.
    if (ui->resultsScreenCrossPromoTray && ui->resultsScreenCrossPromoTray->IsResultScreenTrayReady()) {
        ui->UpdateResultsScreenCrossPromoTrayLayout();
    }
}

// Layouts that are off screen are updated too, because each booster view drops its own expired
// infinite boosters in its DoUpdate.
void LumLevelStartPopupController::DoUpdate(KRTTimeVals argTimeVals) {
    ForEachLayout([&](Elements& argLayout) { argLayout.preLevelBoostersView->DoUpdate(argTimeVals); });
}

void LumLevelStartPopupController::OnLateFrame() {
    // The flames of a challenge level rise high above its panel; a plain one may cover the dimmed header.
    const auto map = LumSagaMapScreen::instance();
    const auto header = map && isChallengeLevel ? map->headerController() : nullptr;
    // Without a map, a header or a challenge level the list stays empty. KeepWindowBelow still
    // runs then, and puts the window back in the middle with no height reserved.
    const std::vector<Ref<RectTransform>> meters = header ? header->starMeters() : std::vector<Ref<RectTransform>>{};
    ForEachLayout([&](const Elements& argLayout) { LumPopupUtil::KeepWindowBelow(argLayout, meters); });
}

// The input block lasts until ViewWasDismissed, so the map stays blocked while the popup fades
// out. The inventory header goes earlier, in ViewWillBeDismissed.
void LumLevelStartPopupController::ViewWillBeShown() {
    LumSagaMapScreen::instance()->sagaMap()->setIsInputBlocked(true);
    LumUIManager::gameInstance()->ShowInventoryHeaderForPopup();
}

void LumLevelStartPopupController::ViewWasShown() {
    if (isChallengeLevel) {
        challengeLevelFireLoopSound.Start();
    }
    // Asks about the stored levelIndex. The introduction counts as seen as soon as it is opened,
    // not when the player closes it.
    if (LumGameLogic& logic = *LumGameLogic::instance(); logic.ShouldShowWinStreakFTUE(levelIndex)) {
        LumUIManager::gameInstance()->ShowWinStreakFTUEPopup();
        logic.SetHasSeenWinStreakFTUE(true);
    }
}

void LumLevelStartPopupController::ViewWillBeDismissed() {
    // Stops the loop whatever isChallengeLevel says by now, so a flag changed since ViewWasShown
    // cannot leave the sound running.
    challengeLevelFireLoopSound.Stop();
    ForEachLayout([](Elements& argLayout) { argLayout.preLevelBoostersView->CancelAllAnimations(); });
    LumUIManager::gameInstance()->DismissInventoryHeaderForPopup();
}

void LumLevelStartPopupController::ViewWasDismissed() {
    LumSagaMapScreen::instance()->sagaMap()->setIsInputBlocked(false);
    // The base call destroys this popup's scene object, so it comes last, once the map has its
    // input back.
    LumPopup::ViewWasDismissed();
}

// Returns true even when the popup is already leaving and OnExitButtonPressed does nothing.
bool LumLevelStartPopupController::HandleBackButtonPressed() {
    OnExitButtonPressed();
    return true;
}

void LumLevelStartPopupController::InitializeForLevelIndex(int argLevelIndex) {
    const LumGameLogic& logic = *LumGameLogic::instance();
    SetLevel(argLevelIndex);
    SetNumStarsEarned(logic.GetBestStarCountForLevelIndex(argLevelIndex));
    // Has to follow SetNumStarsEarned, which sets the label from the stars alone. For an in-game
    // replay with a best of 0 stars, that call writes the Play label and this one replaces it with
    // Replay.
    SetIsReplay(logic.HasLevelBeenCompletedBefore(argLevelIndex) || isInGameReplay);
    SeGoalsHeaderText(LocStringExtentions::Get(LocKey::LEVEL_START_GOALS_HEADER));
    SetGoalIcons(argLevelIndex);
    SetWinStreakMeterVisible(logic.IsWinStreakUnlocked());
    SetWinStreakMeterProgress(logic.currentWinStreak());
    SetWinStreakInfoButtonVisible(true);
    SetSelectBoosterHeaderText(LumPreLevelBoostersView::GetHeaderText());
}

void LumLevelStartPopupController::SetLevel(int argLevelIndex) {
    // Play deals this index when the popup is not an in-game replay. It is -1 until the first
    // call.
    levelIndex = argLevelIndex;
    ForEachLayout([&](Elements& argLayout) { argLayout.headerText->setText(LumGameLogic::GetLevelName(levelIndex)); });
}

void LumLevelStartPopupController::SetNumStarsEarned(int argStars) {
    ForEachLayout(&Elements::SetNumStarsEarned, argStars);
    // Used on its own, this method gives a label that fits the stars: 0 means Play, 1 or more
    // means Replay.
    SetIsReplay(argStars > 0);
}

// Changes the label and nothing else. Whether Play replays or deals depends on isInGameReplay.
void LumLevelStartPopupController::SetIsReplay(bool argIsReplay) {
    const std::string label = LocStringExtentions::Get(argIsReplay ? LocKey::WBN_REPLAY : LocKey::WBN_PLAY);
    ForEachLayout([&](Elements& argLayout) { argLayout.playButtonText->setText(label); });
}

void LumLevelStartPopupController::SeGoalsHeaderText(const std::string& argText) {
    ForEachLayout([&](Elements& argLayout) { argLayout.goalsHeaderText->setText(argText); });
}

void LumLevelStartPopupController::SetSelectBoosterHeaderText(const std::string& argText) {
    ForEachLayout([&](Elements& argLayout) { argLayout.selectBoosterHeaderText->setText(argText); });
}

void LumLevelStartPopupController::SetGoalIcons(int argLevelIndex) {
    const auto level = LumGameLogic::instance()->LoadLevelState(argLevelIndex);
    // Runs on the freshly loaded state before its levelGoals are read below; keep that order.
    LumEngineLogic::PopulateLevelMetadata(*level, nullptr);
    std::vector<std::shared_ptr<Sprite>> icons;
    for (const LumLevelGoal& goal : level->levelGoals) {
        // A goal without object data gets no icon and leaves no gap: if the second of three goals
        // has none, the other two fill slots 0 and 1.
        if (const LumObjectData* data = goal.GetObjectToClearData()) {
            // The objectiveSprite wins where it is set; an empty one falls back to the object's
            // ordinary sprite.
            icons.push_back(Sprite::Find(data->objectiveSprite.empty() ? data->sprite : data->objectiveSprite));
        }
    }
    ForEachLayout(&Elements::SetGoalIcons, icons);
}

void LumLevelStartPopupController::SetWinStreakMeterVisible(bool argVisible) {
    ForEachLayout([&](Elements& argLayout) { argLayout.winStreakMeter->SetVisible(argVisible); });
}

void LumLevelStartPopupController::SetWinStreakMeterProgress(int argValue) {
    ForEachLayout([&](Elements& argLayout) { argLayout.winStreakMeter->SetMeterProgress(argValue); });
}

void LumLevelStartPopupController::SetWinStreakInfoButtonVisible(bool argVisible) {
    ForEachLayout([&](Elements& argLayout) { argLayout.winStreakMeter->SetInfoButtonVisible(argVisible); });
}

void LumLevelStartPopupController::SetFTUEPreLevelBoosterText(bool argActive) {
    ForEachLayout(&Elements::SetPreLevelBoosterFTUEText, argActive);
}

void LumLevelStartPopupController::AnimatePreLevelBoosterValueChange(LumBoosterType argBoosterType, int argBefore,
                                                                     int argAfter) {
    // Only the layout on screen animates. The type must have a button there, since the lookup
    // returns null for a type without one.
    currentlyDisplayedElement()
        ->preLevelBoostersView->GetPreLevelBoosterButtonForType(argBoosterType)
        ->AnimateValueChange(argBefore, argAfter);
}

// These are the buttons of the layout on screen now; after a layout change, a list fetched earlier
// belongs to a layout that is no longer displayed.
const std::vector<Ref<LumBoosterButton>>& LumLevelStartPopupController::GetPreLevelBoosterButtons() const {
    return currentlyDisplayedElement()->preLevelBoostersView->GetPreLevelBoosterButtons();
}

void LumLevelStartPopupController::OnPlayButtonPressed() {
    LumAudioHooks::instance().PlayLevelStartPopupPlayTappedSound(isChallengeLevel);
    LogPopupClicked(POPUP_NAME_FOR_ANALYTICS, "Play");
    LumGameLogic& logic = *LumGameLogic::instance();
    // Each layout's booster view keeps its own selection, so the displayed one counts. It is
    // handed over before ReplayGame or DealGame starts the level.
    logic.SetPendingPreLevelBoosters(currentlyDisplayedElement()->preLevelBoostersView->selectedTypes());
    DismissSelf();
    if (isInGameReplay) {
        logic.ReplayGame();
    } else {
        logic.DealGame(levelIndex);
    }
}

void LumLevelStartPopupController::OnExitButtonPressed() {
    // A tap on the fading dimmer must not leave a level that Play has just dealt.
    if (!DismissSelf()) {
        return;
    }
    // Past this point the dismissal has begun, so the log entry, the sound and the transition come
    // once, even if two ways out are pressed in a row.
    LogPopupClicked(POPUP_NAME_FOR_ANALYTICS, "Close");
    if (const LumAudioHooks& sounds = LumAudioHooks::instance(); isChallengeLevel) {
        sounds.challengeLevelStartPopupWindowOutSounds.Play();
    } else {
        sounds.windowOutSound.Play();
    }
    LumSagaMapScreen::instance()->footerController()->TryShowCurrentLevelButton();
    // An in-game replay opened over the results, so turning it down goes on to the lost game's
    // transition. Opened from the map, the popup just closes.
    if (isInGameReplay) {
        LumGameLogic::screenController()->PerformGameLostTransition();
    }
}

// Opens the same popup as the introduction in ViewWasShown, but leaves the seen flag as it is.
void LumLevelStartPopupController::OnWinStreakInfoButtonPressed() {
    LumUIManager::gameInstance()->ShowWinStreakFTUEPopup();
}

}  // namespace Lumara
