/*
 * Runs a tutorial lesson as a small state machine: a prompt type, a message index and an optional
 * countdown of board rests. ShowInstructionPrompt sets all three and picks the fresh, resumed or
 * finished path. Correct moves and taps then change the index, and HandleBoardSettled runs the
 * countdown that ends in HideCurrentPrompt. A type of None means that nothing is showing, and the
 * handlers rely on it to ignore late events. Text goes to every layout, while animation and
 * placement go only to the element on display.
 */
#include "screens/prompts/LumInstructionPromptController.h"

#include <algorithm>
#include <cmath>

#include "game/logic/LumGameLogic.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/text/Text.h"
#include "screens/LumScreenController.h"
#include "screens/LumUIAnimationParameters.h"
#include "screens/LumUIManager.h"
#include "screens/hud/LumGameScreenFooterController.h"
#include "screens/hud/LumHudUtil.h"
#include "screens/prompts/LumInstructionPromptDefinitions.h"
#include "screens/world/LumGameplayScreen.h"
#include "ui/tween/Tweens.h"

namespace Lumara {

namespace {

/// Over the HUD and under the popups.
constexpr int HIDING_SIBLING_INDEX = 3;

const LumInstructionPromptDefinitions& lessons() {
    return *LumGameLogic::instance()->instructionPromptDefinitions;
}

void SetLabel(Text& argLabel, const std::string& argText) {
    argLabel.setText(argText);
    argLabel.sceneObject().SetActive(!argText.empty());
}

}  // namespace

REGISTER_COMPONENT(LumInstructionPromptElements);
REGISTER_COMPONENT(LumInstructionPromptController);

void LumInstructionPromptElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("promptContainer", _promptContainer);
    argField("canvasGroup", canvasGroup);
    argField("button", button);
    argField("headerTextLabel", headerTextLabel);
    argField("bodyTextLabel", bodyTextLabel);
    argField("characterImage", characterImage);
    argField("animator", animator);
    argField("showAnimation", showAnimation);
}

void LumInstructionPromptElements::SetOnPromptPressedCallback(const Action& argOnPressed) {
    button->onClick += argOnPressed;
}

void LumInstructionPromptElements::SetMessage(InstructionPromptType argType, int argIndex) {
    SetLabel(*headerTextLabel, lessons().GetInstructionPromptHeaderText(argType, argIndex));
    SetLabel(*bodyTextLabel, lessons().GetInstructionPromptBodyText(argType, argIndex));
    characterImage->setSprite(lessons().GetInstructionPromptExpressionSprite(argType, argIndex));
}

void LumInstructionPromptElements::PlayShowAnimation(Action argOnComplete) {
    Play(KRTEngineAnimationTweener::Create(animator, showAnimation, {.onComplete = std::move(argOnComplete)}));
}

// The running tweener is cancelled first, or it could go on to overwrite the pose. Sampling the
// clip at its full length gives its last frame without playing it.
void LumInstructionPromptElements::ShowImmediately() {
    CancelCurrentTweener();
    showAnimation->Sample(animator->sceneObject(), showAnimation->length());
}

void LumInstructionPromptElements::PlayHideAnimation(Action argOnComplete) {
    const auto tuning = LumUIAnimationParameters::instance();
    // A show animation or a swap may be cut short here, so the prompt is posed in full before it
    // fades from 1 to 0.
    ShowImmediately();
    Play(KRTCanvasGroupAlphaTweener::Create(
        1, 0, canvasGroup,
        {tuning->instructionPromptDismissDuration, tuning->instructionPromptDismissDelay, TweenEasing::Linear,
         std::move(argOnComplete)}));
}

// The caller has already written the new message to every layout, so the old one is put back here
// to be seen fading out. With both times at 0.2, the old text fades until 0.2 seconds, the text
// changes as the second fade begins, and the new one is fully in at 0.4.
void LumInstructionPromptElements::PlaySwapMessageAnimation(InstructionPromptType argType, int argStartIndex,
                                                            int argEndIndex) {
    ShowImmediately();
    SetMessage(argType, argStartIndex);

    const float fadeAway = controller->messageSwapFadeInTime();
    // The delay equals the length of the first fade, which keeps the two fades on the same canvas
    // group from overlapping.
    const auto fadeBack =
        KRTCanvasGroupAlphaTweener::Create(0, 1, canvasGroup, {controller->messageSwapFadeOutTime(), fadeAway});
    fadeBack->onTweenBegan += Bind(this, [=, this] { SetMessage(argType, argEndIndex); });

    const auto sequence = KRTTweenSequencer::Create();
    sequence->AddTweeners({KRTCanvasGroupAlphaTweener::Create(1, 0, canvasGroup, {fadeAway}), fadeBack});
    Play(KRTSequenceTweener::Create(sequence));
}

