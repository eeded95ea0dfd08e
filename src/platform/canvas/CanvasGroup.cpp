/*
 * Combines the groups at and above an object in two steps, so that callers can keep the chain and
 * evaluate the settings afresh. The chain holds plain pointers and must not outlive its groups.
 */
#include "platform/canvas/CanvasGroup.h"

#include <algorithm>

namespace platform {

REGISTER_COMPONENT(CanvasGroup);

CanvasGroup::Chain CanvasGroup::ChainAt(const SceneObject& object) {
    Chain chain;
    for (const SceneObject* at = &object; at; at = at->parentObject()) {
        if (const Ref<CanvasGroup> group = at->GetComponent<CanvasGroup>()) {
            chain.push_back(group.get());
        }
    }
    std::ranges::reverse(chain);
    return chain;
}

// Alphas multiply, so 0.5 inside 0.5 gives 0.25, while one false switches a flag off for good.
// Disabled groups stay in the chain and are skipped here, so enabling one needs no new chain.
CanvasGroup::Effect CanvasGroup::EffectOf(const Chain& chain) {
    Effect effect;
    for (const CanvasGroup* group : chain) {
        if (group->enabled()) {
            effect.alpha *= group->alpha_;
            effect.interactable &= group->interactable_;
            effect.blocksRaycasts &= group->blocksRaycasts_;
        }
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
