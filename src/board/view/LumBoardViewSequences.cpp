/*
 * Runs the longer sequences of the board: the bonus after a win, shuffles and hints. The win bonus
 * turns leftover moves into specials as a cascade process and sends out coins whose flights are
 * processes too. Shuffles and hints are tween sequences kept in members so that they can be
 * cancelled, and their cleanup, which also runs on cancelling, restores the views. A shuffle moves
 * only the views, so the level must already hold the new positions when it starts.
 */
#include "board/LumBoardStage.h"
#include "board/LumBoardSupport.h"
#include "board/effects/LumAutoHintEffect.h"
#include "board/effects/LumCollectCoinEffect.h"
#include "board/effects/LumFingerSwipeHintEffect.h"
#include "board/effects/LumObjectSpawnerEffect.h"
#include "board/objects/BasicGemView.h"
#include "board/objects/LumObstacleView.h"
#include "board/view/LumBoardView.h"
#include "engine/logic/LumCascadeSimulator.h"
#include "engine/logic/LumEngineLogicHints.h"
#include "game/inventory/LumEconomyParameters.h"
#include "game/inventory/LumInventoryManager.h"
#include "game/logic/LumGameLogic.h"
#include "platform/canvas/Image.h"
#include "ui/tween/Tweens.h"

namespace Lumara {

namespace {

/// Turns the moves that are left of a won level into specials, one after another, and then sets them all off.
class LumGameWonBonusProcess : public LumCascadeProcess {
public:
    // In game time. The first launch waits for it too.
    static constexpr float LAUNCH_INTERVAL = 0.1f;

    /// The choices are seeded, so that a skipped bonus can be simulated to the same score.
    explicit LumGameWonBonusProcess(int argNumSpecials) : startingMoveCount(liveLevel().movesRemainingCount) {
        // Collects the gems already taken, so that no gem is picked twice. The caller must not ask
        // for more specials than there are replaceable gems, because each pick is dereferenced.
        // For level index 12 and three specials the seeds are 12, 13 and 14.
        LumInstanceIDSet chosen;
        for (int i = 0; i < argNumSpecials; ++i) {
            const int seed = LumGameLogic::instance()->currentLevelIndex() + i;
            const LumGemPtr gem = LumEngineLogicApplyDamage::GetRandomReplaceableGem(liveLevel(), chosen, seed);
            chosen.insert(gem->instanceID());
            launches.push_back({gem, LumCascadeSimulator::GetGameWonSpecialType(seed)});
        }
    }

    void DoUpdate(KRTTimeVals argTimeVals) override {
        if (!isRunning() || numLaunched == std::ssize(launches)) {
            return;
        }
        // The launch comes in the update after the interval is full: with frames of 0.04 the timer
        // reaches 0.12 in the third update, and the fourth launches.
        if (delayTimer < LAUNCH_INTERVAL) {
            delayTimer += argTimeVals.deltaGameTime();
        } else {
            delayTimer = 0;
            LaunchNext();
        }
    }

private:
    struct Launch {
        LumGemPtr target;
        LumSpecialType type;
    };

    void LaunchNext() {
        const Launch& launch = launches[numLaunched++];
        // The launch is already counted, so with 5 moves the first one shows 4. The last shows 0
        // even if there were fewer gems than moves, and the maximum keeps the count from going
        // negative when there are more specials than moves.
        const int movesShown = numLaunched == std::ssize(launches) ? 0 : std::max(0, startingMoveCount - numLaunched);
        liveLevel().movesRemainingCount = movesShown;
        LumBoardStage::ShowMovesCount(movesShown);

        const auto spawner = LumBoardView::instance()->CreateEffect(animParams().objectSpawnerEffect);
        SetLayerOf(*spawner, LumBoardStage::foregroundLayer());
        PlayWithVibration(LumAudioHooks::instance().levelWonSpawnerLaunchSounds);
        spawner->onEffectLanded = [spawner] {
            PlayWithVibration(LumAudioHooks::instance().levelWonSpawnerLandSounds);
            SetLayerOf(*spawner, LumBoardStage::boardLayer());
        };
        spawner->finishOnCancel = true;
        spawner->shouldPlaySpawningSound = false;
        spawner->PlayEffect(LumBoardStage::GetMovesCounterPosition(), launch.target,
                            LumObjectSpecial::Create(launch.type),
                            Bind(this, &LumGameWonBonusProcess::OnSpawnerFinished), 0);
    }

