#pragma once

#include "ui/views/KRTMultiLayoutUI.h"

namespace platform {
class CanvasGroup;
class Image;
class Text;
}  // namespace platform
class KRTTweenerBase;

/// The hint banner's widgets for one layout.
class WBNHintsBannerElements : public KRTMultiLayoutElementBase {
public:
    void Fields(FieldVisitor& argField) override;

    Ref<Image> hintBanner;
    Ref<Text> hintLabel;
};

/// Fades a hint's text in, holds it and fades it out.
class WBNHintsBannerController : public KRTMultiLayoutUI<WBNHintsBannerElements> {
public:
    void Fields(FieldVisitor& argField) override;

    /// In seconds. With a negative fade-out it stays until `CancelHintUI`.
    void ShowBannerWithText(const std::string& argText, float argFadeInDur, float argShowTime, float argFadeOutDur,
                            Action argOnFadeOutComplete = {});
    void CancelHintUI();

    void SetHintText(const std::string& argText);
    void SetCanvasPosition(Vector2 argPosition);
    void SetWidth(float argWidth);
    float GetHeight() const;

private:
    void StopFades();

    Ref<CanvasGroup> hintFadeTarget;
    std::shared_ptr<KRTTweenerBase> fadeInTweener;
    std::shared_ptr<KRTTweenerBase> fadeOutTweener;
};
