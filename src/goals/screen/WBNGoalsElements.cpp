/*
 * Fills one layout of the goals popup and plays its animations, reporting button clicks as events
 * that carry a slot index. Refresh loads the goals into the views and sets the checked and bonus
 * states without animation; the animated calls then move those states on and report back through a
 * completion callback. Running tweens, the bonus timer and the pending scroll callback are held in
 * fields, so that each Cancel method can end what its partner started. Init has to run first,
 * because it records the normal colours that the bonus state switches back to.
 */
#include "goals/screen/WBNGoalsElements.h"

#include "core/scene/ScrollRectExtensions.h"
#include "goals/daily/WBNGoalsManager.h"
#include "metaui/WBNWidgets.h"
#include "ui/text/KRTLocalization.h"
#include "ui/tween/Tweens.h"

REGISTER_COMPONENT(WBNGoalsElements);

namespace {

constexpr float CELL_FADE_SECONDS = 0.33f;
constexpr float POP_SECONDS = 0.16f;
// Counted from the start of the completion animation. The checkmark waits 0.33 s, grows for 0.16 s
// and shrinks for 0.16 s, so it rests again after 0.65 s, well after the cell's 0.33 s fade.
constexpr float POP_DELAY = 0.33f;
constexpr float POP_SCALE = 1.5f;
constexpr float BONUS_CHECK_STAGGER = 0.16f;
constexpr float BONUS_CHECK_DELAY = 0.083f;
constexpr float SLOT_GLOW_LENGTH = 0.5f;
constexpr float BONUS_GLOW_LENGTH = 0.66f;
// Both bonus delays count from the start of AnimateBonusAchieved: the cell begins to switch at
// 0.66 s and its glow follows at 0.916 s, about a quarter of a second later.
constexpr float BONUS_GLOW_DELAY = 0.916f;
constexpr float BONUS_CELL_DELAY = 0.66f;
// White with zero alpha rather than plain zero, so that a fade from WHITE changes the opacity and
// not the hue.
constexpr Color CLEAR_WHITE{1, 1, 1, 0};
constexpr Color WHITE{1, 1, 1, 1};

// A slot without a goal counts as not seen, which also keeps Refresh from showing the bonus as
// achieved.
bool IsSeen(const WBNGoalPtr& argGoal) {
    return argGoal && argGoal->currentGoalState() == GoalState::AwardedAndSeen;
}

template <typename T>
Ref<T> At(const std::vector<Ref<T>>& argItems, int argIndex) {
    // The cast turns a negative index into a huge one, so this one comparison rejects both ends.
    // Callers get null for a slot that the list does not cover.
    return size_t(argIndex) < argItems.size() ? argItems[argIndex] : nullptr;
}

void End(KRTTweenerPtr& argTween, bool argCallOnComplete) {
    // The field is emptied before the tween is removed, so a completion that runs during the
    // removal finds no tween there and may store a new one.
    if (const KRTTweenerPtr tween = std::exchange(argTween, nullptr)) {
        tween->Remove(true, argCallOnComplete);
    }
}

void EndAll(std::vector<KRTTweenerPtr>& argTweens, bool argCallOnComplete) {
    // The whole list is swapped out first. A completion that adds tweens to it cannot upset this
    // loop, and the tweens it adds are not ended here.
    for (KRTTweenerPtr& tween : std::exchange(argTweens, {})) {
        End(tween, argCallOnComplete);
    }
}

}  // namespace

void WBNGoalsElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("goalViews", goalViews);
    argField("goalScrollRect", goalScrollRect);
    argField("textCountdownTimer", textCountdownTimer);
    argField("buttonDone", buttonDone);
    argField("infoButton", infoButton, Optional);
    // The goalIncomplete and goalComplete lists run parallel to goalViews and share its slot
    // index. Most lookups go through At, so a shorter list leaves out that slot's effect.
    argField("goalIncompleteParents", goalIncompleteParents);
    argField("goalCompleteParents", goalCompleteParents);
    argField("goalCompleteCheckmarks", goalCompleteCheckmarks);
    argField("goalCompleteRadialGlows", goalCompleteRadialGlows);
    argField("goalCompleteStarGlows", goalCompleteStarGlows);
    argField("bonusIncompleteParent", bonusIncompleteParent);
    argField("bonusIncompleteAmountText", bonusIncompleteAmountText);
    argField("bonusIncompleteBackground", bonusIncompleteBackground);
    argField("bonusCompleteParent", bonusCompleteParent);
    argField("bonusCompleteAmountText", bonusCompleteAmountText);
    argField("bonusCoinIconTransform", _bonusCoinIconTransform);
    argField("bonusCompleteRadialGlow", bonusCompleteRadialGlow);
    argField("bonusCompleteStarGlow", bonusCompleteStarGlow);
    argField("bonusCompleteTimerTextColor", bonusCompleteTimerTextColor);
    argField("bonusCompleteProgressBarColor", bonusCompleteProgressBarColor);
    argField("goalProgressBarBackground", goalProgressBarBackground);
}

