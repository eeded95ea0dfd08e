#include "ui/views/KRTMultiLayoutElementBase.h"

#include "ui/views/KRTUIManager.h"

REGISTER_COMPONENT(KRTMultiLayoutElementBase);

void KRTMultiLayoutElementFields::Fields(FieldVisitor& argField) {
    argField("layoutType", layoutType);
    argField("presentationTarget", presentationTarget, Optional);
    argField("presentationParams", presentationParams, Optional);
    argField("isCovering", isCovering);
    argField("constrainToSafeArea", constrainToSafeArea);
}

void KRTMultiLayoutElementBase::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    layoutFields.Fields(argField);
}

void KRTMultiLayoutElementBase::ForceElementsToPresented() {
    const auto params = GetPresentationParams();
    if (!layoutFields.presentationTarget || !params) {
        rectTransform().setAnchoredPosition({});
    } else if (const auto tweener = KRTUIManager::instance()->CreateTweener(layoutFields.presentationTarget,
                                                                            params->presentParameters())) {
        tweener->SampleTween(1, true);
    }
}
