/*
 * Moves between the gameplay screen and the map, either at once or through a tween sequence held
 * in transitionSequence. The immediate switches set _currentScreen and swap the visible screen;
 * animated transitions use them for their starting and final states. Transitions into and out of a
 * level block map input while they run and start through StartTransitionSequence, which also tells
 * both screens. Cleanup handlers put positions and visibility right, while the caller's callback
 * and the notice that the transition is over hang on completion. The way out is built in parts:
 * SetupSharedTransitionToSagaMapScreenSequence creates the sequence and AddHudSwapToSagaMap adds
 * to it.
 */
#include "board/audio/LumAudioHooks.h"
#include "board/audio/LumMusicManager.h"
#include "board/view/LumBoardView.h"
#include "core/app/KRTAppManager.h"
#include "game/logic/LumGameLogic.h"
#include "platform/canvas/CanvasGroup.h"
#include "screens/LumScreenController.h"
#include "screens/LumUIManager.h"
#include "screens/hud/LumGameScreenFooterController.h"
#include "screens/hud/LumGameScreenHeaderController.h"
#include "screens/hud/LumInventoryHeaderController.h"
#include "screens/map/LumSagaMap.h"
#include "screens/map/LumSagaMapScreenFooter.h"
#include "screens/map/LumSagaMapScreenHeader.h"
#include "screens/world/LumGameplayScreen.h"
#include "screens/world/LumRenderTextureCrossFader.h"
#include "screens/world/LumSagaMapScreen.h"
#include "ui/tween/Tweens.h"