void WBNGoalsElements::Init() {
    buttonDone->onClick += Bind(this, [this] { onButtonDoneClicked.Trigger(); });
    if (infoButton) {
        infoButton->onClick += Bind(this, [this] { onInfoButtonClicked.Trigger(); });
    }
    const std::string bonus =
        ToText(WBNGoalsManager::instance()->bonusExperience(), "N0", KRTLocalization::currentCulture());
    bonusIncompleteAmountText->setText(bonus);
    bonusCompleteAmountText->setText(bonus);
    // Both normal colours must be read before Refresh below, which may already recolour the timer
    // and the bar for an achieved bonus. Read afterwards, the bonus colours would be taken for the
    // normal ones.
    bonusIncompleteTimerTextColor = textCountdownTimer->color();
    goalProgressBarBackgroundColor = goalProgressBarBackground->color();
    for (const Ref<WBNGoalView>& view : goalViews) {
        // The index is asked of the view at the moment of the click, not fixed here when the
        // handler is added.
        view->onPlayClicked += Bind(this, [this](WBNGoalView& argView) { onPlayClicked.Trigger(argView.goalIndex()); });
        view->onSkipClicked += Bind(this, [this](WBNGoalView& argView) { onSkipClicked.Trigger(argView.goalIndex()); });
    }
    Refresh();
}

void WBNGoalsElements::Refresh() {
    if (!WBNGoalsManager::IsGoalsEnabled()) {
        return;
    }
    const WBNGoalsManager& manager = *WBNGoalsManager::instance();
    // Old goals take precedence: while there are any, every slot shows its old goal and the active
    // ones stay hidden until they are flipped in.
    const bool showsOld = manager.hasOldGoals();
    bool allSeen = true;
    for (int slot = 0; slot < numGoalViews(); ++slot) {
        const WBNGoalPtr goal = showsOld ? manager.GetOldGoalAtIndex(slot) : manager.GetActiveGoalAtIndex(slot);
        // A slot without a goal keeps whatever its view showed before.
        if (goal) {
            goalViews[slot]->LoadModelImmediate(goal);
            SetGoalChecked(slot, IsSeen(goal), false);
        }
        allSeen = allSeen && IsSeen(goal);
    }
    // This only ever switches the bonus on. Going back to the incomplete look takes a call to
    // SetBonusAchieved with false.
    if (allSeen) {
        SetBonusAchieved(true, false);
    }
}

WBNGoalView* WBNGoalsElements::GetGoalViewAtIndex(int argIndex) const {
    return At(goalViews, argIndex).get();
}

