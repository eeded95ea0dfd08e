/*
 * Shows one hint at a time by driving the alpha of a single fade target with up to two tweens, the
 * second held back by a delay. A new hint or `CancelHintUI` first removes the tweens still held
 * from before. Text and position go to every layout, so they hold when the layout changes, while
 * width and height concern only the layout on display.
 */
#include "metaui/hints/WBNHintsBannerController.h"

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/text/Text.h"
#include "ui/tween/KRTPropertyTweeners.h"

REGISTER_COMPONENT(WBNHintsBannerElements);
REGISTER_COMPONENT(WBNHintsBannerController);

void WBNHintsBannerElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("hintBanner", hintBanner);
    argField("hintLabel", hintLabel);
}

void WBNHintsBannerController::Fields(FieldVisitor& argField) {
    KRTMultiLayoutUI::Fields(argField);
    argField("hintFadeTarget", hintFadeTarget);
}

void WBNHintsBannerController::ShowBannerWithText(const std::string& argText, float argFadeInDur, float argShowTime,
                                                  float argFadeOutDur, Action argOnFadeOutComplete) {
    // Otherwise the last hint's fade-out would take this one away.
    StopFades();
    SetHintText(argText);
    hintFadeTarget->setAlpha(0);
    fadeInTweener =
        KRTCanvasGroupAlphaTweener::GetPooledTween(0, 1, hintFadeTarget, {argFadeInDur, 0, TweenEasing::IOSEaseInOut});
    fadeInTweener->Start();
    if (argFadeOutDur >= 0) {
        // Both tweens start now, so the fade-out has to wait through the fade-in and the hold:
        // with 0.3 and 2 seconds it begins after 2.3. With a negative fade-out duration the
        // completion callback is never called.
        fadeOutTweener = KRTCanvasGroupAlphaTweener::GetPooledTween(
            1, 0, hintFadeTarget,
            {argFadeOutDur, argFadeInDur + argShowTime, TweenEasing::IOSEaseInOut, std::move(argOnFadeOutComplete)});
        fadeOutTweener->setBlockFrameRateLimiter(false);
        fadeOutTweener->Start();
    }
    sceneObject().SetActive(true);
}

void WBNHintsBannerController::StopFades() {
    for (const auto& fade : {std::exchange(fadeInTweener, nullptr), std::exchange(fadeOutTweener, nullptr)}) {
        if (fade) {
            fade->Remove(false, false);
        }
    }
}

void WBNHintsBannerController::CancelHintUI() {
    StopFades();
    sceneObject().SetActive(false);
}

void WBNHintsBannerController::SetHintText(const std::string& argText) {
    ForEachLayout([&](WBNHintsBannerElements& argLayout) { argLayout.hintLabel->setText(argText); });
}

void WBNHintsBannerController::SetCanvasPosition(Vector2 argPosition) {
    ForEachLayout(
        [&](WBNHintsBannerElements& argLayout) { argLayout.rectTransform().setAnchoredPosition(argPosition); });
}

void WBNHintsBannerController::SetWidth(float argWidth) {
    // Another layout keeps its own width until this is called while it is displayed.
    currentlyDisplayedElement()->hintBanner->rectTransform().SetSizeWithCurrentAnchors(0, argWidth);
}

float WBNHintsBannerController::GetHeight() const {
    return currentlyDisplayedElement()->hintBanner->rectTransform().rect().height;
}
