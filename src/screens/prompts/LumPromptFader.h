#pragma once

#include "platform/scene/Fields.h"
#include "ui/tween/KRTTweenerBase.h"

namespace platform {
class CanvasGroup;
}

namespace Lumara {

/// Fades a prompt that is not on the view stack in and out, and keeps its object off while it is hidden. A fade that
/// interrupts another starts from its own beginning.
class LumPromptFader {
public:
    void Fields(FieldVisitor& argField);

    float fadeDuration() const { return _fadeDuration; }
    void HideImmediately();
    // Each is false, and does nothing, if the prompt is that way already or fading to it.
    bool Show();
    bool Hide();

private:
    void Fade(float argFrom, float argTo, Action argOnComplete);

    Ref<CanvasGroup> canvasGroup;
    float _fadeDuration = 0.2f;
    KRTTweenerPtr fadeTweener;
    bool isShowing = false;
};

}  // namespace Lumara
