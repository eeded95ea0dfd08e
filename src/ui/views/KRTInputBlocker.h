#pragma once

#include "core/Prelude.h"
#include "platform/canvas/Graphic.h"
#include "platform/text/Text.h"

/// Draws nothing, but takes touches like any graphic.
class KRTNonDrawableGraphic : public Graphic {
public:
    void SetVerticesDirty() override {}

protected:
    void OnPopulateMesh(Geometry&) override {}
};

/// A text that takes touches; left empty, it is an invisible touch area.
class KRTTouchable : public Text {
public:
    KRTTouchable() { setRaycastTarget(true); }
};

/// Swallows every touch for a while.
class KRTInputBlocker : public Component {
public:
    void Fields(FieldVisitor& argField) override;
    void OnCreate() override { UnblockInput(); }

    /// Also moves above its siblings. There is nothing to see, whatever the argument.
    void BlockInput(bool argShowGraphic = false);
    void UnblockInput() { inputBlocker->setEnabled(false); }

private:
    Ref<KRTNonDrawableGraphic> inputBlocker;
};
