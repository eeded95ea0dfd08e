#pragma once

#include <memory>

#include "platform/scene/Component.h"
#include "ui/assets/KRTAsset.h"

namespace platform {
class RawImage;
class Texture;
}  // namespace platform
class KRTTMPButton;
class WBNCustomizationOption;

/// The view of one option in the customization picker. A game's subclass draws the option.
class WBNCustomizeItem : public Component {
public:
    void Fields(FieldVisitor& argField) override;
    void OnStart() override;
    void OnDestroy() override;

    /// Lets go of what it showed, then shows the option at that size.
    void SetOption(const std::shared_ptr<WBNCustomizationOption>& argOption, Vector2 argSize);
    void OnPointerClick();

    virtual void UnloadAssets() = 0;
    virtual void LoadViewForOption(const std::shared_ptr<WBNCustomizationOption>& argOption, Vector2 argSize) = 0;
    virtual void ResetView();

    /// The part of it that scrolling brings into view.
    const Ref<RectTransform>& scrollToSizer() const { return _scrollToSizer; }
    /// Null while it shows nothing.
    const std::shared_ptr<WBNCustomizationOption>& option() const { return _option; }

    Callback<void(WBNCustomizeItem&)> itemClicked;

protected:
    Ref<KRTTMPButton> targetButton;

private:
    Ref<RectTransform> _scrollToSizer;
    std::shared_ptr<WBNCustomizationOption> _option;
};

/// Shows a background option's thumbnail, holding one reference to it at a time.
class WBNCustomizeBackgroundItem : public WBNCustomizeItem {
public:
    void Fields(FieldVisitor& argField) override;

    void UnloadAssets() override;
    void LoadViewForOption(const std::shared_ptr<WBNCustomizationOption>& argOption, Vector2 argSize) override;
    void ResetView() override;

    bool holdsThumbnail() const { return loadedThumbnailAsset != nullptr; }

private:
    Ref<RawImage> targetImage;
    KRTAssetPtr<Texture> loadedThumbnailAsset;
};
