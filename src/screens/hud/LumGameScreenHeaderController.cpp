/*
 * Feeds moves, goals, score and coins to the header's elements, which exist once per layout.
 * Changes go to all the layouts through `ForEachHeader`, while questions about a position or an
 * image are answered by the shown one. The score meter works with two numbers, the score on
 * display and the target it fills towards, and `DoUpdate` advances the fill. A layout change reads
 * goals and score afresh from the game logic, so a level state must exist by then.
 */
#include "screens/hud/LumGameScreenHeaderController.h"

#include <algorithm>

#include "core/logging/KRTLogger.h"
#include "game/logic/LumGameLogic.h"
#include "platform/base/Format.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/text/Text.h"
#include "screens/LumScreenController.h"
#include "screens/hud/LumGameScreenHeaderObjectiveTracker.h"
#include "screens/hud/LumHudUtil.h"
#include "ui/views/KRTUIManager.h"

namespace Lumara {

namespace {

int GetCurrentScore() {
    return LumGameLogic::instance()->score().currentTotalScore();
}

// The reference points into the current level state, so use it at once and do not keep it across a
// change of level.
const std::vector<LumLevelGoal>& GetCurrentGoals() {
    return LumGameLogic::instance()->currentLevelState()->levelGoals;
}

}  // namespace

REGISTER_COMPONENT(LumGameScreenHeaderController);

void LumGameScreenHeaderController::Fields(FieldVisitor& argField) {
    WBNHeaderController::Fields(argField);
    argField("canvasGroup", _canvasGroup);
}

void LumGameScreenHeaderController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    defaultLocalPosition = Vector3(Vector2(transform().localPosition()), 0);
    WBNHeaderController::Init(argCurrentLayout, argSupportedLayouts);
    ForEachHeader(&Elements::Init);
    ForceUpdateLayout();
}

void LumGameScreenHeaderController::HandleLayoutChanged(const KRTLayout& argCurrentLayout) {
    // The header goes back to rest before its parts are laid out. Unlike `ForceUpdateLayout`, this
    // does not restore the offset of a slide.
    transform().setLocalPosition(defaultLocalPosition);
    WBNHeaderController::HandleLayoutChanged(argCurrentLayout);
    SyncObjectiveProgress(GetCurrentGoals());
    SyncScoreMeter();
}

void LumGameScreenHeaderController::ForceUpdateLayout() {
    // The side bars are placed from where the header rests, even in the middle of a slide.
    const Vector3 position = transform().localPosition();
    transform().setLocalPosition(defaultLocalPosition);
    ForEachHeader(&Elements::HandleLayoutChanged, KRTUIManager::currentLayout());
    // A slide in progress goes on from where it was, without a visible jump.
    transform().setLocalPosition(position);
}

void LumGameScreenHeaderController::DoFirstUpdate() {
    // With the target equal to the score on display, there is nothing to fill until a sync sets a
    // new target.
    ForEachHeader([](Elements& argLayout) { argLayout.currentFillTargetScore = argLayout.currentDisplayedScore; });
}

void LumGameScreenHeaderController::DoUpdate(KRTTimeVals argTimeVals) {
    ForEachHeader(&Elements::UpdateScoreFill, argTimeVals.deltaGameTime());
}

void LumGameScreenHeaderController::SetThemeForLevel(bool argIsChallengeLevel) {
    ForEachHeader(&Elements::SetThemeForLevel, argIsChallengeLevel);
}

void LumGameScreenHeaderController::UpdateBannerSize(float argHeight) {
    ForEachHeader(&Elements::UpdateBannerSize, argHeight);
}

void LumGameScreenHeaderController::SetMoves(int argMoves, bool argAnimate) {
    ForEachHeader(&Elements::SetMovesText, argMoves, argAnimate);
}

void LumGameScreenHeaderController::StartLowMovesIndicatorAnimation() {
    ForEachHeader(&Elements::SetLowMovesLook, true);
}

void LumGameScreenHeaderController::ResetLowMovesIndicatorAnimation() {
    ForEachHeader(&Elements::SetLowMovesLook, false);
}

Ref<RectTransform> LumGameScreenHeaderController::GetMoveCountRectTransform() const {
    // This belongs to the layout shown now, so ask again after a layout change instead of keeping
    // it.
    return shownLayout().movesText->rectTransform();
}

