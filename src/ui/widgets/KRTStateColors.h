#pragma once

#include "core/Prelude.h"
#include "platform/canvas/Selectable.h"
#include "platform/scene/DataAsset.h"

/// Tints that several controls share. The other states keep the standard ones.
class KRTStateColors : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override;

    operator ColorBlock() const {
        return {.normalColor = normalColor, .highlightedColor = highlightedColor, .disabledColor = disabledColor};
    }

    Color normalColor = Color::WHITE;
    Color highlightedColor = Color::WHITE;
    Color disabledColor = Color::WHITE;
};
