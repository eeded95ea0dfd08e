#pragma once

#include "core/Prelude.h"
#include "platform/scene/DataAsset.h"

/// A colour that several templates share.
class KRTColorSO : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override;

    Color value;
};

/// A colour setting: its own colour, unless it names a shared one.
struct KRTColorField {
    void Fields(FieldVisitor& argField);
    Color GetColor() const { return colorObject ? colorObject->value : manualColor; }

    Color manualColor = Color::WHITE;
    std::shared_ptr<KRTColorSO> colorObject;
};
