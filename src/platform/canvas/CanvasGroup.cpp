#include "platform/canvas/CanvasGroup.h"

namespace platform {

REGISTER_COMPONENT(CanvasGroup);

CanvasGroup::Effect CanvasGroup::EffectOn(const SceneObject& object) {
    Effect effect = object.parentObject() ? EffectOn(*object.parentObject()) : Effect{};
    if (const Ref<CanvasGroup> group = object.GetComponent<CanvasGroup>(); group && group->enabled()) {
        effect.alpha *= group->alpha_;
        effect.interactable &= group->interactable_;
        effect.blocksRaycasts &= group->blocksRaycasts_;
    }
    return effect;
}

void CanvasGroup::Fields(FieldVisitor& field) {
    Component::Fields(field);
    field("alpha", alpha_);
    field("interactable", interactable_);
    field("blocksRaycasts", blocksRaycasts_);
}

bool CanvasGroup::SetAnimatedProperty(std::string_view property, const Vector4& value) {
    if (property == "alpha") {
        setAlpha(value.x);
    }
    return property == "alpha";
}

}  // namespace platform
