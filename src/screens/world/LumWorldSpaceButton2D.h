/*
 * Declares the world button, its state, its signals and the wrappers through which other code
 * listens to them. Settings that Fields visits sit apart from the running state of a press, which
 * starts afresh with each instance. Callers change the look through SetInteractable,
 * SetButtonState and the color setters, while the private handlers do the same in answer to the
 * pointer.
 */
#pragma once

#include <vector>

#include "core/Prelude.h"
#include "platform/base/Signal.h"
#include "platform/canvas/Selectable.h"

namespace platform {
// Declarations are enough here, as the header only holds or returns references to these types; the
// source file includes the full ones.
class Collider2D;
class EventTrigger;
class SpriteRenderer;
class Text;
}  // namespace platform

namespace Lumara {

/// A button of sprites and texts in the world. It reports touches even while it is not interactable, but ignores those
/// outside the screen's safe area.
class LumWorldSpaceButton2D : public Component {
public:
    // The look of the button at a given moment. It can differ from the other flags: a disabled
    // button under the pointer is Disabled while isHighlighted is true.
    enum class ButtonState { Normal, Highlighted, Pressed, Disabled };
    using PositionListener = Signal<Vector2>::Listener;

    /// Positions are in screen pixels.
    struct PointerEvents {
        Signal<Vector2> onPointerDownEvent;
        Signal<Vector2> onPointerUpEvent;
        Signal<Vector2> onPointerClickEvent;
        Signal<Vector2> onPointerDragStarted;
        Signal<Vector2> onPointerDragEnded;
        Signal<Vector2> onPointerDrag;
        // Sent in place of onPointerDownEvent, never together with it, so a listener that wants
        // every press must join both.
        Signal<Vector2> onPointerDownWhileNotInteractable;
        Signal<Vector2> onPointerUpWhileNotInteractable;
        // Unlike its counterpart for an interactable button, this carries no position.
        Signal<> onPointerClickWhileNotInteractable;
    };

    void Fields(FieldVisitor& argField) override;
    void OnCreate() override;

    // Tells whether presses count, not whether the button is being pressed; for that, see
    // currentButtonState.
    bool isInteractable() const { return _isInteractable; }
    void SetInteractable(bool argIsInteractable);
    // Follows the pointer entering and leaving, and is not changed by SetButtonState.
    bool isHighlighted() const { return _isHighlighted; }
    ButtonState currentButtonState() const { return _currentButtonState; }
    // Sets the look only. A button put into Disabled this way still reports its clicks as an
    // interactable one, and the next pointer event may replace the state; SetInteractable is the
    // lasting way.
    void SetButtonState(ButtonState argState);
    // Writes the same flag that Fields visits as cancelOnPointerExit, so a call replaces the
    // configured value.
    void SetCancelOnDrag(bool argCancel) { cancelOnPointerExit = argCancel; }
    /// The press under way will not end in a click.
    void CancelButtonClick();

    // These two show at the next change of state, and ignore an index that has no target.
    void SetColorBlockForSprite(int argIndex, const ColorBlock& argColors);
    void SetColorBlockForText(int argIndex, const ColorBlock& argColors);

    // Needs a Collider2D on the same object, as the two point tests below dereference the result.
    Ref<Collider2D> buttonCollider() const;
    // Pass the camera that draws the button, since another one would map the same pixel to a
    // different place in the world.
    bool ContainsScreenPoint(Vector2 argScreenPoint, const Camera& argCamera) const;
    bool ContainsWorldPoint(Vector2 argPoint) const;