    void OnSpawnerFinished() {
        // Launches overlap, so landings are counted separately, and only the last one ends the
        // process and sets off the specials. A process that has been stopped meanwhile triggers
        // nothing.
        if (++numLanded == std::ssize(launches) && isRunning()) {
            FinishProcess();
            liveLevel().AttemptToTriggerAllSpecials();
        }
    }

    std::vector<Launch> launches;
    int startingMoveCount;
    int numLaunched = 0;
    int numLanded = 0;
    float delayTimer = 0;
};

/// A challenge gets at least as many as its third star takes.
int GetNumBonusSpecials() {
    const auto gameLogic = LumGameLogic::instance();
    int count = liveLevel().movesRemainingCount;
    if (gameLogic->IsCurrentLevelChallengeLevel()) {
        // With a last threshold of 50000, a score of 42000 and 3000 for each special, 8000 / 3000
        // is rounded up to 3. If the score is already past the threshold the result is not
        // positive, and the number of moves stands.
        const float pointsLacking = LumScore::GetStarThresholds().back() - gameLogic->score().currentTotalScore();
        count = std::max(count, CeilToInt(pointsLacking / gameLogic->lumScoringParameters->specialClearedValue));
    }
    // There can be no more specials than gems to turn into them, and the process relies on this.
    return std::min(count, LumEngineLogicApplyDamage::GetNumberOfReplaceableGems(liveLevel()));
}

// Null until a first sequence has been played. The pointer is taken by value, so the sequence
// stays alive while it is cancelled, even if a callback replaces the member.
void CancelIfPlaying(std::shared_ptr<KRTTweenSequencer> argSequence) {
    if (argSequence) {
        argSequence->CancelSequence();
    }
}

// A tap hint lights one piece, a match all of its gems, and any other swap its two pieces. Views
// that were not found are removed at the end, so callers need no null checks.
LumObjectViewList GetGlowingViews(const LumBoardView& argBoard, const LumHint& argHint) {
    LumObjectViewList views;
    if (argHint.hintType == LumHintType::SpecialTapped) {
        views = {argBoard.GetLumObjectView(argHint.specialTappedPosition)};
    } else if (argHint.matchGroup) {
        for (const LumGemPtr& gem : argHint.matchGroup->gemsInMatch) {
            views.push_back(argBoard.GetLumObjectView(gem));
        }
    } else {
        views = {argBoard.GetLumObjectView(argHint.swapObjectPosition),
                 argBoard.GetLumObjectView(argHint.swapTargetPosition)};
    }
    std::erase(views, nullptr);
    return views;
}

void StartGlow(const LumObjectViewList& argViews, LumHintType argHintType) {
    for (const LumObjectViewRef& view : argViews) {
        // Gems glow for every hint, while an obstacle view does so only if the hint is to tap it.
        if (const auto gem = view.As<BasicGemView>(); gem && gem->GetLumObjectModel()) {
            gem->StartHintGlowStateAnimation();
        } else if (const auto special = view.As<LumObstacleView>();
                   special && argHintType == LumHintType::SpecialTapped) {
            special->StartHintAnimation();
        }
    }
}

/// Two pairs of nudges, with the glow on during each pair.
void AddNudges(KRTTweenSequencer& argSequence, LumObjectViewBase& argView, Vector3 argOffset,
               const Action& argStartGlow, const Action& argStopGlow) {
    const LumAnimationParameters& params = animParams();
    const float duration = params.autoHintNudgeTweenDuration;
    // With a duration of 0.2, 0.1 between nudges and 0.5 between hints, the spacing is 0.3. The
    // nudges start at 0 and 0.3, and the second pair at 0.2 + 0.3 + 0.5 = 1.0 and at 1.3.
    const float spacing = duration + params.autoHintDelayBetweenNudges;
    for (const float start : {0.f, duration + spacing + params.autoHintDelayBetweenHints}) {
        // The glow is tied to the pair and not to the single nudge: the first one starts it, and
        // the second is given the action that stops it.
        const auto first = argView.GetHintNudgeTween(argOffset, duration, start);
        first->onTweenBegan += argStartGlow;
        argSequence.AddTweeners({first, argView.GetHintNudgeTween(argOffset, duration, start + spacing, argStopGlow)});
    }
}

}  // namespace

// The win bonus

void LumBoardView::PerformGameWonCascadeSequence() {
    LumBoardStage::PrepareHeaderForWinBonus();
    // With nothing to launch there is no process whose end could close the bonus, so the count is
    // set to 0 and the ending is reported directly.
    if (const int numSpecials = GetNumBonusSpecials(); numSpecials > 0) {
        LumGameLogic::instance()->StartCascadeProcess(std::make_shared<LumGameWonBonusProcess>(numSpecials));
    } else {
        LumBoardStage::ShowMovesCount(0);
        LumGameLogic::instance()->HandleGameWonCascadeEnded();
    }
}

void LumBoardView::PlayGameWonCascadeCollectCoinEffectForGemDestroyed(Vector3 argWorldPosition) {
    const auto onCoinLanded = [](int argCoins) {
        LumBoardStage::AddWinBonusCoins(argCoins);
        PlayWithVibration(LumAudioHooks::instance().gameWonCollectCoins);
    };
    const KRTTweenerPtr flight = LumCollectCoinEffect::GetEffectInstance()->GetEffectTweener(
        LumInventoryManager::instance()->economyParameters->coinsEarnedPerBonusGemCleared, argWorldPosition,
        Vector3(0.2f), *LumBoardStage::GetWinBonusCoinImage(), Vector3(1), onCoinLanded, {});
    // Tracked so that CancelAllGameWonCascadeCollectCoinEffects can stop it in mid-flight.
    endGameCascadeCollectCoinTweenTracker.TrackTweener(flight);
    // The coin counts as a running cascade process for as long as it flies. The process is ended
    // from the cleanup and not from the landing, or a stopped coin would leave it running.
    const auto process = LumCascadeTweenProcess::Create(flight);
    // A flight that is stopped never completes.
    flight->onTweenCleanup += [process](KRTTweenerBase&) { process->FinishProcess(); };
    LumGameLogic::instance()->StartCascadeProcess(process);
}

void LumBoardView::CancelAllGameWonCascadeCollectCoinEffects() {
    endGameCascadeCollectCoinTweenTracker.StopAllTweens(false, true, false);
}

// Shuffles

void LumBoardView::PerformShuffleAnimation(bool argIsBooster, Action argOnComplete, Action argOnCancelled) {
    const LumAnimationParameters& params = animParams();
    // The member lets CancelCurrentSequence reach the shuffle, while the local copy is what this
    // method goes on building.
    const auto sequence = currentSequence = KRTTweenSequencer::Create();
    float delay = params.shuffleTweenStartDelay;
    if (!argIsBooster) {
        const auto message = CreateWait({params.shuffleMessageShowDuration});
        message->onTweenBegan += [] { LumBoardStage::ShowShuffleMessage(true); };
        message->onTweenCompleted += [] { LumBoardStage::ShowShuffleMessage(false); };
        sequence->AddTweener(message);
        // The pieces wait until the message has gone: a start delay of 0.2 and a message of 1.5
        // make them move at 1.7.
        delay += params.shuffleMessageShowDuration;
    }

    const KRTTweenTiming timing{params.shuffleTweenDuration, delay, TweenEasing::IOSEaseInOut};
    LumObjectViewList moved;
    for (const LumObjectViewRef& view : lumObjectViews) {
        const LumObjectBase& object = *view->GetLumObjectModel();
        // Specials take part only in a shuffle by booster; in the other kind they keep their
        // places.
        if (object.IsGem() || (argIsBooster && object.IsSpecial())) {
            moved.push_back(view);
            // Glides from where the view is now to the cell that the level has already given its
            // object.
            sequence->AddTweener(KRTPositionTweener::Create(view->transform().localPosition(),
                                                            GetWorldPositionForGridPosition(object.position()),
                                                            view->transform(), KRTTweenSpace::Local, timing));
        }
    }
    // Moves nothing itself. It has the same timing as the glides, so its beginning is one moment
    // at which to play the sound and tell all the moved views.
    const auto glide = CreateWait(timing);
    glide->onTweenBegan += [=] {
        if (argIsBooster) {
            LumAudioHooks::instance().boosterShuffleTrigger.Play();
        }
        std::ranges::for_each(moved, &LumObjectViewBase::OnShuffleStarted);
    };
    sequence->AddTweener(glide);

    // Runs after a full shuffle and after a cancelled one. Each view is put exactly on its cell,
    // since a cancelled glide stops halfway; a view that has lost its object by then is left
    // alone.
    sequence->onSequenceCleanup += [=](bool argIsCancelled, bool) {
        for (const LumObjectViewRef& view : moved) {
            if (const LumObjectPtr& object = view->GetLumObjectModel()) {
                view->transform().setLocalPosition(GetWorldPositionForGridPosition(object->position()));
                view->OnShuffleFinished();
            }
        }
        // Hidden again because a cancelled sequence may have stopped while the message was up,
        // before its own completion could hide it.
        LumBoardStage::ShowShuffleMessage(false);
        (argIsCancelled ? argOnCancelled : argOnComplete)();
    };
    sequence->StartSequence();
}

// Hints

void LumBoardView::PlayAutoHintAnimation(const LumHint& argHint, Action argOnComplete) {
    const auto gameLogic = LumGameLogic::instance();
    const auto sequence = KRTTweenSequencer::Create();
    const bool isSwap = argHint.hintType == LumHintType::Swap;
    // The border and the swipe are additions for certain levels, and a level may get both. The
    // glow and the nudges below do not depend on them.
    if (isSwap && argHint.matchGroup && gameLogic->IsFTUEBorderHintLevel(gameLogic->currentLevelIndex())) {
        sequence->AddTweener(LumAutoHintEffect::GetMatchBorderParticlesTween(argHint));
    }
    if (isSwap && gameLogic->IsFTUESwipeHintLevel(gameLogic->currentLevelIndex())) {
        sequence->AddTweener(LumFingerSwipeHintEffect::GetNewEffectTweener(argHint));
    }

    // Looked up once and copied into the callbacks, so the views that began to glow are the same
    // ones that are stopped.
    const LumObjectViewList glowing = GetGlowingViews(*this, argHint);
    const Action stopGlow = [glowing] {
        std::ranges::for_each(glowing, &LumObjectViewBase::StopCurrentStateAnimation);
    };
    // A swap hint nudges the piece to be moved, a tap hint the special itself. If no view is
    // there, the sequence goes on without nudges or a glow.
    const LumObjectViewRef nudged =
        GetLumObjectView(isSwap ? argHint.swapObjectPosition : argHint.specialTappedPosition);
    if (nudged) {
        // Points from the piece to its swap target and is cut to unit length, so the parameter
        // alone sets how far the nudge goes. For a tap the offset is 0 and the piece stays in its
        // place.
        const Vector3 way = GetWorldPositionForGridPosition(argHint.swapTargetPosition) -
                            GetWorldPositionForGridPosition(argHint.swapObjectPosition);
        AddNudges(
            *sequence, *nudged, Normalized(way) * (isSwap ? animParams().autoHintNudgeTweenOffset : 0),
            [glowing, type = argHint.hintType] { StartGlow(glowing, type); }, stopGlow);
    }
    // The visuals are restored however the sequence ends, but completion is reported only if it
    // was not cancelled. Whoever cancels a hint must therefore not wait for the callback.
    sequence->onSequenceCleanup += [=](bool argIsCancelled, bool) {
        stopGlow();
        if (nudged) {
            nudged->ResetVisuals();
        }
        if (!argIsCancelled) {
            argOnComplete();
        }
    };
    autoHintSequence = sequence;
    // The hint comes back every few seconds until the player moves; the idle rate shows it as it shows the scenery.
    sequence->LetPlayAtIdleFrameRate();
    sequence->StartSequence();
}

void LumBoardView::CancelAutoHintAnimation() {
    CancelIfPlaying(autoHintSequence);
}

void LumBoardView::CancelCurrentSequence() {
    CancelIfPlaying(currentSequence);
}

// Cancelling a shuffle runs its cleanup, which puts the pieces on their cells and calls the cancel
// action. The hint has a sequence of its own and is left to CancelAutoHintAnimation.
void LumBoardView::CancelAllBoardAnimations() {
    CancelAllGameWonCascadeCollectCoinEffects();
    CancelCurrentSequence();
    ResetAllLumObjectPhysics();
}

}  // namespace Lumara
