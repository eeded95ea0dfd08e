/*
 * Turns a canvas group's object on and off around a tween of its alpha. One flag holds the wanted
 * state, so a repeated request ends early, and both directions share a single tweener, which is
 * cancelled before the next begins.
 */
#include "screens/prompts/LumPromptFader.h"

#include <utility>

#include "platform/canvas/CanvasGroup.h"
#include "screens/hud/LumHudUtil.h"
#include "ui/tween/Tweens.h"

namespace Lumara {

void LumPromptFader::Fields(FieldVisitor& argField) {
    argField("canvasGroup", canvasGroup);
    argField("fadeDuration", _fadeDuration);
}

void LumPromptFader::HideImmediately() {
    isShowing = false;
    LumHudUtil::CancelTween(fadeTweener);
    canvasGroup->setAlpha(0);
    canvasGroup->sceneObject().SetActive(false);
}

bool LumPromptFader::Show() {
    if (std::exchange(isShowing, true)) {
        return false;
    }
    // The object goes on before the fade in, but off only once the fade out completes, so that
    // both can be seen.
    canvasGroup->sceneObject().SetActive(true);
    Fade(0, 1, {});
    return true;
}

bool LumPromptFader::Hide() {
    if (!std::exchange(isShowing, false)) {
        return false;
    }
    // The callback keeps its own reference to the group and needs nothing else of the fader.
    Fade(1, 0, [group = canvasGroup] { LumHudUtil::SetShown(group, false); });
    return true;
}

void LumPromptFader::Fade(float argFrom, float argTo, Action argOnComplete) {
    LumHudUtil::CancelTween(fadeTweener);
    fadeTweener = KRTCanvasGroupAlphaTweener::Create(
        argFrom, argTo, canvasGroup, {_fadeDuration, 0, TweenEasing::IOSEaseInOut, std::move(argOnComplete)});
    fadeTweener->Start();
}

}  // namespace Lumara
