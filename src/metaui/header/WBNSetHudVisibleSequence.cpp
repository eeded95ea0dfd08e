/*
 * Starts the HUD change at once and reports completion from a later update, at most once, even if
 * the callback re-enters `DoUpdate`.
 */
#include "metaui/header/WBNSetHudVisibleSequence.h"

#include "metaui/manager/WBNStandardUIManager.h"

void WBNSetHudVisibleSequence::StartSequence(Action argOnComplete) {
    triggerOnComplete = std::move(argOnComplete);
    WBNStandardUIManager::wbnInstance()->SetHUDVisible(setHudVisible);
}

void WBNSetHudVisibleSequence::DoUpdate(KRTTimeVals) {
    if (triggerOnComplete && !std::exchange(hasTriggeredComplete, true)) {
        std::exchange(triggerOnComplete, nullptr)();
    }
}
