/*
 * Exposes the overlay's settings as fields and, on creation, registers as the instance if there is
 * none before destroying its own scene object.
 */
#include "core/debug/KRTDebugExceptionNotifier.h"

REGISTER_COMPONENT(KRTDebugExceptionNotifier);

void KRTDebugExceptionNotifier::Fields(FieldVisitor& argField) {
    KRTSingletonBehaviour::Fields(argField);
    argField("timeToShow", timeToShow);
    argField("simultaneousExceptionsToDisplay", simultaneousExceptionsToDisplay);
    argField("isEnabled", isEnabled);
}

void KRTDebugExceptionNotifier::OnCreate() {
    if (!instance()) {
        setInstance(this);
    }
    sceneObject().Destroy();
}
