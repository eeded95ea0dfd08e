#pragma once

#include "core/Prelude.h"
#include "platform/scene/Component.h"
#include "ui/text/LocString.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

/// The whole of a game that does not run: why, in its own window, until the player closes it by its button, the back
/// key or Return. The system's reason, where it gave one, comes below in small print.
class KRTRefusalScreen : public Component {
public:
    void Fields(FieldVisitor& argField) override;
    void OnCreate() override;
    void OnFrame() override;

private:
    Ref<Button> okButton;
    Ref<Text> reasonText;
};
