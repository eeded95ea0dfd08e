/*
 * Runs the goals screen as a queue of steps: paying out finished goals, flipping the cards to new
 * ones, and a tutorial or a scroll when nothing is paid. ViewWillBeShown fills the queue,
 * ViewWasShown starts it, and DoUpdate drives it; the buttons stay off until the queue ends or a
 * failsafe time runs out. Steps act on every layout, but only the displayed one reports a step as
 * done, while a flip counts all of them. Experience is paid from the front of the manager's
 * goalsProgressionDeltas, one entry per awarded goal and then one for the bonus, so the steps must
 * keep that order.
 */
#include "goals/screen/WBNGoalsController.h"

#include "core/sequences/KRTSequenceableAction.h"
#include "goals/daily/WBNDailyGoalsNotificationPrompt.h"
#include "goals/daily/WBNGoalsManager.h"
#include "goals/experience/WBNLevelUpController.h"
#include "goals/progression/WBNProgressionManager.h"
#include "goals/toasts/WBNGoalToastConfigs.h"
#include "metaui/manager/WBNStandardUIManager.h"
#include "metaui/toasts/WBNToastSystem.h"
#include "ui/text/KRTLocalization.h"

REGISTER_COMPONENT(WBNGoalsController);

namespace {

using LocStringExtentions::Get;

// Slot n begins its flip n times this long after the first, so slot 2 starts after one second.
constexpr float FLIP_STAGGER_SECONDS = 0.5f;
constexpr float BONUS_BAR_DELAY = 1.25f;

WBNGoalsManager& Manager() {
    return *WBNGoalsManager::instance();
}

WBNStandardUIManager& UI() {
    return *WBNStandardUIManager::wbnInstance();
}

// An empty slot is in no state, so callers can pass null goals without a check of their own.
bool IsIn(const WBNGoalPtr& argGoal, GoalState argState) {
    return argGoal && argGoal->currentGoalState() == argState;
}

}  // namespace

void WBNGoalsController::Fields(FieldVisitor& argField) {
    KRTDimmableMultiLayoutUI::Fields(argField);
    argField("shouldAwardGoalsIfNeeded", shouldAwardGoalsIfNeeded);
    argField("onlyDimTablet", _onlyDimTablet);
}

void WBNGoalsController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    KRTDimmableMultiLayoutUI::Init(argCurrentLayout, argSupportedLayouts);
    ForEachLayout([this](WBNGoalsElements& argLayout) {
        argLayout.Init();
        argLayout.onButtonDoneClicked += Bind(this, &WBNGoalsController::HandleDoneButtonClicked);
        argLayout.onPlayClicked += Bind(this, &WBNGoalsController::HandlePlayButtonClicked);
        argLayout.onSkipClicked += Bind(this, &WBNGoalsController::HandleSkipButtonClicked);
        argLayout.onInfoButtonClicked += Bind(this, &WBNGoalsController::HandleInfoButtonClicked);
    });
    SetTimeLeftLabelString(Get(LocKey::WBN_TIME_LEFT));
}

// The work receives an Action to call when it has finished, which may be later than its return.
// The clean-up is told whether the step was interrupted. Whatever must hold after a step in either
// case, such as the payment, is put in the clean-up rather than in the work.
WBNGoalsController::Step WBNGoalsController::MakeStep(Callback<void(Action)> argWork, Callback<void(bool)> argCleanUp,
                                                      bool argSkippable) {
    return std::make_shared<KRTSequenceableAction>(std::move(argWork), std::move(argCleanUp), argSkippable, false);
}