namespace Lumara {

namespace {

constexpr float INTRO_DURATION = 2;
/// Half a second at the full frame rate: the freeing that a screen's change sets off is done by then.
constexpr int FRAMES_BEFORE_HEAP_CLEANUP = 30;

// A unit vector with y pointing up. Multiplied by a size it keeps one axis and clears the other:
// LeftSide times (10, 20) is (-10, 0). A value outside the enum gives no movement.
Vector2 Towards(ScreenTransitionDirection argDirection) {
    switch (argDirection) {
        case ScreenTransitionDirection::LeftSide:
            return {-1, 0};
        case ScreenTransitionDirection::RightSide:
            return {1, 0};
        case ScreenTransitionDirection::Top:
            return {0, 1};
        case ScreenTransitionDirection::Bottom:
            return {0, -1};
    }
    return {0, 0};
}

}  // namespace

// Switching at once

void LumScreenController::ShowGameplayScreenImmediately() {
    _currentScreen = _gameplayScreen;
    _sagaMapScreen->HideImmediately();
    _gameplayScreen->ShowImmediately();
    uiManager()->SetInventoryHeaderShown(false, false);
}

void LumScreenController::ShowSagaMapScreenImmediately() {
    _currentScreen = _sagaMapScreen;
    _gameplayScreen->HideImmediately();
    _sagaMapScreen->ShowImmediately();
    uiManager()->SetInventoryHeaderShown(true, false);
}

// Gameplay becomes the current screen, but with its board, footer and header inactive, so it comes
// up without its content.
void LumScreenController::PrepareGameplayScreenForReturnFromAd() {
    ShowGameplayScreenImmediately();
    SetGameplayContentActive(false);
}

void LumScreenController::PrepareGameplayScreenForReplay() {
    PrepareGameplayScreenForReturnFromAd();
    HideGameplayCoinPanel();
}

void LumScreenController::SetGameplayContentActive(bool argIsActive) {
    _gameplayScreen->lumBoardView()->sceneObject().SetActive(argIsActive);
    _gameplayScreen->footerController()->sceneObject().SetActive(argIsActive);
    _gameplayScreen->headerController()->sceneObject().SetActive(argIsActive);
}

void LumScreenController::SetSagaMapInputBlocked(bool argIsBlocked) {
    _sagaMapScreen->sagaMap()->setIsInputBlocked(argIsBlocked);
}

void LumScreenController::HideGameplayCoinPanel() {
    _gameplayScreen->headerController()->SetCoinPanelVisible(false, false);
}

void LumScreenController::SetGameplayHudAlpha(float argAlpha) {
    _gameplayScreen->footerController()->canvasGroup()->setAlpha(argAlpha);
    _gameplayScreen->headerController()->canvasGroup()->setAlpha(argAlpha);
}

// The inventory header fades together with the map's HUD, so code that takes this alpha down must
// also bring it back to 1, or the header stays invisible.
void LumScreenController::SetSagaMapHudAlpha(float argAlpha) {
    _sagaMapScreen->footerController()->canvasGroup()->setAlpha(argAlpha);
    _sagaMapScreen->headerController()->canvasGroup()->setAlpha(argAlpha);
    uiManager()->inventoryHeaderController()->canvasGroup()->setAlpha(argAlpha);
}

// Any transition

void LumScreenController::OnScreenTransitionStarted() {
    if (isSagaMapScreenCurrent()) {
        uiManager()->HideFTUEPrompts();
    } else {
        HideGameplayCoinPanel();
    }
}

void LumScreenController::OnScreenTransitionStateChanged(bool argIsPlaying) {
    _gameplayScreen->OnScreenTransitionStateChanged(argIsPlaying);
    _sagaMapScreen->OnScreenTransitionStateChanged(argIsPlaying);
    if (!argIsPlaying) {
        // What the screen left behind was freed as it went: once the next one has settled, the heap gives its pages
        // back rather than keeping them resident until something reuses them.
        KRTAppManager::instance()->ScheduleMemoryCleanup(FRAMES_BEFORE_HEAP_CLEANUP);
    }
}

// The matching call with false comes from the completion handlers of the transitions into and out
// of a level.
void LumScreenController::StartTransitionSequence() {
    transitionSequence->StartSequence();
    OnScreenTransitionStateChanged(true);
}

// Does nothing when no transition is running. The value that exchange returns still refers to the
// sequence, so it can be cancelled although the member is already null.
void LumScreenController::CancelCurrentTransitionAnimation() {
    if (isAnimatingScreenTransition()) {
        // Forgotten first, since its handlers may start the next one.
        std::exchange(transitionSequence, nullptr)->CancelSequence();
    }
}

// The intro is no more than a delay, yet it is kept in transitionSequence like the real
// transitions, where CancelCurrentTransitionAnimation looks for something to stop.
void LumScreenController::PerformIntroTransitionAnimation(Action argOnComplete) {
    uiManager()->HideCrossPromoTray();
    transitionSequence = KRTTweenSequencer::Create();
    transitionSequence->AddTweener(KRTGenericTweener::CreateDelay(INTRO_DURATION, std::move(argOnComplete)));
    // Started directly rather than through StartTransitionSequence, so the two screens are not
    // told of a transition.
    transitionSequence->StartSequence();
}

// Into a level

void LumScreenController::OnNewGameDealt(Action argOnDealComplete) {
    // TransitionToGameplayScreen returns without calling its callback when gameplay is already
    // current, so a deal made on that screen has to take the other route.
    if (isGameplayScreenCurrent()) {
        PerformStartGameFromGameplayScreenTransition(std::move(argOnDealComplete));
    } else {
        TransitionToGameplayScreen(true, std::move(argOnDealComplete));
    }
}

void LumScreenController::TransitionToGameplayScreen(bool argAnimate, Action argOnTransitionComplete) {
    if (isGameplayScreenCurrent()) {
        return;
    }
    // Set before OnScreenTransitionStarted, which checks the current screen to learn where the
    // transition is going. Here that makes it hide the coin panel rather than the map's prompts.
    _currentScreen = _gameplayScreen;
    OnScreenTransitionStarted();
    // Shared by the animated and the immediate route, so both end alike. There may be no music
    // manager, in which case the level starts without this music.
    const Action onShown = [argOnTransitionComplete] {
        uiManager()->TryToShowBannerAd();
        if (const auto music = LumMusicManager::gameInstance()) {
            music->PlayGameplayBackgroundMusic();
        }
        argOnTransitionComplete();
    };
    if (argAnimate) {
        PerformTransitionToGameplayScreen(onShown);
    } else {
        ShowGameplayScreenImmediately();
        onShown();
    }
}

void LumScreenController::PerformTransitionToGameplayScreen(Action argOnTransitionComplete) {
    if (isAnimatingScreenTransition()) {
        return;
    }
    SetSagaMapInputBlocked(true);
    // This makes the map the current screen again for the length of the fade.
    // ShowGameplayScreenImmediately in the cleanup below hands that over to gameplay.
    ShowSagaMapScreenImmediately();
    // Has to follow the line above, which hides gameplay: both screens must be visible for their
    // cameras to cross-fade.
    _gameplayScreen->ShowImmediately();
    uiManager()->TryToShowBannerAd();
    uiManager()->HideCrossPromoTray();
    // The gameplay HUD starts invisible, or it would stand at full strength until swapHuds takes
    // its first step.
    SetGameplayHudAlpha(0);
    uiManager()->ShowInventoryHeaderAboveDimmer();

    const float duration = timing().toGameScreenCrossFadeDuration;
    const TweenEasing easing = timing().toGameScreenCrossFadeTweenType;
    // The two HUDs mirror each other: at a factor of 0.25 gameplay has an alpha of 0.25 and the
    // map 0.75.
    const auto swapHuds = [this](float argFactor) {
        SetGameplayHudAlpha(argFactor);
        SetSagaMapHudAlpha(1 - argFactor);
    };
    transitionSequence = KRTTweenSequencer::Create();
    // The slide sequence gets the fade's duration as its start delay, so HUD and board begin to
    // move only after the fade. With a fade of 0.5, their own delays start counting at 0.5.
    transitionSequence->AddTweeners({
        cameraCrossFader->GetCameraCrossFadeTweener(_gameplayScreen->sceneCameras(), _sagaMapScreen->sceneCameras(),
                                                    duration, 0, easing),
        KRTGenericTweener::Create(Bind(this, swapHuds), {duration, 0, easing}),
        GetGameplayUISlideToTransitionSequence(duration),
    });
    // The map's HUD goes back to full alpha even though the map is now hidden, so that it is not
    // transparent the next time it is shown.
    transitionSequence->onSequenceCleanup += Bind(this, [this](bool, bool) {
        ShowGameplayScreenImmediately();
        uiManager()->inventoryHeaderController()->RestoreOriginalHierarchyPosition();
        SetSagaMapInputBlocked(false);
        SetSagaMapHudAlpha(1);
    });
    transitionSequence->onSequenceCompleted += Bind(this, [this, argOnTransitionComplete](bool, bool) {
        argOnTransitionComplete();
        OnScreenTransitionStateChanged(false);
    });
    StartTransitionSequence();
    LumAudioHooks::instance().PlayLevelStartTransitionSound(gameLogic()->IsCurrentLevelChallengeLevel());
}

// Gameplay is already on screen here, so there is no cross-fade, only the slide of HUD and board.
// Like PerformTransitionToGameplayScreen, it returns without calling the callback if a transition
// is already running.
void LumScreenController::PerformStartGameFromGameplayScreenTransition(Action argOnTransitionComplete) {
    if (isAnimatingScreenTransition()) {
        return;
    }
    SetSagaMapInputBlocked(true);
    ShowGameplayScreenImmediately();

    transitionSequence = KRTTweenSequencer::Create();
    transitionSequence->AddTweener(GetGameplayUISlideToTransitionSequence(timing().replayGameHUDSlideStartDelay));
    transitionSequence->onSequenceCompleted += Bind(this, [this, argOnTransitionComplete](bool, bool) {
        SetSagaMapInputBlocked(false);
        // The first level with a banner may be entered this way, from behind an interstitial.
        uiManager()->TryToShowBannerAd();
        if (const auto music = LumMusicManager::gameInstance()) {
            music->PlayGameplayBackgroundMusic();
        }
        argOnTransitionComplete();
        OnScreenTransitionStateChanged(false);
    });
    StartTransitionSequence();
}

// Building this already moves things: HUD and board camera jump to their starting places at once,
// not when the sequence starts. Build it only when it is about to run. In tablet landscape the HUD
// does not slide, only the board.
KRTTweenerPtr LumScreenController::GetGameplayUISlideToTransitionSequence(float argStartDelay) {
    const auto sequence = KRTTweenSequencer::Create();
    if (!isTabletLandscapeMode()) {
        AddHudSlideIn(*sequence);
    }
    AddBoardSlideIn(*sequence);
    return KRTSequenceTweener::Create(sequence, argStartDelay);
}

void LumScreenController::AddHudSlideIn(KRTTweenSequencer& argSequence) {
    // Anchored positions, unlike those in the world, still hold when a resize cuts the slide short.
    const auto slideFrom = [](Ref<RectTransform> argPanel, float argOffset) {
        // The resting place is read once, as the closure is made, so the panel must be standing
        // there at that time. With an offset of 300, a factor of 0.25 leaves the panel 225 away
        // from it and a factor of 1 puts it exactly there.
        return [argPanel, argOffset, rest = argPanel->anchoredPosition()](float argFactor) {
            argPanel->setAnchoredPosition(rest + Vector2(0, argOffset * (1 - argFactor)));
        };
    };
    // The footer's offset is negative and adds the safe area to its height: with 200 and 34 it
    // starts 234 below its resting place.
    const auto slide = [header = slideFrom(_gameplayScreen->headerController()->rectTransform(),
                                           layoutValues()->gameplayHeaderOffscreenOffset),
                        footer = slideFrom(_gameplayScreen->footerController()->rectTransform(),
                                           -layoutValues()->minGameplayFooterHeight -
                                               KRTUIManager::safeAreaBottomOffset())](float argFactor) {
        header(argFactor);
        footer(argFactor);
    };
    // Moved out right away, because the tweener first waits for its delay and the panels would
    // stand in place until then.
    slide(0);

    const float duration = timing().toGameScreenHUDSlideDuration;
    const auto tweener = KRTGenericTweener::Create(
        Bind(this, slide), {duration, timing().toGameScreenHUDSlideStartDelay, timing().toGameScreenHUDSlideTweenType});
    tweener->onTweenBegan += [duration] { LumAudioHooks::instance().levelStartHUDAppearSound.Play({}, duration / 2); };
    argSequence.AddTweener(tweener);
    // A slide cut short still ends at rest. Otherwise the next call would read a halfway position
    // as the resting place.
    argSequence.onSequenceCleanup += [slide](bool, bool) { slide(1); };
}

void LumScreenController::AddBoardSlideIn(KRTTweenSequencer& argSequence) {
    const Ref<Transform> camera = _gameplayScreen->screenCamera()->transform();
    // Read before the camera is moved, since the cleanup returns it here. For LeftSide and a view
    // 10 wide the camera starts 10 to the right of this point, so the board appears to come in
    // from the left.
    const Vector3 rest = camera->position();
    // The board stays put; the camera comes from the other side.
    const Vector3 start =
        rest - Vector3(Towards(timing().toGameScreenBoardSlideDirection) * gameScreenCameraRect().size(), 0);
    const auto slide = [camera, start, rest](float argFactor) {
        camera->setPosition(LerpUnclamped(start, rest, argFactor));
    };
    slide(0);

    const float duration = timing().toGameScreenBoardSlideDuration;
    // The board waits for the HUD: a HUD delay of 0.1, a HUD slide of 0.3 and a board delay of
    // 0.05 make 0.45. The sum is the same in tablet landscape, where the HUD does not slide.
    const float delay = timing().toGameScreenHUDSlideStartDelay + timing().toGameScreenHUDSlideDuration +
                        timing().toGameScreenBoardSlideStartDelay;
    const auto tweener =
        KRTGenericTweener::Create(Bind(this, slide), {duration, delay, timing().toGameScreenBoardSlideTweenType});
    tweener->onTweenBegan +=
        [duration] { LumAudioHooks::instance().levelStartBoardAppearSound.Play({}, duration / 2); };
    argSequence.AddTweener(tweener);
    argSequence.onSequenceCleanup += [camera, rest](bool, bool) { camera->setPosition(rest); };
}

// Out of a level

void LumScreenController::SetupSharedTransitionToSagaMapScreenSequence(float argStartDelay,
                                                                       Action argOnTransitionComplete) {
    // This method only builds the sequence. More tweeners, such as those of AddHudSwapToSagaMap,
    // can still be added before StartTransitionSequence sets it going.
    SetSagaMapInputBlocked(true);
    ShowGameplayScreenImmediately();
    // The map's parts are switched on one by one, since ShowSagaMapScreenImmediately would hide
    // the gameplay screen that is about to fade out.
    _sagaMapScreen->sagaMap()->sceneObject().SetActive(true);
    _sagaMapScreen->footerController()->sceneObject().SetActive(true);
    _sagaMapScreen->headerController()->sceneObject().SetActive(true);
    // Has to follow ShowGameplayScreenImmediately, which hides this header. Like the map's HUD, it
    // then stays at alpha 0 until tweeners such as those of AddHudSwapToSagaMap raise it.
    uiManager()->SetInventoryHeaderShown(true, false);
    SetSagaMapHudAlpha(0);

    const float duration = timing().toSagaMapCrossFadeDuration;
    const TweenEasing easing = timing().toSagaMapCrossFadeTweenType;
    const Ref<Transform> camera = _sagaMapScreen->screenCamera()->transform();
    const Vector3 end = camera->localPosition();
    // Half a view below the local origin, not below the resting place: with a view 20 high the
    // camera starts at y = -10. As the camera rises from there, the map appears to sink.
    const Vector3 start(0, -gameScreenCameraRect().height / 2, end.z);
    const auto drop = [camera, start, end](float argFactor) {
        camera->setLocalPosition(LerpUnclamped(start, end, argFactor));
    };

    transitionSequence = KRTTweenSequencer::Create();
    transitionSequence->AddTweeners({
        cameraCrossFader->GetCameraCrossFadeTweener(_sagaMapScreen->sceneCameras(), _gameplayScreen->sceneCameras(),
                                                    duration, argStartDelay, easing),
        KRTGenericTweener::Create(Bind(this, drop), {duration, argStartDelay, easing}),
    });
    // In tablet landscape the footer keeps its place, and only the fade in AddHudSwapToSagaMap
    // takes it away.
    if (!isTabletLandscapeMode()) {
        transitionSequence->AddTweener(GetUIPanelMoveTweener(
            _gameplayScreen->footerController()->rectTransform(), layoutValues()->minGameplayFooterHeight,
            ScreenTransitionType::Out, ScreenTransitionDirection::Bottom, duration, argStartDelay, easing));
    }
    // Puts the camera back at its saved position, so a transition cut short does not leave the map
    // shifted.
    transitionSequence->onSequenceCleanup += Bind(this, [this, camera, end](bool, bool) {
        camera->setLocalPosition(end);
        ShowSagaMapScreenImmediately();
        SetSagaMapInputBlocked(false);
    });
    transitionSequence->onSequenceCompleted += Bind(this, [this, argOnTransitionComplete](bool, bool) {
        // The screens hear that the transition is over before the callback runs; on the way into a
        // level the order is the other way round.
        OnScreenTransitionStateChanged(false);
        argOnTransitionComplete();
    });
}

// Needs a transitionSequence that already exists, so it comes after
// SetupSharedTransitionToSagaMapScreenSequence and before StartTransitionSequence.
void LumScreenController::AddHudSwapToSagaMap(float argFooterFadeDuration) {
    const Ref<LumGameScreenHeaderController> gameplayHeader = _gameplayScreen->headerController();
    const bool hasSideBars = isTabletLandscapeMode();
    const TweenEasing fadeEasing = timing().toGameScreenCrossFadeTweenType;

    const auto swapFooters = [this, gameplayHeader, hasSideBars](float argFactor) {
        _gameplayScreen->footerController()->canvasGroup()->setAlpha(1 - argFactor);
        _sagaMapScreen->footerController()->canvasGroup()->setAlpha(argFactor);
        // With side bars the gameplay header fades along with the footer. In other layouts it
        // slides out at the top instead, through the tweener added below.
        if (hasSideBars) {
            gameplayHeader->canvasGroup()->setAlpha(1 - argFactor);
        }
    };
    transitionSequence->AddTweener(
        KRTGenericTweener::Create(Bind(this, swapFooters), {argFooterFadeDuration, 0, fadeEasing}));

    if (!hasSideBars) {
        transitionSequence->AddTweener(GetUIPanelMoveTweener(
            gameplayHeader->rectTransform(), layoutValues()->gameplayHeaderOffscreenOffset, ScreenTransitionType::Out,
            ScreenTransitionDirection::Top, timing().headerSlideOutDuration, 0, timing().toSagaMapCrossFadeTweenType));
    }

    const auto showMapHeader = [this](float argFactor) {
        _sagaMapScreen->headerController()->canvasGroup()->setAlpha(argFactor);
        uiManager()->inventoryHeaderController()->canvasGroup()->setAlpha(argFactor);
    };
    // The delay lets the gameplay header slide out first, so that the two headers do not overlap.
    // It applies with side bars too, where nothing slides.
    transitionSequence->AddTweener(KRTGenericTweener::Create(
        Bind(this, showMapHeader), {timing().toSagaMapCrossFadeDuration, timing().headerSlideOutDuration, fadeEasing}));
}

// Building blocks

KRTTweenerPtr LumScreenController::GetUIPanelMoveTweener(Ref<RectTransform> argMovingPanel, float argOffsetDist,
                                                         ScreenTransitionType argTransitionType,
                                                         ScreenTransitionDirection argTransitionDirection,
                                                         float argDuration, float argDelay, TweenEasing argEasingType) {
    const bool isComingIn = argTransitionType == ScreenTransitionType::In;
    // The panel's position at this moment counts as its home: a move in ends there and a move out
    // starts there. With home at (0, 0), Bottom and a distance of 200, the far end is (0, -200).
    const Vector2 root = argMovingPanel->anchoredPosition();
    const Vector2 away = root + Towards(argTransitionDirection) * argOffsetDist;
    const auto move = [argMovingPanel, from = isComingIn ? away : root, to = isComingIn ? root : away](
                          float argFactor) { argMovingPanel->setAnchoredPosition(Lerp(from, to, argFactor)); };
    // The clean-up comes a little after the completion, by when the panel may be in use again.
    const Action settleOnce = [panel = argMovingPanel, isComingIn, root]() mutable {
        if (const Ref<RectTransform> settling = std::exchange(panel, nullptr)) {
            settling->sceneObject().SetActive(isComingIn);
            // A panel that moved out is switched off first and only then put back, so the jump is
            // not seen, and the next tweener built for it reads the right home position.
            settling->setAnchoredPosition(root);
        }
    };
    const auto tweener =
        KRTGenericTweener::Create(Bind(argMovingPanel, move), {argDuration, argDelay, argEasingType, settleOnce});
    // Switched on only when the delay has run out, so a hidden panel that is to come in stays
    // hidden until it moves.
    tweener->onTweenBegan += [argMovingPanel] { argMovingPanel->sceneObject().SetActive(true); };
    tweener->onTweenCleanup += [settleOnce](KRTTweenerBase&) { settleOnce(); };
    return tweener;
}

KRTTweenerPtr LumScreenController::GetUIPanelMoveTweener(Ref<RectTransform> argMovingPanel,
                                                         ScreenTransitionType argTransitionType,
                                                         ScreenTransitionDirection argTransitionDirection,
                                                         float argDuration, float argDelay, TweenEasing argEasingType) {
    // The panel's own extent along the direction is the distance: a panel of 300 by 120 moves 120
    // for Top and 300 for LeftSide, where abs drops the minus sign.
    const float distance = std::abs(glm::dot(argMovingPanel->rect().size(), Towards(argTransitionDirection)));
    return GetUIPanelMoveTweener(argMovingPanel, distance, argTransitionType, argTransitionDirection, argDuration,
                                 argDelay, argEasingType);
}

KRTTweenerPtr LumScreenController::GetCameraSlideSwapTweener(Ref<Camera> argInCamera, Ref<Camera> argOutCamera,
                                                             ScreenTransitionDirection argTransitionDirection,
                                                             float argDuration, float argDelay,
                                                             TweenEasing argEasingType,
                                                             Vector2 argInCameraTargetOffset) const {
    const Vector2 oneScreen = Towards(argTransitionDirection) * gameScreenCameraRect().size();
    // The slide runs along a single axis: x for the two sides, y for Top and Bottom.
    const int axis = oneScreen.x != 0 ? 0 : 1;
    const Vector3 inEnd(argInCameraTargetOffset, 0);
    Vector3 inStart(argInCameraTargetOffset, argInCamera->transform().localPosition().z);
    // For LeftSide and a view 10 wide, oneScreen.x is -10: the incoming camera starts at x = 10
    // and the outgoing one ends at x = -10. Cameras moving left make their pictures move right, so
    // the new view enters from the left. Both values are local positions, not distances from where
    // the cameras stand.
    inStart[axis] = -oneScreen[axis];
    const Vector3 outStart = argOutCamera->transform().localPosition();
    Vector3 outEnd = outStart;
    outEnd[axis] = oneScreen[axis];

    const auto slide = [=](float argFactor) {
        argInCamera->transform().setLocalPosition(Lerp(inStart, inEnd, argFactor));
        argOutCamera->transform().setLocalPosition(Lerp(outStart, outEnd, argFactor));
    };
    // Takes both cameras exactly to their end positions before the outgoing one is switched off.
    const auto finish = [slide, argOutCamera] {
        slide(1);
        argOutCamera->sceneObject().SetActive(false);
    };
    const auto tweener = KRTGenericTweener::Create(slide, {argDuration, argDelay, argEasingType, finish});
    // The incoming camera is switched on only after the delay, when the slide really begins.
    tweener->onTweenBegan += [argInCamera] { argInCamera->sceneObject().SetActive(true); };
    return tweener;
}

// Towards answers a value outside the enum with no movement; a direction has no such neutral value
// to return, so this throws.
ScreenTransitionDirection LumScreenController::GetOppositeTransitionDirection(ScreenTransitionDirection argDirection) {
    using enum ScreenTransitionDirection;
    switch (argDirection) {
        case LeftSide:
            return RightSide;
        case RightSide:
            return LeftSide;
        case Top:
            return Bottom;
        case Bottom:
            return Top;
    }
    throw std::out_of_range("argDirection");
}

}  // namespace Lumara
