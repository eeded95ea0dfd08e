#pragma once

#include "core/collections/KRTTuple.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"

/// A canvas scaler that the UI manager drives.
class KRTCanvasScaler : public CanvasScaler {
public:
    void ForceUpdate() const { Apply(); }
};

using KRTCanvasPair = KRTTuple<Ref<Canvas>, Ref<KRTCanvasScaler>>;