// The order of the steps matters: the old goals are paid while their cards are still up, then the
// cards flip, and only then are awards among the new goals played. Leftover steps are cancelled
// first so that they do not mix with this run.
void WBNGoalsController::ViewWillBeShown() {
    WBNGoalsManager& manager = Manager();
    WBNGoalsManager::DismissGoalToasts();
    awardSequenceQueued = false;
    FitOnScreen();
    SetButtonsInteractable(false);
    sequencesQueue.CancelAllSequences(false);

    const bool awardsOld = manager.IsAnyOldGoalAwarded() && shouldAwardGoalsIfNeeded;
    if (awardsOld) {
        AddGoalAwardAnimationToSequences(true);
    }
    if (manager.hasOldGoals()) {
        sequencesQueue.Enqueue(MakeStep(Bind(this, &WBNGoalsController::FlipToNextGoals), {}, true));
    }
    if (manager.IsAnyCurrentGoalAwarded() && shouldAwardGoalsIfNeeded) {
        AddGoalAwardAnimationToSequences(false);
    }
    // The flag is raised by AddGoalAwardAnimationToSequences. The tutorial and the scroll are
    // queued only when no payment is, so neither competes with an award run.
    if (awardSequenceQueued) {
        SetSkipButtonsVisible(false);
        StartFailsafe(FAILSAFE_BUTTON_INTERACTABLE_TIMEOUT_AWARD);
    } else {
        sequencesQueue.Enqueue(MakeStep(Bind(this,
                                             [this](Action argDone) {
                                                 if (!Manager().hasEverShownGoalsTutorial) {
                                                     // The tutorial gets the step's own completion, so
                                                     // the queue, and with it the buttons, waits until
                                                     // the tutorial calls it.
                                                     onTutorialRequested.Trigger(argDone);
                                                 } else {
                                                     ScrollToNextRelevantGoal(argDone);
                                                 }
                                             }),
                                        {}, true));
        StartFailsafe(FAILSAFE_BUTTON_INTERACTABLE_TIMEOUT_DEFAULT);
    }
    // While the screen is open, new goals are flipped in by the handler and need no toast.
    // ViewWillBeDismissed undoes both of these calls.
    manager.onNewGoalsReady += Bind(this, &WBNGoalsController::HandleNewGoalsReady);
    manager.PreventNewGoalsToast();
}

// Zero arms the clock that DoUpdate advances; a negative timeSinceShown means that it is off.
void WBNGoalsController::StartFailsafe(float argSeconds) {
    timeToFailsafeRefresh = argSeconds;
    timeSinceShown = 0;
}

void WBNGoalsController::ViewWasShown() {
    PlayQueuedSteps();
}

void WBNGoalsController::PlayQueuedSteps() {
    // The buttons come on when the whole queue has run, not after single steps.
    sequencesQueue.BeginSequences(Bind(this, [this] { SetButtonsInteractable(true); }));
}

void WBNGoalsController::ViewWillBeDismissed() {
    WBNGoalsManager& manager = Manager();
    manager.onNewGoalsReady -= Bind(this, &WBNGoalsController::HandleNewGoalsReady);
    manager.EnableNewGoalsToast();
    sequencesQueue.CancelAllSequences(false);
    SetButtonsInteractable(false);
    manager.UpdateGoalsButtonBadgeIfNeeded();
}

void WBNGoalsController::ViewWasDismissed() {
    // The pictures are released before the object is destroyed, because this walks the layouts
    // that belong to the screen.
    ForEachLayout(&WBNGoalsElements::CleanUpGoalImageData);
    sceneObject().Destroy();
}

// Back acts as the Done button and obeys the same lock. The result is true even when nothing
// happens, so a press during an award run goes no further.
bool WBNGoalsController::HandleBackButtonPressed() {
    if (currentlyDisplayedElement()->GetDoneButtonInteractable()) {
        HandleDoneButtonClicked();
    }
    return true;
}

void WBNGoalsController::HandleDoneButtonClicked() {
    KRTUIManager::instance()->DismissView(this);
    delOnDoneButtonPressed();
}

void WBNGoalsController::SetButtonsInteractable(bool argInteractable) {
    ForEachLayout(&WBNGoalsElements::SetAllButtonsInteractable, argInteractable);
}

void WBNGoalsController::DoUpdate(KRTTimeVals argTimeVals) {
    UpdateCountdown(argTimeVals);
    sequencesQueue.DoUpdate(argTimeVals);
    // If a step never reports its end, the buttons still come on after the time limit and the
    // player can leave. The clock then switches itself off, so this happens once for each
    // StartFailsafe.
    if (timeSinceShown >= 0) {
        timeSinceShown += argTimeVals.deltaGameTime();
        if (timeSinceShown >= timeToFailsafeRefresh) {
            SetButtonsInteractable(true);
            timeSinceShown = -1;
        }
    }
}

