/*
 * Shows one goal on a card with two faces and animates the changes between states. The goal held
 * in _model is the source of what is drawn: ReloadViewFromModel copies it onto both faces, and the
 * flip calls that method while the card is edge-on. Completion is a chain of tweens, a fade
 * followed by a check mark that grows and shrinks, and the caller's callback waits in
 * completionCallback until the last one ends. Running tweens are kept in fields so that a cancel
 * or a new request can end them first. Button clicks leave as events that carry the card itself.
 */
#include "goals/screen/WBNGoalView.h"

#include "goals/daily/WBNGoalsManager.h"
#include "metaui/WBNWidgets.h"
#include "platform/canvas/LayoutElement.h"
#include "ui/text/KRTLocalization.h"
#include "ui/tween/Tweens.h"
#include "ui/widgets/KRTHorizontalFill.h"

REGISTER_COMPONENT(WBNGoalView);

namespace {

constexpr float GREY_SECONDS = 0.33f;
constexpr float COMPLETION_FADE_SECONDS = 0.33f;
constexpr float CHECKMARK_POP_SECONDS = 0.16f;
// The delay is as long as the completion fade, so the check mark starts to grow when the completed
// face is fully visible. Growing ends at 0.33 + 0.16 = 0.49 s and shrinking at 0.65 s.
constexpr float CHECKMARK_POP_DELAY = 0.33f;
constexpr float CHECKMARK_POP_SCALE = 1.5f;

// The field is emptied before the tween is removed, so a completion that runs during the removal
// finds no tween there and may store a new one. A null field is left alone.
void EndTween(KRTTweenerPtr& argTween, bool argCallOnComplete) {
    if (const KRTTweenerPtr tween = std::exchange(argTween, nullptr)) {
        tween->Remove(true, argCallOnComplete);
    }
}

}  // namespace

void WBNGoalView::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("parentIncomplete", parentIncomplete);
    argField("textDescription", textDescription);
    argField("image", image, Optional);
    argField("parentProgress", parentProgress);
    argField("textProgress", textProgress);
    argField("sliderProgress", sliderProgress);
    argField("coinIconTransform", _coinIconTransform);
    argField("textRewardQty", textRewardQty);
    argField("buttonSkip", buttonSkip);
    argField("buttonPlay", buttonPlay);
    argField("parentComplete", parentComplete);
    argField("textDescriptionComplete", textDescriptionComplete);
    argField("imageComplete", imageComplete, Optional);
    argField("textRewardComplete", textRewardComplete);
    argField("parentCheckmarkScale", parentCheckmarkScale);
    argField("flipRootTransform", flipRootTransform, Optional);
    argField("flipAnimationTime", flipAnimationTime);
    argField("goalIndex", _goalIndex);
    argField("disableOverlay", disableOverlay);
}

void WBNGoalView::OnCreate() {
    // Clearing first leaves this card as the sole listener of its buttons, so one click triggers
    // one event.
    buttonSkip->onClick.Clear();
    buttonSkip->onClick += Bind(this, [this] { onSkipClicked.Trigger(*this); });
    buttonPlay->onClick.Clear();
    buttonPlay->onClick += Bind(this, [this] { onPlayClicked.Trigger(*this); });
}

// Without a goal the card keeps whatever it showed before. Both faces get the same texts and
// picture, so either can be shown afterwards without another reload.
void WBNGoalView::ReloadViewFromModel() {
    if (!_model) {
        return;
    }
    const std::string description = _model->GetGoalDisplayDescription();
    for (const Ref<Text>& text : {textDescription, textDescriptionComplete}) {
        text->setAlignment(Alignment::TopLeft);
        text->setText(description);
    }
    const bool hasImage = _model->HasImage();
    for (const Ref<RawImage>& picture : {image, imageComplete}) {
        WBNWidgets::SetActive(picture, hasImage);
        if (hasImage && picture) {
            ApplyTextureToImage(_model->GetImage(), picture);
        }
    }
    parentProgress->SetActive(_model->showProgressBar);
    const int current = _model->GetProgressCurValue();
    const int maximum = _model->GetProgressMaxValue();
    textProgress->setText(Format(LocStringExtentions::Get(LocKey::WBN_PROGRESS_LABEL_FORMAT), current, maximum));
    // A maximum of zero gives an empty bar instead of a division by zero. Progress 3 of 4 fills
    // 0.75, and 5 of 4 is held at 1 although the label still shows the unclamped 5.
    sliderProgress->setFillAmount(maximum > 0 ? std::clamp(float(current) / float(maximum), 0.f, 1.f) : 0.f);
    const int reward = _model->xpAwarded + (_model->isPremiumGoal ? _model->premiumXpBonus : 0);
    const std::string rewardText = ToText(reward, "N0", KRTLocalization::currentCulture());
    textRewardQty->setText(rewardText);
    textRewardComplete->setText(rewardText);
    // A goal that is merely Awarded still shows its incomplete face, which leaves
    // AnimateGoalCompletion something to fade over.
    SetViewChecked(_model->currentGoalState() == GoalState::AwardedAndSeen);
}

