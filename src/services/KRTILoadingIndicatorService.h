#pragma once

#include "core/Prelude.h"

/// The waiting overlay, for services that make the player wait. A UI manager offers it by deriving from this.
class KRTILoadingIndicatorService {
public:
    virtual ~KRTILoadingIndicatorService() = default;

    /// Gives the operation's id, which is never 0.
    virtual unsigned ShowLoadingIndicator(Action argOnCancelled, float argShowDelay, bool argCancelable) = 0;
    virtual void DismissLoadingIndicator(unsigned argOperationId) = 0;
};
