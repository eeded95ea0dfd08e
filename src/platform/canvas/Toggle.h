#pragma once

#include <vector>

#include "platform/base/Signal.h"
#include "platform/canvas/Selectable.h"

namespace platform {

class ToggleGroup;

/// A switch that a tap turns over.
class Toggle : public Selectable {
public:
    Toggle() : Selectable(0.95f) {}

    void Fields(FieldVisitor& field) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnPointerClick(const PointerEvent& event) override;

    bool isOn() const { return isOn_; }
    void setIsOn(bool isOn) { Set(isOn, true); }
    void SetIsOnWithoutNotify(bool isOn) { Set(isOn, false); }

    const Ref<ToggleGroup>& group() const { return group_; }
    void setGroup(const Ref<ToggleGroup>& group);

    /// Shown while the toggle is on, and while it is off. Either may be empty.
    Ref<Graphic> graphic;
    Ref<Graphic> offGraphic;
    Signal<bool> onValueChanged;

private:
    friend class ToggleGroup;

    void Set(bool isOn, bool notify);
    void ShowValue(float seconds) const;

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

/// Keeps at most one of its toggles on.
class ToggleGroup : public Component {
public:
    void Fields(FieldVisitor& field) override;

    /// Empty when all are off.
    Ref<Toggle> activeToggle() const;
    void SetAllTogglesOff(bool notify = true);

    /// Whether a tap may turn off the toggle that is on.
    bool allowSwitchOff = false;

private:
    friend class Toggle;

    void TurnOffAllBut(const Toggle* kept, bool notify);

    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace platform
