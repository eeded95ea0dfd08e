#pragma once

#include "metaui/messagebox/WBNMessageBoxController.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/text/TextStyle.h"

namespace Lumara {

/// The message box's widgets for one layout, with a close button and a sprite.
class LumMessageBoxElements : public WBNMessageBoxElements {
public:
    void Fields(FieldVisitor& argField) override;
    void Init() override;

    /// A missing sprite changes nothing.
    void SetSpriteImage(const std::shared_ptr<Sprite>& argSprite);
    void HideSpriteImage();
    Ref<Image> GetSpriteImage() const { return spriteImage; }
    void SetControlChildWidth(bool argControl);
    /// The pictures that `<sprite name="...">` in the main text looks in first.
    void SetTMPSpriteAssetForMainText(const std::shared_ptr<const InlineSpriteSet>& argSpriteAsset);

    Ref<Button> closeButton;

private:
    Ref<Image> spriteImage;
    Ref<VerticalLayoutGroup> imageContainerVerticalLayoutGroup;
};

/// The game's message box. If it is cancelable, its close button and a tap beside it cancel it like the back key.
class LumMessageBoxController : public WBNMessageBoxController {
public:
    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    void OnDestroy() override;
    void ViewWillBeShown() override;
    void ViewWillBeDismissed() override;
    bool clickingDimmerDismissesView() const override { return true; }
    void ViewDismissedByClickingDimmer() override { OnCloseButtonClicked(); }

    /// Takes a name such as "img_messagebox_warning_sprite". One that does not load leaves the box without a picture.
    void SetSpriteImage(const std::string& argImageName);
    void SetSpriteImage(const std::shared_ptr<Sprite>& argSprite);
    Ref<Image> GetSpriteImage() const;
    void SetControlChildWidth(bool argControl);
    /// Every layout's main text looks up its `<sprite name="...">` pictures there first.
    void SetTMPSpriteAssetForMainText(const std::shared_ptr<const InlineSpriteSet>& argSpriteAsset);
    /// Runs after the close button or a tap beside the box has closed it.
    void SetOnCloseAction(Action argAction) { onCloseAction = std::move(argAction); }
    void OnCloseButtonClicked();

private:
    std::vector<Ref<LumMessageBoxElements>> gameLayouts() const;

    KRTAssetPtr<Sprite> spriteImageAsset;
    Action onCloseAction;
};

}  // namespace Lumara