void WBNGoalsElements::ScrollToGoalAtIndex(int argIndex, bool argAnimated, Action argOnComplete, bool argAlwaysDelay) {
    WBNGoalView* view = GetGoalViewAtIndex(argIndex);
    // With nothing to scroll, the completion still runs at once, so a caller waiting on it can go
    // on.
    if (!goalScrollRect || !goalScrollRect->content || !view) {
        argOnComplete();
        return;
    }
    RectTransform& content = *goalScrollRect->content;
    const Vector2 start = content.anchoredPosition();
    Vector2 target = ScrollRectExtensions::AutoPositionToItem(*goalScrollRect, view->rectTransform(), {}, true);
    // The list only scrolls up and down, and never past its ends.
    const float overflow = content.rect().height - goalScrollRect->viewport->rect().height;
    // With content 900 high in a viewport of 600, y stays within 0 to 300, so a target of 420
    // becomes 300. For content shorter than the viewport the overflow is negative; the inner max
    // makes the range 0 to 0, as clamp needs a lower bound that is not above the upper one.
    target = Vector2(start.x, std::clamp(target.y, 0.f, std::max(0.f, overflow)));
    content.setAnchoredPosition(target);
    // The list already stands at the target here. That is enough when no animation is wanted or
    // the distance is below one unit. argAlwaysDelay forces the full tween even then, so the
    // completion comes after the usual scroll time.
    if (!argAlwaysDelay && !(argAnimated && glm::length(target - start) >= 1)) {
        argOnComplete();
        return;
    }
    // The jump to the target is undone so that the tween starts from where the player last saw the
    // list.
    content.setAnchoredPosition(start);
    // A scroll still running is replaced, and its callback is dropped without being called when
    // the next line overwrites it.
    End(scrollTween, false);
    scrollCallback = std::move(argOnComplete);
    const auto tween = KRTAnchoredPositionTweener::GetPooledTween(start, target, goalScrollRect->content,
                                                                  {SCROLL_SECONDS, 0, TweenEasing::SineInOut});
    tween->SetOnTweenCompleted(Bind(this, [this, weak = std::weak_ptr<KRTTweenerBase>(tween)] {
        // The field is cleared only if it still holds this tween, not a newer one. The capture is
        // weak because a tween owning itself through its own callback would never be freed.
        if (scrollTween == weak.lock()) {
            scrollTween = nullptr;
        }
        // Taking the callback out before calling it lets it start another scroll, which stores a
        // callback of its own.
        std::exchange(scrollCallback, {})();
    }));
    // Stored before Start, so the completion handler would find it even if the tween finished at
    // once.
    scrollTween = tween;
    tween->Start();
}

// The index is ignored because a layout has one scroll at a time. Without a running scroll nothing
// is called, whatever argPerformCallback says.
void WBNGoalsElements::CancelScrollToGoalAtIndex(int, bool argPerformCallback) {
    if (!scrollTween) {
        return;
    }
    // The callback is taken out first and the tween ended without its completion, so the callback
    // runs at most once, and only on request.
    const Action callback = std::exchange(scrollCallback, {});
    End(scrollTween, false);
    if (argPerformCallback) {
        callback();
    }
}

bool WBNGoalsElements::IsScrolling() const {
    return scrollTween && !scrollTween->tweenCompleted();
}

void WBNGoalsElements::AnimateFlipToGoal(int argIndex, WBNGoalPtr argGoal, Action argOnComplete) {
    if (WBNGoalView* view = GetGoalViewAtIndex(argIndex)) {
        view->AnimateModelToNew(std::move(argGoal), std::move(argOnComplete));
    } else {
        argOnComplete();
    }
}

void WBNGoalsElements::PopCheckmark(const Ref<Transform>& argCheckmark, float argDelay,
                                    std::vector<KRTTweenerPtr>& argTweens) {
    const Vector3 popped(POP_SCALE, POP_SCALE, 1);
    const auto down = KRTScaleTweener::GetPooledTween(popped, Vector3(1), argCheckmark, {POP_SECONDS});
    const auto up = KRTScaleTweener::GetPooledTween(Vector3(1), popped, argCheckmark, {POP_SECONDS, argDelay});
    // Growing and shrinking are two tweens, the second started by the end of the first. Cancelling
    // must therefore skip completions, or ending the first would start the second.
    up->SetOnTweenCompleted(Bind(this, [down] { down->Start(); }));
    argTweens.push_back(up);
    // The shrinking tween is listed before it runs, so that a cancel at any point reaches both
    // halves.
    argTweens.push_back(down);
    up->Start();
}

void WBNGoalsElements::AnimateGoalCompletion(int argIndex, Action argOnComplete) {
    WBNGoalView* view = GetGoalViewAtIndex(argIndex);
    const Ref<CanvasGroup> cell = At(goalCompleteParents, argIndex);
    if (cell) {
        cell->sceneObject().SetActive(true);
        cell->setAlpha(0);
        completionFadeTween = KRTCanvasGroupAlphaTweener::GetPooledTween(
            0, 1, cell, {CELL_FADE_SECONDS, 0, TweenEasing::Linear, Bind(this, [this, argIndex] {
                             // The incomplete cell stays visible under the fade and is hidden once
                             // the complete one is opaque; hiding it earlier would leave a gap.
                             WBNWidgets::SetActive(At(goalIncompleteParents, argIndex), false);
                         })});
        completionFadeTween->Start();
    }
    if (const Ref<Transform> checkmark = At(goalCompleteCheckmarks, argIndex)) {
        EndAll(completionCheckmarkTweens, false);
        PopCheckmark(checkmark, POP_DELAY, completionCheckmarkTweens);
    }
    // The view's own animation decides when the whole is complete. The fade and the checkmark run
    // beside it and are not waited for.
    if (view) {
        view->AnimateGoalCompletion(std::move(argOnComplete));
    } else {
        argOnComplete();
    }
}

