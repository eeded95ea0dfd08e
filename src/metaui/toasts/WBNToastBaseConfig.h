#pragma once

#include "platform/assets/Texture.h"
#include "platform/base/Callback.h"
#include "ui/assets/KRTAsset.h"

/// The request for one toast. Its exact class chooses the view that shows it.
class WBNToastBaseConfig {
public:
    WBNToastBaseConfig(std::string argText, KRTAssetPtr<Texture> argIcon, float argShowDuration,
                       Action argTappedCB = {}, Action argDismissedCB = {},
                       bool argShouldUnderlineTextIfTappable = false, Action argShowingCB = {})
        : text(std::move(argText)),
          shouldUnderlineTextIfTappable(argShouldUnderlineTextIfTappable),
          icon(std::move(argIcon)),
          showDuration(argShowDuration),
          tappedCB(std::move(argTappedCB)),
          dismissedCB(std::move(argDismissedCB)),
          showingCB(std::move(argShowingCB)) {}
    virtual ~WBNToastBaseConfig() = default;

    /// A request that is no longer valid when its turn comes is dropped.
    virtual bool IsStillValid() { return true; }
    virtual void UnloadResources() { KRTAssetExtensions::UnloadSafely(icon); }

    std::string text;
    bool shouldUnderlineTextIfTappable;
    /// May be null.
    KRTAssetPtr<Texture> icon;
    /// The seconds for which it stays fully shown.
    float showDuration;
    Action tappedCB;
    Action dismissedCB;
    Action showingCB;
    bool canBeDismissedEarly = true;
    // 0 keeps the place that the view has. The standard view reads only the first two.
    float portraitYPosition = 0;
    float landscapeYPosition = 0;
    float portraitXPosition = 0;
    float landscapeXPosition = 0;
};
