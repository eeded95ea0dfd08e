/*
 * Follows a touch from start to end and hands it to the board view while it belongs to the
 * playfield. The three handlers, which Init hooks to the input manager, share one state: the start
 * decides whether the touch is blocked, each update checks again where it is, and the end clears
 * both verdicts for the next touch.
 */
#include "game/input/LumInputProcessor.h"

#include "board/view/LumBoardView.h"
#include "core/app/KRTAppManager.h"
#include "core/screen/KRTAppScreenManager.h"
#include "core/screen/KRTInputManager.h"
#include "game/logic/LumGameLogic.h"
#include "platform/host/Input.h"

#include "screens/LumUIManager.h"

namespace Lumara::LumInputProcessor {
namespace {

struct TouchState {
    bool isTouching = false;
    bool isValid = false;
    bool screenPositionWasBlocked = false;
    Vector2 lastValidPosition;
};

Static<TouchState> touch;

void HandleTouchStarted(Vector2 argPoint) {
    touch->isTouching = true;
    // Settled once for the whole touch: one that begins on a button stays ignored when it slides
    // onto the playfield.
    touch->screenPositionWasBlocked = IsScreenPositionBlocked(argPoint);
    if (CanProcessTouches() && !touch->screenPositionWasBlocked) {
        touch->isValid = true;
        touch->lastValidPosition = argPoint;
        LumGameLogic::lumBoardView()->HandleTouchStarted(argPoint);
    }
}

void HandleTouchHappening(Vector2 argPoint) {
    touch->isTouching = true;
    // Worked out anew each time, so the board view hears nothing while the touch is off the
    // playfield and hears of it again when it returns.
    touch->isValid = LumUIManager::gameInstance()->IsScreenPointWithinPlayfieldInputArea(argPoint) &&
                     CanProcessTouches() && !touch->screenPositionWasBlocked;
    if (touch->isValid) {
        touch->lastValidPosition = argPoint;
        LumGameLogic::lumBoardView()->HandleTouchUpdate();
    }
}

void HandleTouchEnded(Vector2 argPoint) {
    touch->isTouching = false;
    if (CanProcessTouches()) {
        touch->lastValidPosition = argPoint;
        const bool wasCancelled = Input::touch() && Input::touch()->phase == TouchPhase::Canceled;
        if (touch->isValid && !wasCancelled) {
            LumGameLogic::lumBoardView()->HandleTouchEnded(argPoint);
        }
    }
    touch->screenPositionWasBlocked = false;
    touch->isValid = false;
}

}  // namespace

void Init() {
    KRTInputManager& input = *KRTInputManager::instance();
    // The three are added together, so one check covers them and a second call adds nothing.
    if (!input.onTouchStarted.IsSubscribed(&HandleTouchStarted)) {
        input.onTouchStarted += &HandleTouchStarted;
        input.onTouchHappening += &HandleTouchHappening;
        input.onTouchEnded += &HandleTouchEnded;
    }
}

bool isTouching() {
    return touch->isTouching;
}

bool isPerformingValidTouch() {
    return touch->isValid;
}

Vector2 lastValidTouchPosition() {
    return touch->lastValidPosition;
}

bool CanProcessTouches() {
    return !KRTUIManager::instance()->IsViewDisplayed() && KRTAppManager::instance()->hasFocus();
}

// Stricter than the check during movement, which does not ask about the safe area, the header or
// the buttons.
bool IsScreenPositionBlocked(Vector2 argScreenPoint) {
    LumUIManager& ui = *LumUIManager::gameInstance();
    return !KRTAppScreenManager::instance()->GetSafeAreaRect().Contains(argScreenPoint) ||
           !ui.IsScreenPointWithinPlayfieldInputArea(argScreenPoint) ||
           ui.IsScreenPointBlockedByHeader(argScreenPoint) || ui.IsScreenPointBlockedByButtons(argScreenPoint);
}

}  // namespace Lumara::LumInputProcessor