    // One listener of one list, added or removed; a position is in screen pixels.
    void AddOnPointerDownListener(const PositionListener& argListener) {
        pointerEvents.onPointerDownEvent += argListener;
    }
    // Removal goes by comparing listeners, so pass one equal to the listener that was added.
    void RemoveOnPointerDownListener(const PositionListener& argListener) {
        pointerEvents.onPointerDownEvent -= argListener;
    }
    void AddOnPointerUpListener(const PositionListener& argListener) { pointerEvents.onPointerUpEvent += argListener; }
    void RemoveOnPointerUpListener(const PositionListener& argListener) {
        pointerEvents.onPointerUpEvent -= argListener;
    }
    // Heard only for clicks on an interactable button that were not cancelled.
    void AddOnClickListener(const PositionListener& argListener) { pointerEvents.onPointerClickEvent += argListener; }
    void RemoveOnClickListener(const PositionListener& argListener) {
        pointerEvents.onPointerClickEvent -= argListener;
    }
    void AddOnDragStartedListener(const PositionListener& argListener) {
        pointerEvents.onPointerDragStarted += argListener;
    }
    void RemoveOnDragStartedListener(const PositionListener& argListener) {
        pointerEvents.onPointerDragStarted -= argListener;
    }
    void AddOnDragEndedListener(const PositionListener& argListener) {
        pointerEvents.onPointerDragEnded += argListener;
    }
    void RemoveOnDragEndedListener(const PositionListener& argListener) {
        pointerEvents.onPointerDragEnded -= argListener;
    }
    // Heard for each drag event between the start and the end of a drag, so keep the listener
    // cheap.
    void AddDragListener(const PositionListener& argListener) { pointerEvents.onPointerDrag += argListener; }
    void RemoveDragListener(const PositionListener& argListener) { pointerEvents.onPointerDrag -= argListener; }
    void AddOnPointerDownWhileNotInteractableListener(const PositionListener& argListener) {
        pointerEvents.onPointerDownWhileNotInteractable += argListener;
    }
    void RemoveOnPointerDownWhileNotInteractableListener(const PositionListener& argListener) {
        pointerEvents.onPointerDownWhileNotInteractable -= argListener;
    }
    void AddOnPointerUpWhileNotInteractableListener(const PositionListener& argListener) {
        pointerEvents.onPointerUpWhileNotInteractable += argListener;
    }
    void RemoveOnPointerUpWhileNotInteractableListener(const PositionListener& argListener) {
        pointerEvents.onPointerUpWhileNotInteractable -= argListener;
    }
    void AddOnClickWhileNotInteractableListener(const Action& argListener) {
        pointerEvents.onPointerClickWhileNotInteractable += argListener;
    }
    void RemoveOnClickWhileNotInteractableListener(const Action& argListener) {
        pointerEvents.onPointerClickWhileNotInteractable -= argListener;
    }
    // The listener gets the new value. It is not called on being added, so read isInteractable for
    // the value at that time.
    void AddOnInteractiveStateChanged(const Signal<bool>::Listener& argListener) {
        onInteractiveStateChanged += argListener;
    }
    void RemoveOnInteractiveStateChanged(const Signal<bool>::Listener& argListener) {
        onInteractiveStateChanged -= argListener;
    }

    // Public, so other code can also join or trigger these signals without the wrappers above.
    PointerEvents pointerEvents;
    /// On every `SetInteractable`, changed or not.
    Signal<bool> onInteractiveStateChanged;

private:
    // One tinted sprite with its own colors, so the parts of a button can react differently to the
    // same state. The position in the list is the index that SetColorBlockForSprite takes.
    struct TargetSprite {
        void Fields(FieldVisitor& argField);

        Ref<SpriteRenderer> spriteRenderer;
        ColorBlock colorBlock;
    };
    struct TargetText {
        void Fields(FieldVisitor& argField);

        Ref<Text> textMesh;
        ColorBlock colorBlock;
    };

    // Static, as it depends on the current touch and the screen's safe area and not on this
    // button.
    static bool IsInputBlocked();
    void InitializePointerEvents();
    void OnPointerDown(const PointerEvent& argEvent);
    void OnPointerUp(const PointerEvent& argEvent);
    void OnPointerClick(const PointerEvent& argEvent);
    void OnPointerEnter(const PointerEvent& argEvent);
    void OnPointerExit(const PointerEvent& argEvent);
    void ShowRestingState();
    void SetGraphicsColor();

    // Change it through SetInteractable, which also tells the listeners and repaints; setting it
    // alone would leave the old look.
    bool _isInteractable = true;
    bool cancelOnPointerExit = false;
    Ref<EventTrigger> eventTrigger;
    std::vector<TargetSprite> targetSprites;
    std::vector<TargetText> targetTexts;

    bool _isHighlighted = false;
    ButtonState _currentButtonState = ButtonState::Normal;
    // Set on press, whether or not the button is interactable, and cleared on release, on click
    // and by SetInteractable.
    bool triggeredPointerDown = false;
    // Set when the pointer leaves, even if nothing was pressed, which is why OnPointerDown clears
    // it.
    bool triggeredPointerExit = false;
    bool cancelButtonClick = false;
};

}  // namespace Lumara