void LumGameScreenHeaderController::SetObjectives(const std::vector<LumLevelGoal>& argGoals) {
    // Too many goals are only logged: the full list is still passed on below.
    if (std::ssize(argGoals) > Elements::MAX_OBJECTIVES) {
        KRTLogger::LogError(
            Format("Trying to set level objectives but there are {0}, and the header only supports {1}. "
                   "Extra objectives will not be shown.",
                   argGoals.size(), Elements::MAX_OBJECTIVES));
    }
    ForEachHeader(&Elements::SetObjectives, argGoals);
}

void LumGameScreenHeaderController::ResetObjectiveStats() {
    ForEachHeader(&Elements::ResetObjectiveStats);
}

void LumGameScreenHeaderController::DecrementObjectiveForKey(int argKey) {
    const std::vector<LumLevelGoal>& goals = GetCurrentGoals();
    // A cleared object that is no goal of this level finds no match and changes nothing.
    if (const auto goal = std::ranges::find(goals, argKey, &LumLevelGoal::objectToClearDefinitionKey);
        goal != goals.end()) {
        DecrementObjective(*goal);
    }
}

void LumGameScreenHeaderController::DecrementObjective(const LumLevelGoal& argGoal) {
    ForEachHeader(&Elements::DecrementObjective, argGoal);
}

void LumGameScreenHeaderController::SyncObjectiveProgress(const std::vector<LumLevelGoal>& argGoals) {
    ForEachHeader(&Elements::SyncObjectiveProgress, argGoals);
}

Ref<LumGameScreenHeaderObjectiveTracker> LumGameScreenHeaderController::GetObjectiveTrackerForKey(int argKey) const {
    return shownLayout().GetObjectiveTrackerForKey(argKey);
}

std::optional<Vector3> LumGameScreenHeaderController::GetObjectiveTrackerWorldSpaceTargetPosition(int argKey) const {
    const auto tracker = GetObjectiveTrackerForKey(argKey);
    if (!tracker) {
        return std::nullopt;
    }
    // The centre of the rect is used because the pivot may lie elsewhere: an icon 80 wide with its
    // pivot on the left edge has its centre at x = 40.
    const RectTransform& icon = tracker->objectiveImage()->rectTransform();
    return LumScreenController::CanvasWorldPositionToGameScreenWorldSpacePosition(
        icon.TransformPoint(Vector3(icon.rect().center(), 0)));
}

void LumGameScreenHeaderController::SetMeterMaxScore(int argMaxScore) {
    ForEachHeader([=](Elements& argLayout) { argLayout.meterMaxScore = argMaxScore; });
}

void LumGameScreenHeaderController::SyncScoreMeter() {
    // The target moves along with the displayed score. Were it left at 500 while the display jumps
    // to 1200, the next update would still be working towards 500.
    SyncScoreMeterFillTarget();
    ForEachHeader(&Elements::SetDisplayedScore, GetCurrentScore());
    SetScoreMeterNumStars(LumScore::GetStarCountForScore(GetCurrentScore()));
}

void LumGameScreenHeaderController::SyncScoreMeterFillTarget() {
    // The stars are not touched here, so whoever lets the meter fill also calls
    // `SetScoreMeterNumStars`.
    ForEachHeader([score = GetCurrentScore()](Elements& argLayout) { argLayout.currentFillTargetScore = score; });
}

void LumGameScreenHeaderController::SetScoreMeterNumStars(int argCount) {
    ForEachHeader(&Elements::SetScoreMeterNumStars, argCount);
}

void LumGameScreenHeaderController::ResetScoreMeterStarContainers() {
    ForEachHeader([](Elements& argLayout) {
        for (const auto& container : argLayout.starContainers) {
            container->sceneObject().SetActive(true);
        }
    });
}

Ref<RectTransform> LumGameScreenHeaderController::GetStarContainerTransformForIndex(int argIndex) const {
    // Indices start at 0, and `at` throws for one outside the list.
    return shownLayout().starContainers.at(argIndex);
}

Ref<Image> LumGameScreenHeaderController::GetStarImageForIndex(int argIndex) const {
    return shownLayout().starImages.at(argIndex);
}

void LumGameScreenHeaderController::SetGameWonCoinCount(int argCount) {
    // The number is kept beside its formatted text so that `AddGameWonCoinCount` can build on it:
    // 120 and then 5 more shows 125. It lasts until set again, so a new win starts with a set.
    displayedGameWonCoinCount = argCount;
    ForEachHeader([=](Elements& argLayout) { argLayout.coinCountText->setText(LumHudUtil::FormatCount(argCount)); });
}

}  // namespace Lumara
