#pragma once

#include <vector>

#include "core/Prelude.h"
#include "platform/scene/Fields.h"

/// A number that depends on the screen's shape. Authored as `{entries: [{aspectRatio: 1.5, value: 10}, ...]}`.
struct KRTAspectRatioLerpedValue {
    struct KRTAspectRatioValue {
        void Fields(FieldVisitor& argField);

        float aspectRatio = 0;
        float value = 0;
    };

    void Fields(FieldVisitor& argField) { argField("entries", entries); }

    float GetValue(const Rect& argCurrCameraRect) const;
    /// Blends the two nearest entries, and holds the outermost ones beyond them.
    float GetValue(float argCurrAspectRatio) const;

    /// In any order.
    std::vector<KRTAspectRatioValue> entries{{0, 0}};
};
