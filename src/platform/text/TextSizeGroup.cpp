/*
 * Gives the labels of one group a common font size. The members are collected when the component
 * is enabled or its children change. Late in each frame the smallest fitting size among the
 * active, auto-sizing members goes to every member as its limit, hidden ones included.
 */
#include "platform/text/TextSizeGroup.h"

#include <cmath>
#include <limits>

#include "platform/text/Text.h"

namespace platform {

REGISTER_COMPONENT(TextSizeGroup);

void TextSizeGroup::Fields(FieldVisitor& field) {
    field("label", label_);
}

void TextSizeGroup::OnEnable() {
    FindMembers();
}

void TextSizeGroup::OnChildrenChanged() {
    FindMembers();
}

void TextSizeGroup::FindMembers() {
    members_.clear();
    for (const auto& child : sceneObject().childObjects()) {
        // A child that bears the name itself is taken before its descendants are searched, so each
        // child adds one label at most.
        const Ref<SceneObject> label =
            child->name() == label_ ? Ref<SceneObject>(child.get()) : child->FindDescendant(label_);
        if (const Ref<Text> text = label ? label->GetComponent<Text>() : nullptr) {
            members_.push_back(text);
        }
    }
}

// Each label's own fit is kept with its placement, so this costs nothing until one of them changes.
void TextSizeGroup::OnLateFrame() {
    float shared = std::numeric_limits<float>::infinity();
    for (const Ref<Text>& text : members_) {
        if (text && text->isActiveAndEnabled() && text->autoSize()) {
            shared = std::min(shared, text->fittingFontSize());
        }
    }
    for (const Ref<Text>& text : members_) {
        if (text) {
            // Fits of 40, 32 and 36 give 32 to all. If no member counted, the minimum is still
            // infinite and 0 goes out, as in OnDisable.
            text->setSizeLimit(std::isfinite(shared) ? shared : 0);
        }
    }
}

void TextSizeGroup::OnDisable() {
    for (const Ref<Text>& text : members_) {
        if (text) {
            text->setSizeLimit(0);
        }
    }
}

}  // namespace platform
