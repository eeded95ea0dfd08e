#pragma once

#include <memory>

#include "engine/level/InstructionPromptType.h"
#include "platform/scene/Animation.h"
#include "ui/tween/KRTTweenerBase.h"
#include "ui/views/KRTMultiLayoutUI.h"

namespace platform {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace platform

namespace Lumara {

class LumInstructionPromptController;

/// The guide and its speech bubble, for one layout. Each animation replaces the one that is running.
class LumInstructionPromptElements : public KRTMultiLayoutElementBase {
public:
    void Fields(FieldVisitor& argField) override;
    void Init(const Ref<LumInstructionPromptController>& argController) { controller = argController; }

    Ref<RectTransform> promptContainer() const { return _promptContainer; }
    void SetOnPromptPressedCallback(const Action& argOnPressed);
    /// An empty text hides its label.
    void SetMessage(InstructionPromptType argType, int argIndex);

    void PlayShowAnimation(Action argOnComplete);
    /// Poses it as the show animation leaves it.
    void ShowImmediately();
    void PlayHideAnimation(Action argOnComplete);
    void PlaySwapMessageAnimation(InstructionPromptType argType, int argStartIndex, int argEndIndex);
    bool IsAnimating() const { return currentTweener && currentTweener->tweenRunning(); }
    void CancelCurrentTweener();

private:
    void Play(KRTTweenerPtr argTweener);

    Ref<RectTransform> _promptContainer;
    Ref<CanvasGroup> canvasGroup;
    Ref<Button> button;
    Ref<Text> headerTextLabel;
    Ref<Text> bodyTextLabel;
    Ref<Image> characterImage;
    Ref<Animation> animator;
    std::shared_ptr<AnimationClip> showAnimation;

    Ref<LumInstructionPromptController> controller;
    KRTTweenerPtr currentTweener;
};

/// The guide's lesson on a tutorial level, below the board. The move that it asks for brings the next message, or ends
/// a lesson about an obstacle; from then on a tap goes round the messages. One serves every level.
class LumInstructionPromptController : public KRTMultiLayoutUI<LumInstructionPromptElements> {
public:
    /// A tutorial level leaves these rows at the bottom of the board to the prompt.
    static constexpr int BOARD_ROWS_COVERED = 3;

    void Fields(FieldVisitor& argField) override;
    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    void HandleLayoutChanged(const KRTLayout& argCurrentLayout) override;

    /// Seconds for which the old message fades out.
    float messageSwapFadeInTime() const { return _messageSwapFadeInTime; }
    /// Seconds for which the new one fades in.
    float messageSwapFadeOutTime() const { return _messageSwapFadeOutTime; }

    bool IsShowingPrompt() const { return currentInstructionPromptType != InstructionPromptType::None; }
    void ShowInstructionPrompt(InstructionPromptType argType);
    void HideCurrentPrompt();
    void HandleCorrectMoveMade();

private:
    void PositionPrompt();
    void SetupForInstructionType(InstructionPromptType argType);
    void SetPromptMessageIndex(int argIndex);
    void ShowPromptForNewGame();
    void ShowPromptForResumedGame();
    void SettleBehindBoard();
    void SwapToInstructionPromptMessageIndex(int argIndex);
    void HandleOnPromptPressed();
    bool HasCorrectFTUEMoveBeenMade() const;

    float _messageSwapFadeInTime = 0.2f;
    float _messageSwapFadeOutTime = 0.2f;
    InstructionPromptType currentInstructionPromptType = InstructionPromptType::None;
    int currentInstructionPromptMessageIndex = 0;
};

}  // namespace Lumara