// Every animation of the prompt starts here, so at most one is held at a time and IsAnimating has
// a single tweener to ask.
void LumInstructionPromptElements::Play(KRTTweenerPtr argTweener) {
    CancelCurrentTweener();
    currentTweener = std::move(argTweener);
    currentTweener->Start();
}

void LumInstructionPromptElements::CancelCurrentTweener() {
    LumHudUtil::CancelTween(currentTweener);
}

void LumInstructionPromptController::Fields(FieldVisitor& argField) {
    KRTMultiLayoutUI::Fields(argField);
    argField("messageSwapFadeInTime", _messageSwapFadeInTime);
    argField("messageSwapFadeOutTime", _messageSwapFadeOutTime);
}

void LumInstructionPromptController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    KRTMultiLayoutUI::Init(argCurrentLayout, argSupportedLayouts);
    ForEachLayout([this](LumInstructionPromptElements& argLayout) {
        argLayout.Init(this);
        argLayout.SetOnPromptPressedCallback(Bind(this, &LumInstructionPromptController::HandleOnPromptPressed));
    });
    // On a level with an obstacle lesson the object stays inactive until ShowPromptForNewGame
    // turns it on.
    if (LumInstructionPromptDefinitions::IsInstructionPromptForObstacle(
            LumGameLogic::instance()->currentLevelState()->instructionPromptType)) {
        sceneObject().SetActive(false);
    }
}

void LumInstructionPromptController::HandleLayoutChanged(const KRTLayout& argCurrentLayout) {
    KRTMultiLayoutUI::HandleLayoutChanged(argCurrentLayout);
    // Only the element on display is placed, so this has to follow the base class's handling of
    // the change and be repeated for each new layout.
    PositionPrompt();
}

// Fits the panel between the top of the covered board rows and the top of the footer, both as y
// values from mid-canvas. With a canvas 1000 high, a bottom safe area of 20 and a footer of 100,
// the footer's top is at -380. If the covered rows end at -80, the height is 300 and the panel's
// centre goes to -80 - 150 = -230.
void LumInstructionPromptController::PositionPrompt() {
    const auto ui = LumUIManager::gameInstance();
    const auto screens = LumScreenController::instance();
    const Rect board = screens->gameBoardRect();
    // The board lies in world space, where one row is one unit, so its edge is converted through
    // the gameplay camera.
    const float top = ui->WorldToUISpace({board.xMin(), board.yMin() + BOARD_ROWS_COVERED, 0},
                                         screens->gameplayScreen()->screenCamera())
                          .y;
    const float footerTop = KRTUIManager::safeAreaBottomOffset() + screens->layoutValues()->minGameplayFooterHeight -
                            ui->GetCanvasSize().y / 2;
    const float height = std::abs(top - footerTop);

    const auto panel = currentlyDisplayedElement()->promptContainer();
    panel->setAnchoredPosition({0, top - height / 2});
    panel->setSizeDelta({ui->gameAreaContainer()->rect().width, height});
}

void LumInstructionPromptController::ShowInstructionPrompt(InstructionPromptType argType) {
    // The type must be set before the check below, since HasCorrectFTUEMoveBeenMade asks about the
    // current type.
    SetupForInstructionType(argType);
    // The banner may have moved the board since the last lesson.
    PositionPrompt();
    if (!HasCorrectFTUEMoveBeenMade()) {
        ShowPromptForNewGame();
    } else if (LumInstructionPromptDefinitions::IsInstructionPromptForObstacle(argType)) {
        // The setup above has made the type current, so the hide goes through and puts it back to
        // None.
        HideCurrentPrompt();
    } else {
        // A resumed lesson opens on its second message, or on the only one it has: three messages
        // give index 1, and one gives index 0.
        SetPromptMessageIndex(std::min(lessons().GetMessageCountForPromptType(argType) - 1, 1));
        ShowPromptForResumedGame();
        CountMovesFromLastMessage(false);
    }
}

void LumInstructionPromptController::SetupForInstructionType(InstructionPromptType argType) {
    currentInstructionPromptType = argType;
    // The same controller serves one lesson after another, so a countdown left from the last one
    // must not carry over.
    movesLeftAfterLesson.reset();
    SetPromptMessageIndex(0);
}

void LumInstructionPromptController::SetPromptMessageIndex(int argIndex) {
    currentInstructionPromptMessageIndex = argIndex;
    ForEachLayout(&LumInstructionPromptElements::SetMessage, currentInstructionPromptType, argIndex);
}