void WBNGoalView::LoadModelImmediate(WBNGoalPtr argGoal) {
    _model = std::move(argGoal);
    ReloadViewFromModel();
}

void WBNGoalView::ApplyTextureToImage(const std::shared_ptr<Texture>& argTexture, const Ref<RawImage>& argImage) {
    argImage->setTexture(argTexture);
    // The picture keeps its height and takes its width from the texture's proportions: at height
    // 80, a 200 by 100 texture gives 80 * 200 / 100 = 160. A texture without height is skipped
    // because it would divide by zero.
    if (const auto layout = argImage->GetComponent<LayoutElement>(); layout && argTexture && argTexture->height() > 0) {
        const float width =
            argImage->rectTransform().rect().height * float(argTexture->width()) / float(argTexture->height());
        layout->setPreferredWidth(width);
        layout->setMinWidth(width);
    }
}

// The flip squashes the card's height to zero, swaps the content and stretches it back. Buttons
// are off meanwhile and then return to the state they had at the start, so a flip during a locked
// screen does not unlock them. Without a flip root everything happens at once, and argOnComplete
// runs before this method returns.
void WBNGoalView::AnimateModelToNew(WBNGoalPtr argGoal, Action argOnComplete) {
    if (argGoal) {
        _model = std::move(argGoal);
    }
    // Both states must be read before the next call switches the buttons off, or the flip would
    // restore them as off.
    const bool couldPlay = buttonPlay->interactable();
    const bool couldSkip = buttonSkip->interactable();
    SetButtonsInteractable(false);
    // A tween that outlives the card's screen still ends with its completion, so each completion here first checks
    // that the card is still there.
    const Action finish = Bind(this, [this, couldPlay, couldSkip, argOnComplete] {
        if (isDestroyed()) {
            return;
        }
        if (flipRootTransform) {
            FlipHalf(Vector3(1, 0, 1), Vector3(1), Bind(this, [this, couldPlay, couldSkip, argOnComplete] {
                         if (isDestroyed()) {
                             return;
                         }
                         SetPlayButtonInteractable(couldPlay);
                         SetSkipButtonInteractable(couldSkip);
                         argOnComplete();
                     }));
        }
        ReloadViewFromModel();
        if (!flipRootTransform) {
            SetPlayButtonInteractable(couldPlay);
            SetSkipButtonInteractable(couldSkip);
            argOnComplete();
        }
    });
    if (CanPlaySounds() && _model) {
        // The model has already been replaced here, so the sound fits the goal being flipped to,
        // while the face still shows the earlier content.
        const WBNGoalAudioHooks& sounds = WBNGoalsManager::instance()->audioHooks();
        (_model->isPremiumGoal ? sounds.premiumGoalFlip : sounds.goalFlip).Play();
    }
    if (flipRootTransform) {
        FlipHalf(Vector3(1), Vector3(1, 0, 1), finish);
    } else {
        finish();
    }
}

// Each half takes half of flipAnimationTime, 0.18 s of the default 0.36 s. The callers check
// flipRootTransform before they come here.
void WBNGoalView::FlipHalf(Vector3 argFrom, Vector3 argTo, Action argOnDone) {
    KRTScaleTweener::GetPooledTween(argFrom, argTo, flipRootTransform,
                                    {flipAnimationTime / 2, 0, TweenEasing::Linear, std::move(argOnDone)})
        ->Start();
}

// The completed face starts transparent over the incomplete one, which is hidden only when the
// fade is over, so the card never looks empty in between. The callback runs after the check mark
// has shrunk back, not after the fade.
void WBNGoalView::AnimateGoalCompletion(Action argOnComplete) {
    completionCallback = std::move(argOnComplete);
    parentComplete->sceneObject().SetActive(true);
    parentComplete->setAlpha(0);
    completionFade = KRTCanvasGroupAlphaTweener::GetPooledTween(
        0, 1, parentComplete, {COMPLETION_FADE_SECONDS, 0, TweenEasing::Linear, Bind(this, [this] {
                                   if (!isDestroyed()) {
                                       parentIncomplete->SetActive(false);
                                   }
                               })});
    completionFade->Start();
    const Vector3 popped(CHECKMARK_POP_SCALE, CHECKMARK_POP_SCALE, 1);
    checkmarkTween = KRTScaleTweener::GetPooledTween(
        Vector3(1), popped, parentCheckmarkScale,
        {CHECKMARK_POP_SECONDS, CHECKMARK_POP_DELAY, TweenEasing::Linear, Bind(this, &WBNGoalView::CheckmarkDown)});
    checkmarkTween->Start();
}

