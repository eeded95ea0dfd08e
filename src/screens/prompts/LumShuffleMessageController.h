#pragma once

#include "screens/prompts/LumPromptFader.h"
#include "ui/views/KRTMultiLayoutUI.h"

namespace Lumara {

/// The shuffle message's text, which pops up from a smaller size.
class LumShuffleMessageElements : public KRTMultiLayoutElementBase {
public:
    void Fields(FieldVisitor& argField) override;

    void PlayTextAppearAnimation(float argDelay);
    void CancelAllAnimations();

private:
    Ref<RectTransform> textContainer;
    float textAppearDuration = 0.2f;
    float textAppearMinScale = 0.5f;
    TweenEasing textAppearEaseType = TweenEasing::BackOut;
    KRTTweenerPtr textAppearTween;
};

/// The band across the board while it shuffles itself for want of a move.
class LumShuffleMessageController : public KRTMultiLayoutUI<LumShuffleMessageElements> {
public:
    void Fields(FieldVisitor& argField) override;
    /// It starts hidden.
    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;

    void Show();
    void Hide();

private:
    LumPromptFader fader;
};

}  // namespace Lumara