void WBNGoalsController::UpdateCountdown(KRTTimeVals argTimeVals) {
    countdown.Advance(argTimeVals);
    countdown.SyncIfDue(Manager().nextGoalRefreshTime());
    // Fractions are cut and a time already past shows as zero. At 59.9 and 59.1 the value is 59
    // both times, so the text is rebuilt only when the whole second changes instead of on each
    // frame.
    const int seconds = std::max(0, int(countdown.secondsLeft()));
    if (seconds == prevTimeLeftSeconds) {
        return;
    }
    prevTimeLeftSeconds = seconds;
    timeLeftSB = timeLeftLabelString;
    KRTLocalization::AppendTimeStringHours(seconds, timeLeftSB);
    ForEachLayout(&WBNGoalsElements::SetTimeLeftSB, timeLeftSB);
}

// With a queue already playing, the flip waits its turn and that run turns the buttons on at its
// end. Otherwise a run is started here, with the buttons locked first. If an earlier flip has
// already used up the old goals, this one finishes at once.
void WBNGoalsController::HandleNewGoalsReady() {
    sequencesQueue.Enqueue(MakeStep(Bind(this, &WBNGoalsController::FlipToNextGoals), {}, true));
    if (!sequencesQueue.IsSequencePlaying()) {
        SetButtonsInteractable(false);
        PlayQueuedSteps();
    }
}

void WBNGoalsController::HandleLayoutChanged(const KRTLayout& argCurrentLayout) {
    KRTDimmableMultiLayoutUI::HandleLayoutChanged(argCurrentLayout);
    // The fitting is put off by a timer of zero length so that it does not measure in the middle
    // of the layout change. The screen may be gone by then, which FitOnScreen checks.
    KRTCountdownTimer::StartNew(0, Bind(this, &WBNGoalsController::FitOnScreen));
    if (awardSequenceRunning) {
        // The award under way jumps to its end, and the run goes on in the new layout.
        sequencesQueue.InsertAtFront(
            MakeStep([](Action argDone) { KRTCountdownTimer::StartNew(0, [argDone](KRTTimerBase&) { argDone(); }); },
                     {}, false));
        // The waiting step must be at the front before this skip, so that it is what runs next. It
        // gives the new layout one timer turn before the following award step asks which layout is
        // displayed.
        sequencesQueue.SkipSequence();
    }
}

// Shrinks the presented box when it is taller than the screen. A box 900 high on a screen of 700
// is cut to 700 and its earlier size delta is remembered; if the screen later grows to 1000, the
// box gets its old size back and is left so.
void WBNGoalsController::FitOnScreen() {
    if (isDestroyed()) {
        return;
    }
    const Ref<WBNGoalsElements> layout = currentlyDisplayedElement();
    const Ref<Transform> target = layout ? layout->GetPresentationTarget() : nullptr;
    if (!target) {
        return;
    }
    RectTransform& box = static_cast<RectTransform&>(*target);
    // The old size is restored before measuring, since a box that was cut earlier would otherwise
    // seem to fit and never grow again. A negative value means that there is nothing to restore.
    if (layout->originalSizeDeltaY >= 0) {
        box.setSizeDelta(Vector2(box.sizeDelta().x, layout->originalSizeDeltaY));
        layout->originalSizeDeltaY = -1;
    }
    const float available = rectTransform().rect().height;
    if (box.rect().height > available) {
        layout->originalSizeDeltaY = box.sizeDelta().y;
        box.SetSizeWithCurrentAnchors(1, available);
    }
}

// The list has one entry for each slot, so a position in it is also the slot number, and empty
// slots stay in it as null.
std::vector<WBNGoalPtr> WBNGoalsController::GoalsOf(bool argOld) const {
    std::vector<WBNGoalPtr> goals;
    for (int slot = 0; slot < Manager().numGoalSlots(); ++slot) {
        goals.push_back(argOld ? Manager().GetOldGoalAtIndex(slot) : Manager().GetActiveGoalAtIndex(slot));
    }
    return goals;
}