void WBNGoalView::CheckmarkDown() {
    if (isDestroyed()) {
        return;
    }
    const std::vector<WBNAudioHook>& awarded = WBNGoalsManager::instance()->audioHooks().goalAwarded;
    // The cast turns a negative index into a huge number, so this one comparison rejects indexes
    // beyond either end of the list.
    if (size_t(_goalIndex) < awarded.size() && CanPlaySounds()) {
        awarded[_goalIndex].Play();
    }
    const Vector3 popped(CHECKMARK_POP_SCALE, CHECKMARK_POP_SCALE, 1);
    // The shrinking tween takes the place of the growing one in checkmarkTween, so a cancel finds
    // whichever half is running.
    checkmarkTween = KRTScaleTweener::GetPooledTween(popped, Vector3(1), parentCheckmarkScale,
                                                     {CHECKMARK_POP_SECONDS, 0, TweenEasing::Linear, Bind(this, [this] {
                                                          checkmarkTween = nullptr;
                                                          // The callback is moved out before it is called, so
                                                          // one that it stores for a further animation is not
                                                          // wiped afterwards.
                                                          std::exchange(completionCallback, {})();
                                                      })});
    checkmarkTween->Start();
}

// The fade is ended with its completion, which hides the incomplete face. The check mark is ended
// without it, since CheckmarkDown would play the sound and start another tween, and its scale is
// therefore reset by hand. The stored callback is dropped even when it is not to be called.
void WBNGoalView::CancelAnimateGoalCompletion(bool argPerformCallback) {
    EndTween(completionFade, true);
    const Action callback = std::exchange(completionCallback, {});
    EndTween(checkmarkTween, false);
    parentCheckmarkScale->setLocalScale(Vector3(1));
    if (argPerformCallback) {
        callback();
    }
}

// This sets the faces directly and leaves tweens running, so a completion under way has to be
// cancelled before it, or its fade goes on changing the alpha.
void WBNGoalView::SetViewChecked(bool argChecked) {
    parentIncomplete->SetActive(!argChecked);
    parentComplete->sceneObject().SetActive(argChecked);
    parentComplete->setAlpha(argChecked ? 1 : 0);
}

void WBNGoalView::SetViewEnabled(bool argEnabled, bool argAnimate) {
    // The overlay's active flag is the record of the greyed state. Enabling a card that is not
    // greyed, or greying one that already is, returns without touching any tween.
    const bool isGreyed = disableOverlay->sceneObject().activeSelf();
    if (isGreyed != argEnabled) {
        return;
    }
    EndTween(overlayTween, false);
    if (argEnabled) {
        if (!argAnimate) {
            disableOverlay->setAlpha(0);
            disableOverlay->sceneObject().SetActive(false);
            return;
        }
        overlayTween = KRTCanvasGroupAlphaTweener::GetPooledTween(
            disableOverlay->alpha(), 0, disableOverlay, {GREY_SECONDS, 0, TweenEasing::Linear, Bind(this, [this] {
                                                             if (!isDestroyed()) {
                                                                 disableOverlay->sceneObject().SetActive(false);
                                                             }
                                                         })});
        overlayTween->Start();
        return;
    }
    disableOverlay->sceneObject().SetActive(true);
    if (!argAnimate) {
        disableOverlay->setAlpha(1);
        return;
    }
    overlayTween = KRTCanvasGroupAlphaTweener::GetPooledTween(0, 1, disableOverlay, {GREY_SECONDS});
    overlayTween->Start();
}

void WBNGoalView::SetButtonsInteractable(bool argInteractable) {
    SetPlayButtonInteractable(argInteractable);
    SetSkipButtonInteractable(argInteractable);
}

void WBNGoalView::SetPlayButtonInteractable(bool argInteractable) {
    buttonPlay->setInteractable(argInteractable);
}

void WBNGoalView::SetSkipButtonInteractable(bool argInteractable) {
    buttonSkip->setInteractable(argInteractable);
}

void WBNGoalView::SetPlayButtonVisible(bool argVisible) {
    buttonPlay->sceneObject().SetActive(argVisible);
}

void WBNGoalView::SetSkipButtonVisible(bool argVisible) {
    buttonSkip->sceneObject().SetActive(argVisible);
}

void WBNGoalView::SetTMPSpriteAssetForDescText(const std::shared_ptr<const InlineSpriteSet>& argSpriteAsset) {
    for (const Ref<Text>& text : {textDescription, textDescriptionComplete}) {
        text->setInlineSprites(argSpriteAsset);
    }
}

void WBNGoalView::CleanUpImageData() {
    if (_model) {
        _model->CleanUpImageData();
    }
}
