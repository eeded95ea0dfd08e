/*
 * Shows the outcome of a won level, plays its stars and leads on to the next level or a replay.
 * Init fills the layouts and stores the star count; ViewWasShown then starts the animation on the
 * displayed layout. It ends by itself or is cut short by a layout change, which brings all layouts
 * to the final picture a frame later, and both ways lead to OnResultsAnimationComplete. Next, exit
 * and back share HandleNextButtonClicked, and a press on any button must first get through
 * AcceptPress.
 */
#include "screens/popups/LumResultsScreenController.h"

#include "board/audio/LumAudioHooks.h"
#include "core/timers/KRTTimer.h"
#include "game/logic/LumGameLogic.h"
#include "screens/LumScreenController.h"
#include "screens/LumUIManager.h"
#include "screens/hud/LumHudUtil.h"
#include "screens/world/LumScreenTransitionAnimationParameters.h"
#include "ui/media/KRTVibrationManager.h"
#include "ui/text/LocString.h"
#include "ui/tween/Tweens.h"

namespace Lumara {

using namespace LumPopupUtil;

REGISTER_COMPONENT(LumResultsScreenElements);
REGISTER_COMPONENT(LumResultsScreenController);

namespace {

constexpr float EARLIER_STAR_FADE_DURATION = 0.2f;

int GetBestStarCount() {
    const LumGameLogic& logic = *LumGameLogic::instance();
    return logic.GetBestStarCountForLevelIndex(logic.currentLevelIndex());
}

void PlayStarLanding() {
    LumAudioHooks::instance().endLevelStarAppearOnTallyWin.Play();
    KRTVibrationManager::instance()->Vibrate();
}

}  // namespace

void LumResultsScreenElements::Fields(FieldVisitor& argField) {
    LumChallengePopupElements::Fields(argField);
    argField("headerText", headerText);
    argField("bodyText", bodyText);
    argField("containerStarImages", _containerStarImages);
    argField("filledStarImages", _filledStarImages);
    argField("scoreText", scoreText);
    // The only one of these fields that a layout may leave out.
    argField("exitButton", exitButton, Optional);
    argField("replayButton", replayButton);
    argField("nextButton", nextButton);
    argField("animationComponent", animationComponent);
    argField("starResultAnimationClips", starResultAnimationClips);
    argField("alreadyEarnedStarColor", _alreadyEarnedStarColor);
    argField("raysEffect", raysEffect);
    argField("glowEffect", glowEffect);
    argField("sparksEffect", sparksEffect);
}

void LumResultsScreenElements::SetHeaderText(const std::string& argText) {
    headerText->setText(argText);
}

void LumResultsScreenElements::SetBodyText(const std::string& argText) {
    bodyText->setText(argText);
}

void LumResultsScreenElements::SetScoreText(int argScore) {
    scoreText->setText(LumHudUtil::FormatCount(argScore));
}

void LumResultsScreenElements::SetNextButtonText(const std::string& argText) {
    SetButtonLabel(nextButton, argText);
}

void LumResultsScreenElements::SetReplayButtonText(const std::string& argText) {
    SetButtonLabel(replayButton, argText);
}

void LumResultsScreenElements::SetOnExitButtonClicked(const Action& argAction) {
    AddClickListener(exitButton, argAction);
}

void LumResultsScreenElements::SetOnReplayButtonClicked(const Action& argAction) {
    AddClickListener(replayButton, argAction);
}

void LumResultsScreenElements::SetOnNextButtonClicked(const Action& argAction) {
    AddClickListener(nextButton, argAction);
}

void LumResultsScreenElements::PlayResultsStarAnimation(int argNumStars, Action argOnComplete) {
    ShowCelebration(argNumStars);
    ShowUnearnedStars(argNumStars);
    // There is no clip for zero stars and the index below would be -1, so the completion is called
    // at once, before this method returns.
    if (argNumStars == 0) {
        argOnComplete();
        return;
    }
    const auto sequence = KRTTweenSequencer::Create();
    // The clips are ordered by star count from one: one star plays clip 0, three stars clip 2. A
    // count without a clip makes at() throw.
    const KRTTweenerPtr clip =
        KRTEngineAnimationTweener::GetPooledTween(animationComponent, starResultAnimationClips.at(argNumStars - 1));
    sequence->AddTweener(clip);
    const LumAudioHooks& sounds = LumAudioHooks::instance();
    for (int star = 0; star < argNumStars; ++star) {
        // Sound and vibration are timed apart from the clip and must be tuned to match it. With a
        // first delay of 0.5 and a step of 0.3, three stars land at 0.5, 0.8 and 1.1.
        const float delay = sounds.tallyWinStarDelayForFirstSound + star * sounds.tallyWinStarDelayBetweenSounds;
        sequence->AddTweener(KRTGenericTweener::CreateDelay(delay, &PlayStarLanding));
    }
    // Stars from an earlier, better result come after the clip: with 1 earned now and a best of 3,
    // slots 1 and 2 fade in. Without a better result the loop does nothing.
    for (int slot = argNumStars; slot < GetBestStarCount(); ++slot) {
        sequence->AddTweener(GetEarlierStarFadeIn(slot, clip->duration()));
    }
    // An empty step that holds the completion back for a while after the clip's end.
    sequence->AddTweener(KRTGenericTweener::CreateDelay(clip->duration() + RESULT_ANIMATION_END_DELAY));

    // Wrapped into one tweener, so that a cancel can remove clip, sounds and fades together.
    starResultAnimationTweener = KRTSequenceTweener::Create(sequence);
    starResultAnimationTweener->onTweenCompleted += argOnComplete;
    starResultAnimationTweener->setBlockFrameRateLimiter(true);
    starResultAnimationTweener->Start();
}

void LumResultsScreenElements::CancelResultsStarAnimation() {
    // The member is emptied before the removal, so a second cancel finds nothing. Layouts that
    // never played are skipped in the same way.
    if (const KRTTweenerPtr running = std::exchange(starResultAnimationTweener, nullptr)) {
        running->Remove(true, false);
    }
}

// Gives the final picture without playing anything, so it also suits a layout that has shown no
// animation yet.
void LumResultsScreenElements::SyncResultsStars(int argNumStars) {
    ShowCelebration(argNumStars);
    ShowUnearnedStars(argNumStars);
    if (argNumStars > 0) {
        // The clip moves more than the stars, and its last frame puts all of it to rest.
        const KRTTweenerPtr clip =
            KRTEngineAnimationTweener::GetPooledTween(animationComponent, starResultAnimationClips.at(argNumStars - 1));
        clip->SampleTween(1, true);
    }
}

void LumResultsScreenElements::ShowCelebration(int argNumStars) {
    raysEffect->SetActive(argNumStars > 0);
    glowEffect->SetActive(argNumStars > 0);
    // Sparks are kept for a full result, as with 3 stars out of 3 images; rays and glow need only
    // one star.
    sparksEffect->SetActive(argNumStars == std::ssize(_filledStarImages));
}

void LumResultsScreenElements::ShowUnearnedStars(int argNumStars) {
    // Starts behind the earned stars, which are left to the clip. With 1 earned, a best of 2 and 3
    // images, slot 1 shows in the earlier-star colour and slot 2 is switched off.
    for (int slot = argNumStars; slot < std::ssize(_filledStarImages); ++slot) {
        Image& star = *_filledStarImages[slot];
        star.setEnabled(slot < GetBestStarCount());
        star.setColor(_alreadyEarnedStarColor);
        star.transform().setLocalScale(Vector3(1));
    }
}

KRTTweenerPtr LumResultsScreenElements::GetEarlierStarFadeIn(int argSlot, float argDelay) {
    Color clear = _alreadyEarnedStarColor;
    clear.a = 0;
    const Ref<Image>& star = _filledStarImages.at(argSlot);
    // ShowUnearnedStars has just given the star its full colour and the tween waits for its delay,
    // so without this line the star would be visible during the whole clip.
    star->setColor(clear);
    return KRTUIGraphicColorTweener::GetPooledTween(clear, _alreadyEarnedStarColor, star,
                                                    {EARLIER_STAR_FADE_DURATION, argDelay});
}

void LumResultsScreenController::Fields(FieldVisitor& argField) {
    LumEndOfLevelPopup::Fields(argField);
    argField("canvasGroup", canvasGroup);
}

void LumResultsScreenController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    LumEndOfLevelPopup::Init(argCurrentLayout, argSupportedLayouts);
    const LumScore& score = LumGameLogic::instance()->score();
    ForEachLayout([&](LumResultsScreenElements& argLayout) {
        argLayout.SetHeaderText(GetCurrentLevelTitle());
        argLayout.SetBodyText(LocStringExtentions::Get(LocKey::WELL_DONE));
        argLayout.SetScoreText(score.currentTotalScore());
        argLayout.SetReplayButtonText(LocStringExtentions::Get(LocKey::WBN_REPLAY));
        argLayout.SetNextButtonText(LocStringExtentions::Get(LocKey::WBN_NEXT));
        // Exit does the same as next and differs only in the name that is logged.
        argLayout.SetOnExitButtonClicked(Bind(this, [this] { HandleNextButtonClicked("Close"); }));
        argLayout.SetOnReplayButtonClicked(Bind(this, &LumResultsScreenController::HandleReplayButtonClicked));
        argLayout.SetOnNextButtonClicked(Bind(this, [this] { HandleNextButtonClicked("Next"); }));
    });
    // Stored once, so that the animation and a later sync after a layout change show the same
    // number.
    numStarsEarned = score.GetCurrentStarCount();
}