// Decides now which cards are paid and queues the whole run: grey the others, play each award,
// then the bonus, the level-up, the prompt and the release of the cards. The opening, hiding,
// prompt and closing steps are not skippable, since they switch shared state on and off or hand
// control to the prompt.
void WBNGoalsController::AddGoalAwardAnimationToSequences(bool argIsAwardingOldGoals) {
    WBNGoalsManager& manager = Manager();
    if (!manager.IsAnyGoalAwarded()) {
        return;
    }
    awardSequenceQueued = true;
    const std::vector<WBNGoalPtr> goals = GoalsOf(argIsAwardingOldGoals);
    std::vector<int> awarded;
    std::vector<int> notAwarded;
    int paidRegular = 0;
    for (int slot = 0; slot < int(goals.size()); ++slot) {
        const bool isAwarded = IsIn(goals[slot], GoalState::Awarded);
        (isAwarded ? awarded : notAwarded).push_back(slot);
        if (slot != WBNGoalsManager::PREMIUM_GOAL_INDEX) {
            // Goals paid on an earlier visit count too. With two regular goals already seen and a
            // third awarded now, the count is 3, which brings the bonus if NON_PREMIUM_GOAL_SLOTS
            // is 3. The premium goal never counts towards it.
            paidRegular += isAwarded || IsIn(goals[slot], GoalState::AwardedAndSeen);
        }
    }
    // The slots are captured by value because this runs again from the queue, long after this
    // method has returned.
    const Action greyNotAwarded = Bind(this, [this, notAwarded] {
        ForEachLayout([&](WBNGoalsElements& argLayout) {
            for (const int slot : notAwarded) {
                if (WBNGoalView* view = argLayout.GetGoalViewAtIndex(slot)) {
                    view->SetViewEnabled(false, false);
                }
            }
        });
    });
    // Greying at once lets the screen appear with the unpaid cards already dimmed. The first step
    // repeats it, because an award run for old goals queued ahead ends by enabling all cards.
    greyNotAwarded();
    const bool animatesBonus = !awarded.empty() && paidRegular >= WBNGoalsManager::NON_PREMIUM_GOAL_SLOTS;
    // Without progression there are no awards of experience to play, only goals to check off.
    const bool hasExperience = !manager.goalsProgressionDeltas.empty();

    sequencesQueue.Enqueue(MakeStep(Bind(this,
                                         [this, greyNotAwarded, hasExperience](Action argDone) {
                                             // HandleLayoutChanged reads this flag to tell whether
                                             // an award has to be cut short, so it is raised when
                                             // the run starts and not when it is queued.
                                             awardSequenceRunning = true;
                                             greyNotAwarded();
                                             if (hasExperience) {
                                                 UI().ShowProgressionUI(false, argDone);
                                             } else {
                                                 argDone();
                                             }
                                         }),
                                    {}, false));
    for (size_t i = 0; i < awarded.size(); ++i) {
        // The last argument is true for all but the final award: with three awarded goals it is
        // true, true, false. A paid card is greyed only if another one follows.
        AddAwardSteps(awarded[i], argIsAwardingOldGoals, i + 1 < awarded.size());
    }
    if (animatesBonus) {
        AddBonusStep();
    }
    if (hasExperience) {
        sequencesQueue.Enqueue(MakeStep([](Action argDone) { UI().HideProgressionUI(argDone); }, {}, false));
        const std::vector<WBNProgressionDelta>& deltas = manager.goalsProgressionDeltas;
        // The levels are read while queuing, because the steps remove the entries as they pay
        // them. A first entry that starts at level 4 and a last one that ends at level 6 give a
        // single level-up sequence, to level 6.
        if (deltas.front().startingLevel < deltas.back().endingLevel) {
            sequencesQueue.Enqueue(std::make_shared<WBNLevelUpAnimationSequence>(deltas.back().endingLevel));
        }
    }
    if (animatesBonus) {
        sequencesQueue.Enqueue(MakeStep(
            [](Action argDone) {
                const auto prompt = Manager().notificationPrompt;
                // The prompt takes over the completion only if it really appears. When it is
                // absent or declines, the step has to finish itself or the queue would stop here.
                if (!prompt || !prompt->AttemptToShow(argDone)) {
                    argDone();
                }
            },
            {}, false));
    }
    sequencesQueue.Enqueue(MakeStep(Bind(this,
                                         [this](Action argDone) {
                                             ForEachLayout(&WBNGoalsElements::SetAllViewsEnabled, true, true);
                                             awardSequenceRunning = false;
                                             argDone();
                                         }),
                                    {}, false));
}