void WBNGoalsElements::CancelAnimateGoalCompletion(int argIndex, bool argPerformCallback) {
    // This fade is ended with its completion, since that is what hides the incomplete cell.
    // Without it both cells would stay active.
    End(completionFadeTween, true);
    EndAll(completionCheckmarkTweens, false);
    if (const Ref<Transform> checkmark = At(goalCompleteCheckmarks, argIndex)) {
        // A pop cut short can leave the checkmark at up to 1.5 times its size.
        checkmark->setLocalScale(Vector3(1));
    }
    if (WBNGoalView* view = GetGoalViewAtIndex(argIndex)) {
        view->CancelAnimateGoalCompletion(argPerformCallback);
    }
}

void WBNGoalsElements::ResetGlow(const Ref<Image>& argGlow, float argScale) {
    argGlow->transform().setLocalScale(Vector3(argScale, argScale, 1));
    argGlow->setColor(WHITE);
}

void WBNGoalsElements::AnimateGlowFX(const Ref<Image>& argRadialGlow, const Ref<Image>& argStarGlow, float argLength,
                                     float argDelay) {
    // For a length of 0.5 s the radial glow grows from 1 to 6 in 0.33 s and the star from 0 to 4
    // in 0.5 s. Both start fading 0.16 s in and are gone at 0.32 s and 0.49 s, just before their
    // growth ends.
    for (const auto& [glow, scale, length, startScale] :
         {std::tuple(argRadialGlow, Vector3(6, 6, 1), 0.66f * argLength, 1.f),
          std::tuple(argStarGlow, Vector3(4, 4, 1), argLength, 0.f)}) {
        if (!glow) {
            continue;
        }
        const auto grow = KRTScaleTweener::GetPooledTween(Vector3(startScale, startScale, 1), scale, glow->transform(),
                                                          {length, argDelay, TweenEasing::SineInOut});
        // An earlier run leaves the glow enlarged, transparent and inactive, so it is reset before
        // it is shown again. The check inside covers a glow that has gone by the time the tween
        // begins.
        grow->onTweenBegan += Bind(this, [glow, startScale] {
            if (!glow) {
                return;
            }
            ResetGlow(glow, startScale);
            glow->sceneObject().SetActive(true);
        });
        const float fadeLength = glow == argRadialGlow ? 0.32f * argLength : 0.66f * argLength;
        const auto fade =
            KRTUIGraphicColorTweener::GetPooledTween(WHITE, CLEAR_WHITE, glow,
                                                     {fadeLength, 0.32f * argLength + argDelay, TweenEasing::SineInOut,
                                                      Bind(this, [glow] { WBNWidgets::SetActive(glow, false); })});
        glowScaleTweens.push_back(grow);
        glowColorTweens.push_back(fade);
        grow->Start();
        fade->Start();
    }
}

void WBNGoalsElements::AnimateBonusAchieved(Action argOnComplete) {
    bonusCheckmarkTweens.clear();
    for (int slot = 0; slot < numGoalViews(); ++slot) {
        // Slots follow one another: the checkmarks of the first three start to pop at 0.083, 0.243
        // and 0.403 s.
        const float delay = BONUS_CHECK_STAGGER * float(slot);
        AnimateGlowFX(At(goalCompleteRadialGlows, slot), At(goalCompleteStarGlows, slot), SLOT_GLOW_LENGTH, delay);
        if (const Ref<Transform> checkmark = At(goalCompleteCheckmarks, slot)) {
            PopCheckmark(checkmark, delay + BONUS_CHECK_DELAY, bonusCheckmarkTweens);
        }
    }
    AnimateGlowFX(bonusCompleteRadialGlow, bonusCompleteStarGlow, BONUS_GLOW_LENGTH, BONUS_GLOW_DELAY);
    // Kept apart from the timer so that a cancel can run the same switch early instead of losing
    // it.
    bonusTimerAction = Bind(this, [this, argOnComplete] { SetBonusAchieved(true, true, argOnComplete); });
    bonusTimer = KRTCountdownTimer::StartNew(BONUS_CELL_DELAY, Bind(this, [this] {
                                                 // Timer and action are both cleared before the
                                                 // action runs, so a cancel made from inside it finds
                                                 // nothing left to stop.
                                                 bonusTimer = nullptr;
                                                 std::exchange(bonusTimerAction, {})();
                                             }));
    // A layout that is not active stays silent, so layouts animated together do not each play the
    // sound.
    if (sceneObject().activeInHierarchy()) {
        WBNGoalsManager::instance()->audioHooks().goalBonus.Play();
    }
}

