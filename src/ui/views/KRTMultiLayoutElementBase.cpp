/*
 * Holds the fields by which a view picks, shows and places an element, and can pose that element
 * without playing its transition. Views call for the pose after a layout change, so that the
 * element switched in stands where a finished show transition would have left it.
 */
#include "ui/views/KRTMultiLayoutElementBase.h"

#include "ui/views/KRTUIManager.h"

REGISTER_COMPONENT(KRTMultiLayoutElementBase);

void KRTMultiLayoutElementFields::LayoutFields(FieldVisitor& argField) {
    argField("layoutType", _layoutType);
    argField("presentationTarget", presentationTarget, Optional);
    argField("presentationParams", presentationParams, Optional);
    argField("isCovering", _isCovering);
    argField("constrainToSafeArea", _constrainToSafeArea);
}

void KRTMultiLayoutElementBase::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    LayoutFields(argField);
}

void KRTMultiLayoutElementBase::ForceElementsToPresented() {
    const auto params = GetPresentationParams();
    const Ref<Transform> target = GetPresentationTarget();
    const auto manager = KRTUIManager::instance();
    // Without a manager, as on the boot screen, there is no transition: the view is as authored.
    if (!target || !params || !manager) {
        rectTransform().setAnchoredPosition({});
    } else if (const auto tweener = manager->CreateTweener(target, params->presentParameters())) {
        // Position 1 is the transition's end. If no tweener comes back, the target stays where it
        // is.
        tweener->SampleTween(1, true);
    }
}