void WBNGoalsController::AddAwardSteps(int argSlot, bool argOld, bool argMoreAwardedAfter) {
    // The list is brought to the card, the card checks off, and its experience flies into the bar.
    sequencesQueue.Enqueue(MakeStep(Bind(this,
                                         [this, argSlot](Action argDone) {
                                             ForEachLayout([&](WBNGoalsElements& argLayout) {
                                                 // All layouts scroll so that they agree if the
                                                 // display changes, but only the displayed one gets
                                                 // the completion. Otherwise the step would be
                                                 // reported done once per layout.
                                                 const bool isShown = &argLayout == currentlyDisplayedElement().get();
                                                 argLayout.ScrollToGoalAtIndex(argSlot, true,
                                                                               isShown ? argDone : Action());
                                             });
                                         }),
                                    Bind(this,
                                         [this, argSlot](bool argInterrupted) {
                                             if (argInterrupted) {
                                                 // An interrupted scroll is dropped without its
                                                 // callback and replaced by a jump, so the card is in
                                                 // place for the step that follows.
                                                 ForEachLayout([&](WBNGoalsElements& argLayout) {
                                                     argLayout.CancelScrollToGoalAtIndex(argSlot, false);
                                                     argLayout.ScrollToGoalAtIndex(argSlot, false, {});
                                                 });
                                             }
                                         }),
                                    true));
    sequencesQueue.Enqueue(MakeStep(Bind(this,
                                         [this, argSlot](Action argDone) {
                                             ForEachLayout([&](WBNGoalsElements& argLayout) {
                                                 const bool isShown = &argLayout == currentlyDisplayedElement().get();
                                                 // The jump is repeated in front of the animation so
                                                 // that the card is in view in each layout, whatever
                                                 // became of the earlier scroll.
                                                 argLayout.ScrollToGoalAtIndex(argSlot, false, {});
                                                 argLayout.AnimateGoalCompletion(argSlot, isShown ? argDone : Action());
                                             });
                                         }),
                                    Bind(this,
                                         [this, argSlot](bool argInterrupted) {
                                             ForEachLayout([&](WBNGoalsElements& argLayout) {
                                                 // The checked state is set after a normal end as
                                                 // well. Only the displayed layout was waited for, so
                                                 // the others may not have finished their animation.
                                                 if (argInterrupted) {
                                                     argLayout.CancelAnimateGoalCompletion(argSlot, false);
                                                 }
                                                 if (WBNGoalView* view = argLayout.GetGoalViewAtIndex(argSlot)) {
                                                     view->SetViewChecked(true);
                                                 }
                                                 argLayout.SetGoalChecked(argSlot, true, false);
                                             });
                                         }),
                                    true));
    sequencesQueue.Enqueue(MakeStep(
        Bind(this,
             [this, argSlot](Action argDone) {
                 const auto& deltas = Manager().goalsProgressionDeltas;
                 const Ref<WBNGoalsElements> shown = currentlyDisplayedElement();
                 WBNGoalView* view = shown->GetGoalViewAtIndex(argSlot);
                 ForEachLayout([&](WBNGoalsElements& argLayout) { argLayout.ScrollToGoalAtIndex(argSlot, false, {}); });
                 // Without an entry to pay or a card to start from there is nothing to fly, and
                 // the step ends at once. Its clean-up still marks the goal as seen.
                 if (deltas.empty() || !view) {
                     argDone();
                     return;
                 }
                 UI().CancelProgressionAnimations(false);
                 UI().StartProgressionAnimation(*view->coinIconTransform(), deltas.front().expAdded, argDone);
             }),
        Bind(this,
             [this, argSlot, argOld, argMoreAwardedAfter](bool argInterrupted) {
                 if (argInterrupted) {
                     UI().CancelProgressionAnimations(false);
                 }
                 // Paying in the clean-up means that a skipped animation costs the player nothing.
                 // The goal becomes AwardedAndSeen here and not earlier; that state shows the
                 // checked face on a reload and keeps the goal out of the next award run.
                 PayFirstDelta();
                 const WBNGoalPtr goal = GoalsOf(argOld)[argSlot];
                 if (goal) {
                     goal->setCurrentGoalState(GoalState::AwardedAndSeen);
                 }
                 if (argMoreAwardedAfter) {
                     ForEachLayout([&](WBNGoalsElements& argLayout) {
                         if (WBNGoalView* view = argLayout.GetGoalViewAtIndex(argSlot)) {
                             view->SetViewEnabled(false, &argLayout == currentlyDisplayedElement().get());
                         }
                     });
                 }
             }),
        true));
}

