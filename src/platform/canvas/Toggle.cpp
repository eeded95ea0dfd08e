/*
 * Flips a value on a click, shows it by fading two graphics in opposite directions, and turns off
 * the other toggles of a group when one goes on. Changes of value pass through Toggle::Set, which
 * returns early when nothing changes. A toggle and its group refer to each other, and setGroup
 * keeps the two sides in step.
 */
#include "platform/canvas/Toggle.h"

#include "platform/canvas/Graphic.h"

namespace platform {
namespace {

constexpr float FADE_SECONDS = 0.1f;

}  // namespace

REGISTER_COMPONENT(Toggle);
REGISTER_COMPONENT(ToggleGroup);

void Toggle::Fields(FieldVisitor& field) {
    Selectable::Fields(field);
    field("isOn", isOn_);
    field("group", group_, Optional);
    field("graphic", graphic, Optional);
    field("offGraphic", offGraphic, Optional);
}

void Toggle::OnCreate() {
    Selectable::OnCreate();
    if (targetGraphic() == graphic || targetGraphic() == offGraphic) {
        // Their tint shows the value.
        setTargetGraphic(nullptr);
    }
    // Fields fills in group_ without telling the group. Emptying it first makes setGroup see no
    // old group to leave, and it then joins the authored one properly.
    setGroup(std::exchange(group_, nullptr));
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowValue(0);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    // This binds taps only: setIsOn(false) can still leave a group with no toggle on.
    const bool mustStayOn = isOn_ && group_ && !group_->allowSwitchOff;
    if (IsInteractable() && !mustStayOn) {
        setIsOn(!isOn_);
    }
}

void Toggle::setGroup(const Ref<ToggleGroup>& group) {
    if (group_) {
        std::erase(group_->toggles_, Ref(this));
    }
    group_ = group;
    if (group_) {
        group_->toggles_.emplace_back(this);
        if (isOn_) {
            // The newcomer wins: a toggle that joins while on turns off the one that was on, with
            // a signal.
            group_->TurnOffAllBut(this, true);
        }
    }
}

void Toggle::Set(bool isOn, bool notify) {
    // The new value is stored before the group is told, so listeners of the toggles turned off
    // already see this one on. Their signals come before this toggle's own.
    if (std::exchange(isOn_, isOn) == isOn) {
        return;
    }
    if (isOn && group_) {
        group_->TurnOffAllBut(this, notify);
    }
    ShowValue(isActiveAndEnabled() ? FADE_SECONDS : 0);
    if (notify) {
        onValueChanged.Trigger(isOn);
    }
}

void Toggle::ShowValue(float seconds) const {
    if (graphic) {
        graphic->CrossFadeColor(Color::WHITE.WithAlpha(isOn_ ? 1 : 0), seconds);
    }
    if (offGraphic) {
        offGraphic->CrossFadeColor(Color::WHITE.WithAlpha(isOn_ ? 0 : 1), seconds);
    }
}

void ToggleGroup::Fields(FieldVisitor& field) {
    Component::Fields(field);
    field("allowSwitchOff", allowSwitchOff);
}

Ref<Toggle> ToggleGroup::activeToggle() const {
    const auto found = std::ranges::find_if(toggles_, [](const auto& toggle) { return toggle && toggle->isOn(); });
    return found == toggles_.end() ? nullptr : *found;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    TurnOffAllBut(nullptr, notify);
}

void ToggleGroup::TurnOffAllBut(const Toggle* kept, bool notify) {
    std::erase(toggles_, nullptr);
    // Runs over a copy, since a listener triggered by Set may call setGroup and so change toggles_
    // during the loop. With nothing kept, all are turned off.
    for (const Ref<Toggle>& toggle : std::vector(toggles_)) {
        if (toggle && toggle != kept) {
            toggle->Set(false, notify);
        }
    }
}

}  // namespace platform
