#pragma once

#include <memory>
#include <vector>

#include "engine/level/InstructionPromptType.h"
#include "game/inventory/LumBoosterType.h"
#include "platform/assets/Sprite.h"
#include "ui/views/KRTMultiLayoutUI.h"

class KRTBadge;

namespace platform {
class Button;
class CanvasGroup;
}  // namespace platform

namespace Lumara {

class LumBoosterButton;

struct LumGameScreenFooterThemeData {
    void Fields(FieldVisitor& argField);

    std::shared_ptr<Sprite> boosterCountBackgroundSprite;
};

/// The footer's buttons for one layout.
class LumGameScreenFooterElements : public KRTMultiLayoutElementBase {
public:
    void Fields(FieldVisitor& argField) override;

    Ref<Button> pauseButton() const { return _pauseButton; }
    Ref<LumBoosterButton> GetButtonForType(LumBoosterType argType) const;

    void Init();
    void DoFirstUpdate();
    void DoUpdate(KRTTimeVals argTimeVals);
    void OnEnable() override;
    void HandleLayoutChanged(const KRTLayout& argLayout);
    void SetOnBoosterButtonsClicked(const Callback<void(LumBoosterType)>& argOnClicked);
    void SetSelectedBooster(LumBoosterType argType, bool argPlaySounds);
    void SetInteractable(bool argInteractable);
    void SetBadge(bool argShow, const Template<KRTBadge>& argBadge);
    void HandleBoosterFTUEPulseEffect(InstructionPromptType argPromptType);
    void SetThemeForLevel(bool argIsChallengeLevel);

private:
    void ShowWhenBoosterUnlocks(LumBoosterType argType);
    void UpdateBoosterButtonCounts();
    /// The row and column breakers share a lesson: while either is armed, neither pulses.
    bool IsButtonSelectedForSharedBoosterFTUE(const LumBoosterButton& argButton) const;

    Ref<RectTransform> safeAreaContainer;
    Ref<RectTransform> fullAreaContainer;
    Ref<Button> _pauseButton;
    Ref<RectTransform> pauseButtonBadgeContainer;
    std::vector<Ref<LumBoosterButton>> boosterButtons;
    /// Set up by the first update, after which the counts follow the inventory while the footer shows.
    bool buttonsReady = false;
    Ref<RectTransform> leftBarContainer;
    Ref<RectTransform> rightBarContainer;
    LumGameScreenFooterThemeData defaultThemeData;
    LumGameScreenFooterThemeData challengeThemeData;
};

/// The bar under the board, with the in-game boosters and the pause button. It follows the inventory by itself.
class LumGameScreenFooterController : public KRTMultiLayoutUI<LumGameScreenFooterElements> {
public:
    void Fields(FieldVisitor& argField) override;
    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    void HandleLayoutChanged(const KRTLayout& argCurrentLayout) override;
    void DoFirstUpdate() override;
    void DoUpdate(KRTTimeVals argTimeVals) override;

    Ref<CanvasGroup> canvasGroup() const { return _canvasGroup; }

    void SetOnBoosterButtonsClicked(const Callback<void(LumBoosterType)>& argOnClicked);
    /// Shows the game logic's armed booster.
    void UpdateSelectedBooster(bool argPlaySounds);
    void SetInteractable(bool argInteractable);
    void SetBadge(bool argShow, const Template<KRTBadge>& argBadge);
    void AnimateValueChange(LumBoosterType argType, int argBefore, int argAfter);
    /// Pulses the booster that the prompt teaches, until it is armed or has been used.
    void HandleBoosterFTUEPulseEffect(InstructionPromptType argPromptType);
    void DisableBoosterFTUEPulseEffect() { HandleBoosterFTUEPulseEffect(InstructionPromptType::None); }
    void SetThemeForLevel(bool argIsChallengeLevel);

private:
    void HandleBoosterButtonClicked(LumBoosterType argType) { onBoosterButtonPressed(argType); }

    Ref<CanvasGroup> _canvasGroup;
    Callback<void(LumBoosterType)> onBoosterButtonPressed;
    Vector3 defaultLocalPosition{0};
};

}  // namespace Lumara