// The cards are greyed, the bonus plays, and after a pause its experience flies into the bar. The
// step must come after all goal steps: each has removed one entry by then, so the front one is the
// bonus's.
void WBNGoalsController::AddBonusStep() {
    sequencesQueue.Enqueue(
        MakeStep(Bind(this,
                      [this](Action argDone) {
                          ForEachLayout(&WBNGoalsElements::SetAllViewsEnabled, false, true);
                          ForEachLayout([](WBNGoalsElements& argLayout) { argLayout.AnimateBonusAchieved({}); });
                          // The timer is kept so that a skip can stop it. Left running, it would
                          // start the experience animation during a later step.
                          bonusBarTimer = KRTCountdownTimer::StartNew(
                              BONUS_BAR_DELAY, Bind(this, [this, argDone] {
                                  bonusBarTimer = nullptr;
                                  const auto& deltas = Manager().goalsProgressionDeltas;
                                  if (deltas.empty()) {
                                      argDone();
                                      return;
                                  }
                                  UI().CancelProgressionAnimations(false);
                                  UI().StartProgressionAnimation(*currentlyDisplayedElement()->bonusCoinIconTransform(),
                                                                 deltas.front().expAdded, argDone);
                              }));
                      }),
                 Bind(this,
                      [this](bool argInterrupted) {
                          if (argInterrupted) {
                              ForEachLayout(&WBNGoalsElements::CancelAnimateBonusAchieved, false);
                              UI().CancelProgressionAnimations(false);
                              if (const auto timer = std::exchange(bonusBarTimer, nullptr)) {
                                  timer->Stop();
                              }
                          }
                          ForEachLayout([](WBNGoalsElements& argLayout) { argLayout.SetBonusAchieved(true, false); });
                          PayFirstDelta();
                      }),
                 true));
}

// The manager's list and the progression queue each lose one entry together, so they stay in step.
// With entries of 100, 100 and 50, two goal payments leave 50 at the front for the bonus. An empty
// list changes neither.
void WBNGoalsController::PayFirstDelta() {
    std::vector<WBNProgressionDelta>& deltas = Manager().goalsProgressionDeltas;
    if (deltas.empty()) {
        return;
    }
    deltas.erase(deltas.begin());
    if (const auto progression = WBNProgressionManager::instance()) {
        progression->DequeueProgressionDeltaQueue();
    }
}

