#pragma once

#include <optional>
#include <vector>

#include "metaui/playmenu/WBNPlayButtonConfig.h"
#include "platform/scene/Template.h"
#include "ui/views/KRTMultiLayoutElementBase.h"
#include "ui/widgets/KRTButton.h"

namespace platform {
class Image;
class Texture;
}  // namespace platform
class LocalizeText;
class WBNEventBadgeWidget;

/// A button of the play menu: an icon and a label, known by its id.
class WBNPlayMenuElementsButton : public KRTTMPButton {
public:
    void Fields(FieldVisitor& argField) override;

    void LoadConfig(const WBN::UI::WBNPlayButtonConfig& argConfig);
    /// Without a texture the badge keeps the picture it had. A button without a badge ignores this.
    void SetWeeklyEventsBadge(bool argEnabled, const std::shared_ptr<Texture>& argBadgeTexture);
    bool IsWeeklyEventBadgeShowing() const { return isEventBadgeShowing; }

    int buttonId() const { return _buttonId; }
    void setButtonId(int argId) { _buttonId = argId; }
    const Ref<Image>& buttonIcon() const { return _buttonIcon; }
    const Ref<LocalizeText>& buttonText() const { return _buttonText; }

private:
    int _buttonId = 0;
    Ref<Image> _buttonIcon;
    Ref<LocalizeText> _buttonText;
    Ref<WBNEventBadgeWidget> weeklyEventBadgeWidget;
    bool isEventBadgeShowing = false;
};

/// A play button of the simple style, whose shape follows its place in the stack so that the stack reads as one
/// rounded block. The bottom shape is the top one turned upside down.
class WBNSimplePlayMenuButton : public WBNPlayMenuElementsButton {
public:
    void Fields(FieldVisitor& argField) override;

    void SetupSimpleButton(WBN::UI::SimpleButtonType argButtonType);
    void UpdateButtonSprite();
    /// Keeps the label and the icon upright.
    void UpdateButtonLocalScale();
    void UpdateButtonSeparatorVisibility();

    WBN::UI::SimpleButtonType simpleButtonType() const { return _simpleButtonType; }

private:
    std::shared_ptr<Sprite> simpleHalfCurveSprite;
    std::shared_ptr<Sprite> simpleFullCurveSprite;
    std::shared_ptr<Sprite> simpleSquareSprite;
    Ref<Transform> buttonTransform;
    Ref<Image> buttonImage;
    Ref<Transform> buttonSeparator;
    WBN::UI::SimpleButtonType _simpleButtonType = WBN::UI::SimpleButtonType::Single;
};

/// One layout of the play menu: a header over a stack of play buttons, and a cancel button.
class WBNPlayMenuElements : public KRTMultiLayoutElementBase {
public:
    using Config = std::optional<WBN::UI::WBNPlayButtonConfig>;

    void Fields(FieldVisitor& argField) override;

    /// Reuses the buttons it has, adds the ones it lacks and switches off the rest, which keep their ids. An empty
    /// entry gets no button.
    void ConfigureWithButtons(const std::vector<Config>& argButtonDefinitions);
    void SetCancelButtonCallback(const Action& argOnCancel);
    /// The first with that id, switched off or not; after an error, empty.
    Ref<WBNPlayMenuElementsButton> GetButton(int argButtonId) const;
    void SetButtonCallback(const Action& argButtonCB, int argButtonID);
    void SetButtonSprite(int argButtonID, const std::shared_ptr<Sprite>& argNewImage);
    void SetButtonInteractability(bool argCanInteract, const std::vector<int>& argButtonIDs);
    void SetButtonVisibility(bool argIsVisible, const std::vector<int>& argButtonIDs);
    void SetHeaderText(LocKey argLocalizationKey);

    const std::vector<Ref<WBNPlayMenuElementsButton>>& allButtons() const { return _allButtons; }

private:
    template <typename Change>
    void ChangeButtons(const std::vector<int>& argButtonIDs, const Change& argChange) const;

    Template<WBNPlayMenuElementsButton> _playMenuButtonPrefab;
    Ref<LocalizeText> playMenuHeader;
    Ref<RectTransform> playMenuButtonParent;
    Ref<KRTTMPButton> cancelButton;
    std::vector<Ref<WBNPlayMenuElementsButton>> _allButtons;
};