void LumInstructionPromptController::ShowPromptForNewGame() {
    transform().SetParent(KRTUIManager::instance()->GetUiRoot(), false);
    transform().SetAsFirstSibling();
    sceneObject().SetActive(true);
    // The prompt stays under the UI root while it animates in, and moves to the background canvas
    // only on completion. The footer's booster pulse waits for that moment too.
    currentlyDisplayedElement()->PlayShowAnimation(Bind(this, &LumInstructionPromptController::SettleBehindBoard));
}

void LumInstructionPromptController::ShowPromptForResumedGame() {
    sceneObject().SetActive(true);
    currentlyDisplayedElement()->ShowImmediately();
    SettleBehindBoard();
}

void LumInstructionPromptController::SettleBehindBoard() {
    const auto ui = LumUIManager::gameInstance();
    transform().SetParent(ui->backgroundCanvas()->transform(), false);
    ui->gameScreenFooter()->HandleBoosterFTUEPulseEffect(currentInstructionPromptType);
}

void LumInstructionPromptController::HideCurrentPrompt() {
    if (!IsShowingPrompt()) {
        return;
    }
    // Cleared before the fade starts, so that taps, moves and board rests during it are ignored
    // and a second call returns early. The object itself is switched off only when the fade ends.
    currentInstructionPromptType = InstructionPromptType::None;
    transform().SetParent(KRTUIManager::instance()->GetUiRoot(), false);
    transform().SetSiblingIndex(HIDING_SIBLING_INDEX);
    currentlyDisplayedElement()->PlayHideAnimation(Bind(this, [this] { sceneObject().SetActive(false); }));
}

void LumInstructionPromptController::HandleCorrectMoveMade() {
    if (LumInstructionPromptDefinitions::IsInstructionPromptForObstacle(currentInstructionPromptType)) {
        HideCurrentPrompt();
    } else if (IsShowingPrompt()) {
        // Past the last message the swap does nothing and the index stays, but the countdown below
        // can still start. A lesson with a single message depends on this.
        SwapToInstructionPromptMessageIndex(currentInstructionPromptMessageIndex + 1);
        CountMovesFromLastMessage(true);
    }
}

// Starts the countdown once, when the last message is up; later correct moves find it set and
// leave it alone. A move still under way adds one, because its own board rest is yet to come: the
// count starts at 3, that rest makes it 2, and two more moves bring it to 0. A resumed lesson
// starts at 2.
void LumInstructionPromptController::CountMovesFromLastMessage(bool argIsMoveUnderWay) {
    const int last = lessons().GetMessageCountForPromptType(currentInstructionPromptType) - 1;
    if (!movesLeftAfterLesson && currentInstructionPromptMessageIndex >= last) {
        movesLeftAfterLesson = MOVES_AFTER_LESSON + (argIsMoveUnderWay ? 1 : 0);
    }
}

void LumInstructionPromptController::HandleBoardSettled() {
    if (IsShowingPrompt() && movesLeftAfterLesson && --*movesLeftAfterLesson <= 0) {
        HideCurrentPrompt();
    }
}

void LumInstructionPromptController::SwapToInstructionPromptMessageIndex(int argIndex) {
    if (lessons().HasInstructionPromptMessageForIndex(currentInstructionPromptType, argIndex)) {
        // Read before SetPromptMessageIndex overwrites it, since the animation needs the old index
        // to fade out the old text.
        const int previous = currentInstructionPromptMessageIndex;
        SetPromptMessageIndex(argIndex);
        currentlyDisplayedElement()->PlaySwapMessageAnimation(currentInstructionPromptType, previous, argIndex);
    }
}

void LumInstructionPromptController::HandleOnPromptPressed() {
    // Taps count only after the lesson's move has been made, so the player can't page ahead of it,
    // and not during an animation.
    if (!IsShowingPrompt() || !HasCorrectFTUEMoveBeenMade() || currentlyDisplayedElement()->IsAnimating()) {
        return;
    }
    // A lone message has nothing to swap to, and the check also keeps a count of 0 out of the
    // modulo. With two messages, a tap on index 1 goes back to 0. Going round leaves the countdown
    // as it is.
    if (const int count = lessons().GetMessageCountForPromptType(currentInstructionPromptType); count > 1) {
        SwapToInstructionPromptMessageIndex((currentInstructionPromptMessageIndex + 1) % count);
    }
}

bool LumInstructionPromptController::HasCorrectFTUEMoveBeenMade() const {
    return LumGameLogic::instance()->HasCorrectFTUEMoveBeenMade(currentInstructionPromptType);
}

}  // namespace Lumara
