#pragma once

#include "core/events/KRTEvent.h"
#include "core/singletons/KRTSingletonBehaviour.h"

/// The settings of a development overlay for exceptions. Players must never see one, so it destroys its own object.
class KRTDebugExceptionNotifier : public KRTSingletonBehaviour<KRTDebugExceptionNotifier> {
public:
    void Fields(FieldVisitor& argField) override;
    void OnCreate() override;

    float timeToShow = 5;
    int simultaneousExceptionsToDisplay = 6;
    bool isEnabled = true;
    KRTEvent<> onExceptionClicked;
};
