#include "ui/views/KRTMultiLayoutElementBase.h"

#include "ui/views/KRTUIManager.h"

REGISTER_COMPONENT(KRTMultiLayoutElementBase);

void KRTMultiLayoutElementBase::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("layoutType", _layoutType);
    argField("presentationTarget", presentationTarget, Optional);
    argField("presentationParams", presentationParams, Optional);
    argField("isCovering", _isCovering);
    argField("constrainToSafeArea", _constrainToSafeArea);
}

void KRTMultiLayoutElementBase::ForceElementsToPresented() {
    const auto params = GetPresentationParams();
    if (!presentationTarget || !params) {
        rectTransform().setAnchoredPosition({});
    } else if (const auto tweener =
                   KRTUIManager::instance()->CreateTweener(presentationTarget, params->presentParameters())) {
        tweener->SampleTween(1, true);
    }
}
