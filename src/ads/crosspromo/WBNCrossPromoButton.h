#pragma once

#include "core/Prelude.h"
#include "core/events/KRTEvent.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Transform.h"
#include "ui/tween/KRTEasing.h"

class KRTTMPButton;
class KRTTweenSequencer;

namespace platform {
class RawImage;
}

/// How the buttons of the results tray bounce, one after the other.
struct WBNCrossPromoPulse {
    void Fields(FieldVisitor& argField);

    float startAnimDelay = 0.2f;
    float buttonAnimHeight1 = 50;
    float buttonAnimHeight2 = 20;
    float buttonDropHeight = 10;
    float buttonAnimUp1Duration = 0.18f;
    float buttonAnimUp2Duration = 0.12f;
    float buttonAnimDropDuration = 0.14f;
    TweenEasing buttonAnimEasing = TweenEasing::QuadOut;
    float buttonAnimInBetweenDelay = 0.1f;
};

/// Shows the promotion that is assigned to its placement tag. It is hidden until there is one.
class WBNCrossPromoButton : public Component {
public:
    void Fields(FieldVisitor& argField) override;
    void OnDestroy() override;

    void Init();
    bool IsCrossPromoButtonReady() const;
    void SetupCrossPromoButton();
    void ImpressionAction();
    void ClickAction();
    void LoadNewPlacement();
    /// Adds one bounce of the image to a sequence, which the caller starts.
    void AnimateButtonPulse(KRTTweenSequencer& argSequence, const WBNCrossPromoPulse& argPulse, float argDelay);

    std::string crossPromoTag;
    /// Raised after every set-up.
    KRTEvent<WBNCrossPromoButton&> buttonReady;

private:
    void HandleCrossPromoAdReady(const std::string& argTag);

    Ref<KRTTMPButton> button;
    Ref<RawImage> image;
    Ref<RectTransform> buttonImageTransform;
};
