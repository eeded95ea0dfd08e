#pragma once

#include <memory>

#include "platform/canvas/Fade.h"
#include "platform/canvas/PointerEvent.h"

namespace platform {

class Graphic;
struct Sprite;

/// `Selected` is the state of an input field that is being typed in.
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

/// A control's tint in each state.
struct ColorBlock {
    void Fields(FieldVisitor& field);
    /// With the multiplier applied.
    Color TintFor(SelectionState state) const;
    bool operator==(const ColorBlock&) const = default;

    Color normalColor = Color::WHITE;
    Color highlightedColor = Color::WHITE;
    Color pressedColor{0.86f, 0.86f, 0.86f};
    Color selectedColor = Color::WHITE;
    Color disabledColor{0.62f, 0.62f, 0.66f};
    float colorMultiplier = 1;
    float fadeDuration = 0.08f;
};

/// A control that shows whether it is pressed or disabled, by tinting a graphic and by squashing.
class Selectable : public Control, public PressHandler, public HoverHandler {
public:
    void Fields(FieldVisitor& field) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);
    /// Whether it is interactable and the canvas groups above it are too. A group that is not leaves the look alone,
    /// so that a popup does not turn grey while it slides away.
    bool IsInteractable() const;

    const ColorBlock& colors() const { return colors_; }
    void setColors(const ColorBlock& colors);
    /// Unless authored, the first graphic on or below the object.
    const Ref<Graphic>& targetGraphic() const { return targetGraphic_; }
    void setTargetGraphic(const Ref<Graphic>& graphic);

    SelectionState selectionState() const;
    /// The scale at which the canvas draws the object and its children now. Transforms and hit areas stay as they are.
    float squash() const { return squash_.value(); }

protected:
    explicit Selectable(float pressedScale = 1) : pressedScale_(pressedScale) {}

    virtual void DoStateTransition(SelectionState state, bool instant);
    virtual bool isSelected() const { return false; }
    void RefreshState(bool instant = false);

private:
    bool interactable_ = true;
    ColorBlock colors_;
    Ref<Graphic> targetGraphic_;
    std::shared_ptr<Sprite> disabledSprite_;
    float pressedScale_;
    Fade<float> squash_{1};
    bool isPointerDown_ = false;
    bool isPointerInside_ = false;
};

}  // namespace platform
