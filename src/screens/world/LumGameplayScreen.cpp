/*
 * Runs the board together with a header and footer that are found in the scene, and passes layout,
 * theme, visibility and updates on to them. It also shakes the camera: one tween at a time drives
 * it, while the magnitude and elapsed time kept here decide whether a new shake replaces the
 * running one or prolongs it. Booster presses from the footer come back here, are checked against
 * the state of the game, and then arm a booster or offer a refill.
 */
#include "screens/world/LumGameplayScreen.h"

#include "board/audio/LumAudioHooks.h"
#include "board/view/LumBoardView.h"
#include "game/logic/LumGameLogic.h"
#include "platform/base/Random.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/scene/FrameTime.h"
#include "platform/scene/Scene.h"
#include "screens/LumScreenController.h"
#include "screens/LumUIManager.h"
#include "screens/hud/LumGameScreenFooterController.h"
#include "screens/hud/LumGameScreenHeaderController.h"
#include "screens/world/LumScreenBackground.h"
#include "ui/tween/KRTValueTweeners.h"

namespace Lumara {

REGISTER_COMPONENT(LumGameplayScreen);

Ref<LumGameplayScreen> LumGameplayScreen::instance() {
    const auto controller = LumScreenController::instance();
    return controller ? controller->gameplayScreen() : nullptr;
}

void LumGameplayScreen::Fields(FieldVisitor& argField) {
    LumScreenBase::Fields(argField);
    argField("lumBoardView", _lumBoardView);
    argField("defaultThemeData", defaultThemeData, Required);
    argField("challengeThemeData", challengeThemeData, Required);
}

void LumGameplayScreen::OnCreate() {
    _headerController = Scene::FindComponent<LumGameScreenHeaderController>(true);
    _footerController = Scene::FindComponent<LumGameScreenFooterController>(true);
}

void LumGameplayScreen::Init(Ref<LumScreenController> argScreenController) {
    LumScreenBase::Init(std::move(argScreenController));
    _lumBoardView->Init();
}

void LumGameplayScreen::DoFirstUpdate() {
    _lumBoardView->DoFirstUpdate();
    _headerController->DoFirstUpdate();
    _footerController->DoFirstUpdate();
}

void LumGameplayScreen::DoUpdate(KRTTimeVals argTimeVals) {
    _lumBoardView->DoUpdate(argTimeVals);
    _headerController->DoUpdate(argTimeVals);
    _footerController->DoUpdate(argTimeVals);
}

void LumGameplayScreen::SetUpHeaderAndFooter() {
    const KRTLayout& supportedLayouts = KRTUIManager::instance()->supportedLayouts();
    _headerController->Init(KRTUIManager::currentLayout(), supportedLayouts);
    _footerController->Init(KRTUIManager::currentLayout(), supportedLayouts);
    // The presses come back to this screen, which decides whether the game can take a booster just
    // then.
    _footerController->SetOnBoosterButtonsClicked(Bind(this, &LumGameplayScreen::HandleBoosterButtonClicked));
}

void LumGameplayScreen::ToggleScreenImmediately(bool argIsShown) {
    LumScreenBase::ToggleScreenImmediately(argIsShown);
    _lumBoardView->sceneObject().SetActive(argIsShown);
    _headerController->sceneObject().SetActive(argIsShown);
    _footerController->sceneObject().SetActive(argIsShown);
    // Alpha returns to 1 whether the screen is shown or hidden, so a fade left halfway does not
    // carry over to the next showing.
    _headerController->canvasGroup()->setAlpha(1);
    _footerController->canvasGroup()->setAlpha(1);
    background()->SetVisible(argIsShown);
}

void LumGameplayScreen::UpdateLayout(const LumScreenLayoutValues& argLayoutValues) {
    SetCameraOrthographicSize(argLayoutValues.gameplayCameraOrthographicSize);
    ResizeBackground();
}

// The footer takes no presses while a transition plays.
void LumGameplayScreen::OnScreenTransitionStateChanged(bool argIsPlaying) {
    _footerController->SetInteractable(!argIsPlaying);
}

void LumGameplayScreen::ResizeBackground() {
    // There are no values until a layout is known; the background then keeps its size until a
    // later call.
    if (const LumScreenLayoutValues* values = layoutValues()) {
        background()->ResizeWithRect(screenController->gameScreenCameraRect(), values->gameplayCameraOrthographicSize);
    }
}

void LumGameplayScreen::SetCameraAndBackgroundOffset(Vector2 argOffset) {
    // A shake would put the camera back where it found it.
    CancelCurrentScreenShake();
    // Both move by the same amount, so the picture stays put behind the view. Each keeps its own
    // z, which holds their depth order.
    for (Transform* moved : {&screenCamera()->transform(), &background()->transform()}) {
        moved->setPosition({argOffset, moved->position().z});
    }
}

void LumGameplayScreen::SetTheme(bool argIsChallengeLevel) {
    const LumGameScreenThemeData& theme = argIsChallengeLevel ? challengeThemeData : defaultThemeData;
    const LumGameScreenThemeData& other = argIsChallengeLevel ? defaultThemeData : challengeThemeData;
    background()->backgroundSpriteRenderers().front().SetSprite(theme.backgroundSprite);
    // No screen around a level draws the other theme's picture, and a change of screen is when memory peaks: it waits
    // for a level of its theme off the device, and this one's is read before the screen fades in.
    const std::shared_ptr<Texture> page = theme.backgroundSprite ? theme.backgroundSprite->texture : nullptr;
    // Both themes may use one texture. The last test keeps the page that is about to be shown from
    // being let go.
    if (other.backgroundSprite && other.backgroundSprite->texture && other.backgroundSprite->texture != page) {
        GraphicsDevice::LetGoOf(*other.backgroundSprite->texture);
    }
    if (page) {
        GraphicsDevice::DecodeAhead(page);
    }
    _headerController->SetThemeForLevel(argIsChallengeLevel);
    _footerController->SetThemeForLevel(argIsChallengeLevel);
}

void LumGameplayScreen::UpdateBannerSize(float argHeight) {
    _headerController->UpdateBannerSize(argHeight);
    ResizeBackground();
}

void LumGameplayScreen::CancelAllBoardAnimations() {
    _lumBoardView->CancelAllBoardAnimations();
    CancelCurrentScreenShake();
}

// Shaking

void LumGameplayScreen::PerformScreenShake(const LumScreenShakeParameters& argScreenShakeParams) {
    if (argScreenShakeParams.mode == LumScreenShakeMode::None) {
        return;
    }
    // The comparison is with the magnitude as it has decayed by now, not as it began. If a shake
    // of 0.4 has sunk to 0.1, a new one of 0.2 replaces it; at 0.3 it would only have been
    // extended. Until the first step has run the stored magnitude is 0, so any positive one
    // replaces it.
    if (currentScreenShakeTween && currentScreenShakeMagnitude >= argScreenShakeParams.magnitude) {
        ExtendCurrentScreenShake(argScreenShakeParams.duration);
        return;
    }
    CancelCurrentScreenShake();
    currentScreenShakeParameters = argScreenShakeParams;

    // Read only after the old shake is cancelled. The position is the base of each offset and the
    // place to which the camera returns, so an offset left in it would stay for good.
    const Vector3 rest = screenCamera()->transform().localPosition();
    const float startPhase = PI * RandomRange(0, 2);
    // The tween's own value is ignored: it only supplies the calls and the end, while
    // AdvanceScreenShake keeps its own clock.
    const auto step = [this, rest, startPhase](float) {
        screenCamera()->transform().setLocalPosition(rest + Vector3(AdvanceScreenShake(startPhase), 0, 0));
    };
    // The last step may leave the camera off centre, so the end puts it back at rest. The camera
    // is captured and tested because it may be gone by then.
    const auto settle = [this, rest, camera = screenCamera()] {
        if (camera) {
            camera->transform().setLocalPosition(rest);
        }
        ClearScreenShake();
    };
    currentScreenShakeTween = KRTGenericTweener::Create(
        Bind(this, step), {.duration = argScreenShakeParams.duration, .onComplete = Bind(this, settle)});
    currentScreenShakeTween->Start();
}

void LumGameplayScreen::ExtendCurrentScreenShake(float argDuration) {
    // The part of the new duration that outlasts what remains. With 0.3 of 0.5 seconds elapsed,
    // 0.2 remain: a request for 0.4 adds 0.2 and makes the total 0.7, while one for 0.1 gives -0.1
    // and changes nothing.
    const float extra = argDuration - (currentScreenShakeParameters.duration - currentScreenShakeElapsedTime);
    if (extra >= 0) {
        // The stored duration sets the pace of the decay and the tween's sets the end, so both
        // must grow alike. The progress falls back as well, in that example from 0.6 to about
        // 0.43.
        currentScreenShakeParameters.duration += extra;
        currentScreenShakeTween->setDuration(currentScreenShakeTween->duration() + extra);
    }
}

/// Gives the camera's offset for this frame.
float LumGameplayScreen::AdvanceScreenShake(float argStartPhase) {
    const LumScreenShakeParameters& shake = currentScreenShakeParameters;
    currentScreenShakeElapsedTime += FrameTime::current().deltaTime;
    // Progress runs from 0 to 1 over the duration, and the easing turns it into the share of
    // magnitude lost. Halfway through, a linear decay leaves half.
    const float progress = InverseLerp(0, shake.duration, currentScreenShakeElapsedTime);
    currentScreenShakeMagnitude = shake.magnitude * (1 - KRTTweenerBase::EaseValue(shake.decayEasing, progress));
    // A full swing takes 2 / frequency seconds, as the sine's argument grows by PI * frequency
    // each second: a frequency of 20 gives ten swings a second. The square wave keeps only the
    // sign, so the camera jumps between the two extremes.
    const float wave = std::sin(argStartPhase + currentScreenShakeElapsedTime * PI * shake.frequency);
    return currentScreenShakeMagnitude * (shake.mode == LumScreenShakeMode::SquareWaveX ? Sign(wave) : wave);
}

void LumGameplayScreen::CancelCurrentScreenShake() {
    // The local copy keeps the tweener alive during Remove, even if its completion clears the
    // member. Clearing once more afterwards changes nothing.
    if (const KRTTweenerPtr shake = currentScreenShakeTween) {
        shake->Remove(false, true);
    }
    ClearScreenShake();
}

void LumGameplayScreen::ClearScreenShake() {
    currentScreenShakeTween = nullptr;
    currentScreenShakeElapsedTime = currentScreenShakeMagnitude = 0;
}

// Boosters

bool LumGameplayScreen::IsBoosterInputAllowed() {
    const auto game = LumGameLogic::instance();
    // The level state is tested before its moves are read. With no moves left a booster is
    // refused, even if the game still counts as in progress.
    return game->isGameInProgress() && !LumGameLogic::isPerformingPreLevelBoosterAnimation() &&
           !game->isPerformingGameWonCascade() && !game->isShuffling() && game->currentLevelState() &&
           game->currentLevelState()->movesRemainingCount > 0;
}

void LumGameplayScreen::HandleBoosterButtonClicked(LumBoosterType argBoosterType) {
    if (!IsBoosterInputAllowed()) {
        return;
    }
    const auto game = LumGameLogic::instance();
    // Putting a booster away is no request for more of it.
    const bool wasArmed = game->selectedBooster() == argBoosterType;
    if (!game->ToggleBooster(argBoosterType) && !wasArmed && !game->currAnimatingCascade()) {
        LumAudioHooks::instance().buttonShortTapSound.Play();
        LumUIManager::gameInstance()->ShowBoosterRefillPopup(argBoosterType);
    }
    // Reached whether or not the toggle succeeded. The level state was tested for null by
    // IsBoosterInputAllowed.
    _footerController->HandleBoosterFTUEPulseEffect(game->currentLevelState()->instructionPromptType);
}

}  // namespace Lumara