void LumResultsScreenController::HandleLayoutChanged(const KRTLayout& argCurrentLayout) {
    LumEndOfLevelPopup::HandleLayoutChanged(argCurrentLayout);
    // The clip was playing on the layout that is now being left, so it is cut short and not
    // carried over.
    CancelResultsStarAnimation();
}

void LumResultsScreenController::ViewWillBeShown() {
    LumEndOfLevelPopup::ViewWillBeShown();
    LumAudioHooks::instance().PlayLevelOverWin(LumGameLogic::instance()->IsCurrentLevelChallengeLevel());
}

void LumResultsScreenController::ViewWasShown() {
    LumEndOfLevelPopup::ViewWasShown();
    // Waits until the popup is fully up, so that no star lands during its entrance.
    PlayResultsStarAnimation();
}

bool LumResultsScreenController::HandleBackButtonPressed() {
    if (!IsInputAllowed()) {
        // A press that comes too early does nothing and is told apart by the false result.
        return false;
    }
    HandleNextButtonClicked("Close");
    return true;
}

void LumResultsScreenController::PlayResultsStarAnimation() {
    // Must be set before the call: with zero stars the completion runs inside it and clears the
    // flag, and setting it afterwards would leave it true for good.
    isAnimatingResults = true;
    currentlyDisplayedElement()->PlayResultsStarAnimation(
        numStarsEarned, Bind(this, &LumResultsScreenController::OnResultsAnimationComplete));
}

