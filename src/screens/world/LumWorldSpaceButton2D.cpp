/*
 * Turns the pointer events of an event trigger into the button's own signals and keeps the tint of
 * its sprites and texts in step with its state. OnCreate subscribes the handlers; press, release
 * and click then go to one set of signals while the button is interactable and to another while it
 * is not. Three flags carry a press from one handler to the next: pressed, left and cancelled.
 * Each change of look ends in SetButtonState, which repaints all targets.
 */
#include "screens/world/LumWorldSpaceButton2D.h"

#include "core/screen/KRTAppScreenManager.h"
#include "platform/canvas/Collider2D.h"
#include "platform/canvas/EventTrigger.h"
#include "platform/host/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/Text.h"

namespace Lumara {

namespace {

// Serves both target lists, as both element types have a colorBlock. std::ssize gives a signed
// size, so a negative index is compared correctly and not turned into a huge unsigned one.
template <typename Target>
void SetColorBlock(std::vector<Target>& argTargets, int argIndex, const ColorBlock& argColors) {
    if (argIndex >= 0 && argIndex < std::ssize(argTargets)) {
        argTargets[argIndex].colorBlock = argColors;
    }
}

SelectionState ToSelectionState(LumWorldSpaceButton2D::ButtonState argState) {
    using enum LumWorldSpaceButton2D::ButtonState;
    switch (argState) {
        case Highlighted:
            return SelectionState::Highlighted;
        case Pressed:
            return SelectionState::Pressed;
        case Disabled:
            return SelectionState::Disabled;
        // Normal ends up here, and so would a state added later without a case of its own.
        default:
            return SelectionState::Normal;
    }
}

}  // namespace

REGISTER_COMPONENT(LumWorldSpaceButton2D);

void LumWorldSpaceButton2D::TargetSprite::Fields(FieldVisitor& argField) {
    argField("spriteRenderer", spriteRenderer);
    argField("colorBlock", colorBlock);
}

void LumWorldSpaceButton2D::TargetText::Fields(FieldVisitor& argField) {
    argField("textMesh", textMesh);
    argField("colorBlock", colorBlock);
}

void LumWorldSpaceButton2D::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("isInteractable", _isInteractable);
    argField("cancelOnPointerExit", cancelOnPointerExit);
    argField("eventTrigger", eventTrigger);
    argField("targetSprites", targetSprites);
    argField("targetTexts", targetTexts);
}

void LumWorldSpaceButton2D::OnCreate() {
    InitializePointerEvents();
}

// Needs the event trigger to be assigned. Call it once per button, or each event would be handled
// twice.
void LumWorldSpaceButton2D::InitializePointerEvents() {
    const auto passOnTo = [this](Signal<Vector2>& argSignal) {
        // The reference captured here is to the signal inside pointerEvents, not to the lambda's
        // parameter, so it stays valid after this method returns and for as long as the button
        // exists.
        return Bind(this, [&argSignal](const PointerEvent& argEvent) { argSignal.Trigger(argEvent.position); });
    };
    eventTrigger->onPointerDown += Bind(this, &LumWorldSpaceButton2D::OnPointerDown);
    eventTrigger->onPointerUp += Bind(this, &LumWorldSpaceButton2D::OnPointerUp);
    eventTrigger->onPointerEnter += Bind(this, &LumWorldSpaceButton2D::OnPointerEnter);
    eventTrigger->onPointerExit += Bind(this, &LumWorldSpaceButton2D::OnPointerExit);
    eventTrigger->onPointerClick += Bind(this, &LumWorldSpaceButton2D::OnPointerClick);
    // The drag events are passed straight on, with no look at the interactable state and no change
    // of the button's state.
    eventTrigger->onBeginDrag += passOnTo(pointerEvents.onPointerDragStarted);
    eventTrigger->onEndDrag += passOnTo(pointerEvents.onPointerDragEnded);
    eventTrigger->onDrag += passOnTo(pointerEvents.onPointerDrag);
}

void LumWorldSpaceButton2D::SetInteractable(bool argIsInteractable) {
    _isInteractable = argIsInteractable;
    // Listeners run before the press flags are cleared and the button is repainted. They already
    // see the new isInteractable, but currentButtonState is still the old one.
    onInteractiveStateChanged.Trigger(argIsInteractable);
    // A press that began under the former setting must not carry over into the new one.
    triggeredPointerDown = triggeredPointerExit = false;
    ShowRestingState();
}

void LumWorldSpaceButton2D::SetButtonState(ButtonState argState) {
    _currentButtonState = argState;
    SetGraphicsColor();
}

void LumWorldSpaceButton2D::CancelButtonClick() {
    // OnPointerClick reads and then clears this flag; OnPointerDown clears it too. So a call
    // counts only once the handler of the press has finished, for example from a drag listener.
    cancelButtonClick = true;
    ShowRestingState();
}