void WBNGoalsElements::CancelAnimateBonusAchieved(bool argUseOnCompleteCallback) {
    EndAll(bonusCheckmarkTweens, false);
    EndAll(glowScaleTweens, false);
    // The growth tweens are ended first and the fades after them with their completions, which
    // switch the glows off. In this order no growth tween can switch a glow on again afterwards.
    EndAll(glowColorTweens, true);
    for (const Ref<Transform>& checkmark : goalCompleteCheckmarks) {
        checkmark->setLocalScale(Vector3(1));
    }
    // While the timer is pending, the caller chooses between switching the bonus now, still with
    // its crossfade, and dropping both switch and callback. Once it has fired, the crossfade is
    // not stopped from here and calls the completion itself.
    if (const auto timer = std::exchange(bonusTimer, nullptr)) {
        timer->Stop();
        const Action action = std::exchange(bonusTimerAction, {});
        if (argUseOnCompleteCallback) {
            action();
        }
    }
}

void WBNGoalsElements::SetGoalChecked(int argIndex, bool argAchieved, bool argAnimated) {
    const Ref<CanvasGroup> complete = At(goalCompleteParents, argIndex);
    const Ref<SceneObject> incomplete = At(goalIncompleteParents, argIndex);
    // The active flag of the complete cell serves as the checked state, so asking for the state it
    // already has does nothing.
    if (!GetGoalViewAtIndex(argIndex) || !complete || complete->sceneObject().activeSelf() == argAchieved) {
        return;
    }
    if (!argAnimated) {
        complete->sceneObject().SetActive(argAchieved);
        complete->setAlpha(argAchieved ? 1 : 0);
        WBNWidgets::SetActive(incomplete, !argAchieved);
        return;
    }
    // Both cells are active during the fade, and only the complete one changes its alpha. The
    // completion then leaves just one of them active.
    complete->sceneObject().SetActive(true);
    WBNWidgets::SetActive(incomplete, true);
    KRTCanvasGroupAlphaTweener::GetPooledTween(argAchieved ? 0 : 1, argAchieved ? 1 : 0, complete,
                                               {CELL_SWITCH_SECONDS, 0, TweenEasing::SineInOut,
                                                Bind(this,
                                                     [complete, incomplete, argAchieved] {
                                                         if (!complete) {
                                                             return;
                                                         }
                                                         complete->sceneObject().SetActive(argAchieved);
                                                         WBNWidgets::SetActive(incomplete, !argAchieved);
                                                     })})
        ->Start();
}