void WBNGoalsController::FlipToNextGoals(Action argOnComplete) {
    WBNGoalsManager& manager = Manager();
    if (!manager.hasOldGoals()) {
        argOnComplete();
        return;
    }
    const std::vector<WBNGoalPtr> fresh = GoalsOf(false);
    const bool allSeen =
        std::ranges::all_of(fresh, [](const WBNGoalPtr& argGoal) { return IsIn(argGoal, GoalState::AwardedAndSeen); });
    // The check marks and the bonus are reset to the state of the new goals before any card flips.
    ForEachLayout([&](WBNGoalsElements& argLayout) {
        for (int slot = 0; slot < int(fresh.size()); ++slot) {
            argLayout.SetGoalChecked(slot, IsIn(fresh[slot], GoalState::AwardedAndSeen), true);
        }
        argLayout.SetBonusAchieved(allSeen, true);
    });
    // The step is over when each card in each layout has flipped: 4 slots in 2 layouts make 8, and
    // the eighth report completes it. The number is shared because every callback holds its own
    // copy of the Action.
    const auto remaining = std::make_shared<int>(int(fresh.size() * GetInstancedLayouts().size()));
    const Action flipped = Bind(this, [this, remaining, argOnComplete] {
        if (--*remaining == 0) {
            OnFlipToNextGoalsCompleted();
            argOnComplete();
        }
    });
    for (int slot = 0; slot < int(fresh.size()); ++slot) {
        KRTCountdownTimer::StartNew(FLIP_STAGGER_SECONDS * float(slot), Bind(this, [this, slot, fresh, flipped] {
                                        // The timers outlive a screen that has been closed meanwhile.
                                        if (isDestroyed()) {
                                            return;
                                        }
                                        ForEachLayout([&](WBNGoalsElements& argLayout) {
                                            const Ref<WBNGoalsElements> layout(&argLayout);
                                            argLayout.ScrollToGoalAtIndex(
                                                slot, true,
                                                [layout, slot, goal = fresh[slot], flipped] {
                                                    // The card flips once the list has reached it. A
                                                    // layout that is gone by then still reports its
                                                    // flip, or the count would never reach zero.
                                                    if (layout) {
                                                        layout->AnimateFlipToGoal(slot, goal, flipped);
                                                    } else {
                                                        flipped();
                                                    }
                                                },
                                                true);
                                        });
                                    }));
    }
    // The old goals can go before the animation ends, since the timers hold the new ones in their
    // own list. A second flip queued meanwhile then finds nothing to do.
    manager.ClearOldGoals();
    manager.UpdateGoalsButtonBadgeIfNeeded();
    if (const auto ui = WBNStandardUIManager::wbnInstance(); ui && ui->toastSystem) {
        ui->toastSystem->DismissToastsOfType<WBNNewGoalsToastConfig>();
    }
}

// A goal in progress is preferred, and an achieved one is taken only if there is none. The first
// slot causes no scroll. Completion is reported without waiting for the list, so the buttons may
// come on while it is still moving.
void WBNGoalsController::ScrollToNextRelevantGoal(Action argOnComplete) {
    const std::vector<WBNGoalPtr> goals = GoalsOf(false);
    auto next =
        std::ranges::find_if(goals, [](const WBNGoalPtr& argGoal) { return IsIn(argGoal, GoalState::InProgress); });
    if (next == goals.end()) {
        next =
            std::ranges::find_if(goals, [](const WBNGoalPtr& argGoal) { return IsIn(argGoal, GoalState::Achieved); });
    }
    if (next != goals.end() && next != goals.begin()) {
        const int slot = int(next - goals.begin());
        ForEachLayout([slot](WBNGoalsElements& argLayout) { argLayout.ScrollToGoalAtIndex(slot, true, {}); });
    }
    argOnComplete();
}

void WBNGoalsController::HandlePlayButtonClicked(int argIndex) {
    const WBNGoalsManager& manager = Manager();
    const WBNGoalPtr goal = manager.GetActiveGoalAtIndex(argIndex);
    if (!goal) {
        return;
    }
    if (!manager.IsGameInProgress()) {
        DealGoalGame(goal);
        return;
    }
    // The wording changes to a redeal only if the goal demands a specific deal and the running
    // game is valid for it. In both cases the second button does the same, and Cancel has no
    // action.
    const bool isThisDeal = manager.IsSpecificDealRequiredForGoal(goal) && manager.IsCurrentGameValidForGoal(goal);
    UI().ShowMessageBox(
        {.headerText = Get(LocKey::WBN_DEAL_IN_PROGRESS_TITLE),
         .bodyText = Get(isThisDeal ? LocKey::WBN_GOAL_DEAL_IN_PROGRESS_MESSAGE : LocKey::WBN_DEAL_IN_PROGRESS_MESSAGE),
         .iconResourceName = "img_messagebox_warning",
         .button1Text = Get(LocKey::WBN_CANCEL),
         .button1Color = KRTMessageBoxConfig::RED,
         .button2Text = Get(isThisDeal ? LocKey::WBN_REDEAL : LocKey::WBN_NEW_DEAL),
         .button2Color = KRTMessageBoxConfig::BLUE,
         .button2Action = Bind(this, [this, goal] { DealGoalGame(goal); })});
}