// Does not go back to Highlighted, even if the pointer is still over the button; the next
// OnPointerEnter does that.
void LumWorldSpaceButton2D::ShowRestingState() {
    SetButtonState(_isInteractable ? ButtonState::Normal : ButtonState::Disabled);
}

void LumWorldSpaceButton2D::SetColorBlockForSprite(int argIndex, const ColorBlock& argColors) {
    SetColorBlock(targetSprites, argIndex, argColors);
}

void LumWorldSpaceButton2D::SetColorBlockForText(int argIndex, const ColorBlock& argColors) {
    SetColorBlock(targetTexts, argIndex, argColors);
}

// Repaints everything from the current state, so it may be called at any time. Each target must
// have its renderer or text assigned.
void LumWorldSpaceButton2D::SetGraphicsColor() {
    const SelectionState state = ToSelectionState(_currentButtonState);
    for (const TargetSprite& target : targetSprites) {
        target.spriteRenderer->color = target.colorBlock.TintFor(state);
    }
    for (const TargetText& target : targetTexts) {
        target.textMesh->setColor(target.colorBlock.TintFor(state));
    }
}

// Looked up on each call and not cached.
Ref<Collider2D> LumWorldSpaceButton2D::buttonCollider() const {
    return GetComponent<Collider2D>();
}

bool LumWorldSpaceButton2D::ContainsScreenPoint(Vector2 argScreenPoint, const Camera& argCamera) const {
    // Dropping the z of the world point is enough, as the test is two-dimensional.
    return ContainsWorldPoint(Vector2(argCamera.ScreenToWorldPoint(argScreenPoint)));
}

bool LumWorldSpaceButton2D::ContainsWorldPoint(Vector2 argPoint) const {
    // Tests the collider's bounds, not its exact outline, so the corners around a round collider
    // count as inside.
    return buttonCollider()->bounds().Contains(argPoint);
}

bool LumWorldSpaceButton2D::IsInputBlocked() {
    const std::optional<Touch> touch = Input::touch();
    return !KRTAppScreenManager::instance()->GetSafeAreaRect().Contains(touch ? touch->position : Vector2(0));
}

void LumWorldSpaceButton2D::OnPointerDown(const PointerEvent& argEvent) {
    if (IsInputBlocked()) {
        return;
    }
    if (_isInteractable) {
        pointerEvents.onPointerDownEvent.Trigger(argEvent.position);
        SetButtonState(ButtonState::Pressed);
    } else {
        // Reports the press but leaves the state alone, so the button keeps its disabled look.
        pointerEvents.onPointerDownWhileNotInteractable.Trigger(argEvent.position);
    }
    triggeredPointerDown = true;
    // Each new press starts without the exit or cancellation of an earlier one.
    cancelButtonClick = triggeredPointerExit = false;
}

void LumWorldSpaceButton2D::OnPointerUp(const PointerEvent& argEvent) {
    if (IsInputBlocked()) {
        return;
    }
    if (_isInteractable) {
        pointerEvents.onPointerUpEvent.Trigger(argEvent.position);
        // Comes after the listeners and reads the interactable flag afresh: if a listener disables
        // the button, it ends up Disabled and not Normal.
        ShowRestingState();
    } else {
        pointerEvents.onPointerUpWhileNotInteractable.Trigger(argEvent.position);
    }
    triggeredPointerDown = false;
}

void LumWorldSpaceButton2D::OnPointerClick(const PointerEvent& argEvent) {
    if (IsInputBlocked()) {
        return;
    }
    if (_isInteractable) {
        const bool isStillHeld = triggeredPointerDown && !triggeredPointerExit;
        if (!cancelButtonClick && !(cancelOnPointerExit && isStillHeld)) {
            pointerEvents.onPointerClickEvent.Trigger(argEvent.position);
        }
        ShowRestingState();
    } else {
        pointerEvents.onPointerClickWhileNotInteractable.Trigger();
    }
    // Cleared whether or not the click was reported, so nothing of this press reaches the next.
    triggeredPointerDown = triggeredPointerExit = cancelButtonClick = false;
}

void LumWorldSpaceButton2D::OnPointerEnter(const PointerEvent&) {
    if (IsInputBlocked()) {
        return;
    }
    // A pressed button keeps its pressed look when the pointer enters. After an exit the state is
    // the resting one, so entering again highlights it.
    if (_isInteractable && _currentButtonState != ButtonState::Pressed) {
        SetButtonState(ButtonState::Highlighted);
    }
    // Set for a disabled button too: it says that the pointer is over the button, not that the
    // button looks highlighted.
    _isHighlighted = true;
}

void LumWorldSpaceButton2D::OnPointerExit(const PointerEvent&) {
    if (!IsInputBlocked()) {
        triggeredPointerExit = true;
        ShowRestingState();
    }
    // Done even when input is blocked, so the flag cannot stay set after the pointer has left
    // through the blocked margin.
    _isHighlighted = false;
}

}  // namespace Lumara