void WBNGoalsElements::SetBonusAchieved(bool argAchieved, bool argAnimated, Action argOnComplete) {
    // Both conditions are needed because a crossfade keeps both parts active; that in-between
    // state counts as not achieved.
    const bool isAchieved = bonusCompleteParent->sceneObject().activeSelf() && !bonusIncompleteParent->activeSelf();
    if (isAchieved == argAchieved) {
        return;
    }
    const Color timerColor = argAchieved ? bonusCompleteTimerTextColor : bonusIncompleteTimerTextColor;
    const Color barColor = argAchieved ? bonusCompleteProgressBarColor : goalProgressBarBackgroundColor;
    const Action showOnly = Bind(this, [this, argAchieved] {
        if (isDestroyed()) {
            return;
        }
        bonusCompleteParent->sceneObject().SetActive(argAchieved);
        bonusIncompleteParent->SetActive(!argAchieved);
    });
    if (!argAnimated) {
        bonusCompleteParent->setAlpha(argAchieved ? 1 : 0);
        bonusIncompleteBackground->setAlpha(argAchieved ? 0 : 1);
        textCountdownTimer->setColor(timerColor);
        goalProgressBarBackground->setColor(barColor);
        showOnly();
        argOnComplete();
        return;
    }
    // Both parts must be active for the crossfade to be seen; showOnly switches the outgoing one
    // off at the end.
    bonusCompleteParent->sceneObject().SetActive(true);
    bonusIncompleteParent->SetActive(true);
    const KRTTweenTiming timing{CELL_SWITCH_SECONDS, 0, TweenEasing::SineInOut};
    KRTCanvasGroupAlphaTweener::GetPooledTween(argAchieved ? 0 : 1, argAchieved ? 1 : 0, bonusCompleteParent,
                                               {CELL_SWITCH_SECONDS, 0, TweenEasing::SineInOut, showOnly})
        ->Start();
    KRTCanvasGroupAlphaTweener::GetPooledTween(argAchieved ? 1 : 0, argAchieved ? 0 : 1, bonusIncompleteBackground,
                                               timing)
        ->Start();
    // The colour tweens start from the fixed colours of the opposite state, not from what is on
    // screen at the moment.
    const Color otherTimer = argAchieved ? bonusIncompleteTimerTextColor : bonusCompleteTimerTextColor;
    const Color otherBar = argAchieved ? goalProgressBarBackgroundColor : bonusCompleteProgressBarColor;
    KRTUIGraphicColorTweener::GetPooledTween(otherTimer, timerColor, textCountdownTimer, timing)->Start();
    // All four tweens have the same length, so the completion attached to this one marks the end
    // of the whole switch.
    KRTUIGraphicColorTweener::GetPooledTween(otherBar, barColor, goalProgressBarBackground,
                                             {CELL_SWITCH_SECONDS, 0, TweenEasing::SineInOut, argOnComplete})
        ->Start();
}

void WBNGoalsElements::SetAllButtonsInteractable(bool argInteractable) {
    SetDoneButtonInteractable(argInteractable);
    SetInfoButtonInteractable(argInteractable);
    SetViewButtonsInteractable(argInteractable);
    // Scrolling is locked along with the buttons, so the player cannot drag the list while input
    // is off.
    SetScrollingEnabled(argInteractable);
}

void WBNGoalsElements::SetInfoButtonInteractable(bool argInteractable) {
    // The info button is the one optional field, so a layout may lack it; the done button is used
    // without such a check.
    if (infoButton) {
        infoButton->setInteractable(argInteractable);
    }
}

void WBNGoalsElements::SetViewButtonsInteractable(bool argInteractable) {
    for (const Ref<WBNGoalView>& view : goalViews) {
        view->SetButtonsInteractable(argInteractable);
    }
}

void WBNGoalsElements::SetViewPlayButtonsInteractable(bool argInteractable) {
    for (const Ref<WBNGoalView>& view : goalViews) {
        view->SetPlayButtonInteractable(argInteractable);
    }
}

void WBNGoalsElements::SetViewSkipButtonsInteractable(bool argInteractable) {
    for (const Ref<WBNGoalView>& view : goalViews) {
        view->SetSkipButtonInteractable(argInteractable);
    }
}

void WBNGoalsElements::SetSkipButtonsVisible(bool argVisible) {
    for (const Ref<WBNGoalView>& view : goalViews) {
        view->SetSkipButtonVisible(argVisible);
    }
}

void WBNGoalsElements::SetPlayButtonsVisible(bool argVisible) {
    for (const Ref<WBNGoalView>& view : goalViews) {
        view->SetPlayButtonVisible(argVisible);
    }
}

void WBNGoalsElements::SetTMPSpriteAssetForDescText(const std::shared_ptr<const InlineSpriteSet>& argSpriteAsset) {
    for (const Ref<WBNGoalView>& view : goalViews) {
        view->SetTMPSpriteAssetForDescText(argSpriteAsset);
    }
}

void WBNGoalsElements::SetAllViewsEnabled(bool argEnabled, bool argAnimate) {
    for (const Ref<WBNGoalView>& view : goalViews) {
        view->SetViewEnabled(argEnabled, argAnimate);
    }
}

void WBNGoalsElements::CleanUpGoalImageData() {
    for (const Ref<WBNGoalView>& view : goalViews) {
        view->CleanUpImageData();
    }
}