// The screen is dismissed first, then whoever opened it hears that it closed for a game, and the
// deal itself comes last, after the listeners for a game started from a goal.
void WBNGoalsController::DealGoalGame(const WBNGoalPtr& argGoal) {
    KRTUIManager::instance()->DismissView(this);
    onCloseToDealGoalGame.Trigger();
    WBNGoalsManager& manager = Manager();
    manager.onGameStartedFromGoal.Trigger(*argGoal);
    manager.DealGameForGoal(*argGoal);
}

// The explanation for a first skip comes before the warning about lost progress, so a player sees
// one box at most. A goal without progress is skipped without asking once a skip has been made
// before.
void WBNGoalsController::HandleSkipButtonClicked(int argIndex) {
    const WBNGoalPtr goal = Manager().GetActiveGoalAtIndex(argIndex);
    if (!Manager().hasEverSkippedGoal) {
        ShowSkipInfoPrompt(argIndex);
    } else if (goal && goal->HasActiveProgress()) {
        ShowSkipInProgressGoalPrompt(argIndex);
    } else {
        SkipGoal(argIndex);
    }
}

void WBNGoalsController::ShowSkipInfoPrompt(int argIndex) {
    UI().ShowMessageBox({.headerText = Get(LocKey::WBN_GOAL_SKIP_TITLE),
                         .bodyText = Get(LocKey::WBN_GOAL_SKIP_MESSAGE_UNLIMITED),
                         .iconResourceName = "img_messagebox_skip",
                         .button1Text = Get(LocKey::WBN_CANCEL),
                         .button1Color = KRTMessageBoxConfig::RED,
                         .button2Text = Get(LocKey::WBN_YES),
                         .button2Color = KRTMessageBoxConfig::BLUE,
                         .button2Action = Bind(this, [this, argIndex] { SkipGoal(argIndex); })});
}

void WBNGoalsController::ShowSkipInProgressGoalPrompt(int argIndex) {
    UI().ShowMessageBox({.headerText = Get(LocKey::WBN_GOAL_SKIP_IN_PROGRESS_TITLE),
                         .bodyText = Get(LocKey::WBN_GOAL_SKIP_IN_PROGRESS_MESSAGE),
                         .iconResourceName = "img_messagebox_warning",
                         .button1Text = Get(LocKey::WBN_CANCEL),
                         .button1Color = KRTMessageBoxConfig::RED,
                         .button2Text = Get(LocKey::WBN_GOAL_SKIP_IN_PROGRESS_CONFIRM_BUTTON),
                         .button2Color = KRTMessageBoxConfig::BLUE,
                         .button2Action = Bind(this, [this, argIndex] { SkipGoal(argIndex); })});
}

// A skip is ignored while any layout is scrolling, because it starts a scroll of its own that the
// flip depends on.
void WBNGoalsController::SkipGoal(int argIndex) {
    for (const Ref<WBNGoalsElements>& layout : GetInstancedLayouts()) {
        if (layout->IsScrolling()) {
            return;
        }
    }
    // The manager replaces the goal before the scroll begins, so the lookup made when the list
    // arrives finds the goal now in that slot.
    Manager().SkipGoalAtIndex(argIndex);
    ForEachLayout([&](WBNGoalsElements& argLayout) {
        const Ref<WBNGoalsElements> layout(&argLayout);
        argLayout.ScrollToGoalAtIndex(argIndex, true, [layout, argIndex] {
            if (layout) {
                layout->AnimateFlipToGoal(argIndex, Manager().GetActiveGoalAtIndex(argIndex), {});
            }
        });
    });
}

// The sequence ends when the player presses Done, or at once if no screen could be opened. Dealing
// a game from the screen calls onGoalsGameDealt instead and does not end the sequence here. The
// completion is moved out before each call, so the field is already empty when it runs.
void WBNGoalCompletedSequence::StartSequence(Action argOnComplete) {
    onSequenceComplete = std::move(argOnComplete);
    const Ref<WBNGoalsController> controller = onGoalsUiRequested();
    if (!controller) {
        std::exchange(onSequenceComplete, {})();
        return;
    }
    controller->SetDoneButtonCallback(Bind(this, [this] { std::exchange(onSequenceComplete, {})(); }));
    controller->onCloseToDealGoalGame += Bind(this, [this] { onGoalsGameDealt(); });
}
