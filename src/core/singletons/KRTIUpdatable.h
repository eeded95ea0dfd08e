#pragma once

#include "core/singletons/KRTTimeVals.h"

/// Something that its owner updates, in a fixed order, rather than the scene.
class KRTIUpdatable {
public:
    virtual ~KRTIUpdatable() = default;

    virtual void DoFirstUpdate() {}
    virtual void DoUpdate(KRTTimeVals) {}
};
