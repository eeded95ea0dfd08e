#pragma once

#include <memory>
#include <optional>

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
/// a lesson about an obstacle; from then on a tap goes round the messages, until a few more moves see the guide off.
/// One serves every level.
class LumInstructionPromptController : public KRTMultiLayoutUI<LumInstructionPromptElements> {
public:
    /// A tutorial level leaves these rows at the bottom of the board to the prompt.
    static constexpr int BOARD_ROWS_COVERED = 3;
    /// Once the lesson's own move has brought its last message, the guide stays for so many more moves.
    static constexpr int MOVES_AFTER_LESSON = 2;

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
    /// Counts down the moves after the lesson as the board comes to rest, and sees the guide off after the last.
    void HandleBoardSettled();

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
    /// The move that brought the message, when it is still under way, is not one of those counted.
    void CountMovesFromLastMessage(bool argIsMoveUnderWay);

    float _messageSwapFadeInTime = 0.2f;
    float _messageSwapFadeOutTime = 0.2f;
    InstructionPromptType currentInstructionPromptType = InstructionPromptType::None;
    int currentInstructionPromptMessageIndex = 0;
    /// None until the lesson's last message is up; then the board's rests left before the guide leaves.
    std::optional<int> movesLeftAfterLesson;
};

}  // namespace Lumara