void LumResultsScreenController::CancelResultsStarAnimation() {
    // Without this check a layout change after the end would report the results screen as shown
    // once more.
    if (!isAnimatingResults) {
        return;
    }
    ForEachLayout(&LumResultsScreenElements::CancelResultsStarAnimation);
    const Action syncStars =
        Bind(this, [this] { ForEachLayout(&LumResultsScreenElements::SyncResultsStars, numStarsEarned); });
    // The stars are put in place one frame later, whereas the end of the animation is reported
    // right away below.
    KRTFrameTimer::StartNew(1, syncStars.Weak());
    OnResultsAnimationComplete();
}

void LumResultsScreenController::OnResultsAnimationComplete() {
    LumGameLogic::instance()->OnResultsScreenShown();
    isAnimatingResults = false;
    hasShownResults = true;
}

// The common gate for the buttons: a refused press is neither logged nor heard, and the caller
// must then do nothing.
bool LumResultsScreenController::AcceptPress(const std::string& argButtonNameForAnalytics) {
    if (!IsInputAllowed()) {
        return false;
    }
    LogPopupClicked(POPUP_NAME_FOR_ANALYTICS, argButtonNameForAnalytics);
    LumAudioHooks::instance().windowOutSound.Play();
    LumAudioHooks::instance().defaultButtonTapSound.Play();
    return true;
}

void LumResultsScreenController::HandleReplayButtonClicked() {
    if (AcceptPress("Replay")) {
        // The level popup is requested before this one goes; true is passed along with the level
        // that was just won.
        LumUIManager::gameInstance()->ShowLevelSelectPopup(LumGameLogic::instance()->currentLevelIndex(), true);
        DismissSelf();
    }
}

void LumResultsScreenController::HandleNextButtonClicked(const std::string& argButtonNameForAnalytics) {
    if (!AcceptPress(argButtonNameForAnalytics)) {
        return;
    }
    LumScreenController& screens = *LumGameLogic::screenController();
    screens.PerformGameWonTransition();
    const auto& timing = *screens.transitionAnimationParams();
    // The fade borrows its duration and easing from the screen transition started above, so the
    // popup disappears in step with it.
    DismissSelf(KRTCanvasGroupAlphaTweener::GetPooledTween(
        1, 0, canvasGroup, {timing.headerSlideOutDuration, 0, timing.toGameScreenCrossFadeTweenType}));
}

}  // namespace Lumara
