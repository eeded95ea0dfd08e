/*
 * Plays what the map shows after a won level: stars flying into the star meter, the box a full
 * meter pays out, the path filling towards the next level, boxes on map nodes, and coins streaming
 * to the header. The game logic and the inventory already hold the final numbers, so the code
 * works back to an earlier count and lets it climb again. GetGameWonAwardStarsSequence splits the
 * new stars into those that fit in the meter and those that wait in
 * awardStarsAfterPrizeBoxTweenSequence; SettleStarMeter then deals with the box and flies the
 * waiting ones. Steps are chained by completion callbacks, often called straight away when a step
 * has nothing to show.
 */
#include "board/audio/LumAudioHooks.h"
#include "board/effects/LumCollectCoinEffect.h"
#include "board/effects/LumPopupTextEffect.h"
#include "game/inventory/LumInventoryManager.h"
#include "game/logic/LumGameLogic.h"
#include "platform/base/Format.h"
#include "screens/LumScreenController.h"
#include "screens/LumUIAnimationParameters.h"
#include "screens/LumUIManager.h"
#include "screens/hud/LumInventoryHeaderController.h"
#include "screens/map/LumFlyingStar.h"
#include "screens/map/LumSagaMap.h"
#include "screens/map/LumSagaMapDefinitions.h"
#include "screens/map/LumSagaMapLevelNode.h"
#include "screens/map/LumSagaMapPathSegment.h"
#include "screens/map/LumSagaMapScreenHeader.h"
#include "screens/popups/LumResultsScreenController.h"
#include "screens/world/LumSagaMapScreen.h"
#include "screens/world/LumWorldSpaceButton2D.h"
#include "ui/media/KRTAudioManager.h"
#include "ui/media/KRTVibrationManager.h"
#include "ui/tween/Tweens.h"

namespace Lumara {

namespace {

constexpr float COIN_START_SCALE = 0.2f;
// How far above its node the coin text appears: a first win has a pin in the way.
constexpr float COIN_TEXT_HEIGHT = 1.4f;
constexpr float FIRST_WIN_COIN_TEXT_HEIGHT = 3.5f;

// Looked up on each call rather than held, so a callback that runs seconds later reaches the
// header that the map screen has by then.
Ref<LumSagaMapScreenHeaderController> MapHeader() {
    return LumSagaMapScreen::instance()->headerController();
}

Ref<LumSagaMapLevelNode> NodeOf(int argLevelIndex) {
    return LumSagaMap::instance()->GetNodeForLevelIndex(argLevelIndex);
}

// A segment is asked for by the level it starts at, so the one leading to level 7 has index 6.
Ref<LumSagaMapPathSegment> PathTo(int argLevelIndex) {
    return LumSagaMap::instance()->GetPathSegmentStartingAtLevelIndex(argLevelIndex - 1);
}

// The stars take off from the results popup if it is showing, otherwise from the default images in
// the map header. The length of the list also limits how many stars GetGameWonAwardStarsSequence
// can create.
std::vector<Ref<Image>> GetStarImagesToFlyFrom() {
    if (const auto results = KRTUIManager::instance()->GetShowingUI<LumResultsScreenController>()) {
        return results->currentlyDisplayedElement()->containerStarImages();
    }
    const auto& images = MapHeader()->currentlyDisplayedElement()->defaultResultsStarImages();
    return {images.begin(), images.end()};
}

/// What the meter shows while so many of the stars that it counts are still on their way to it. Never below none: a
/// restore that leaves only the stars beyond whole meters may have taken out those still flying.
int StarMeterCountBefore(int argStarsToCome) {
    return std::max(0, LumGameLogic::instance()->starMeterCount() - argStarsToCome);
}

// Called as star argStarIndex lands, counted from 0 within its level. With 3 stars and a logic
// count of 21, star 0 leaves 2 to come and shows 19, and star 1 shows 20.
void CountStarIntoMeter(int argStarIndex, int argLevelStars) {
    // Read now: the count drops by a whole meter when a box is taken between two stars.
    MapHeader()->SetStarMeterCount(StarMeterCountBefore(argLevelStars - argStarIndex - 1));
    LumAudioHooks::instance().PlayEndLevelStarMeterCollectSound(argStarIndex);
    KRTVibrationManager::instance()->Vibrate();
}

// Cleaning up the sequence that owns a star's flight removes the star, which is also how
// RebuildStarsAfterPrizeBox gets rid of those still waiting.
void RemoveOnCleanup(KRTTweenSequencer& argSequence, const Ref<LumFlyingStar>& argStar) {
    argSequence.onSequenceCleanup += [argStar](bool, bool) {
        if (argStar) {
            argStar->Remove();
        }
    };
}

// The handler is attached before the start, so that a tweener which finishes at once still reports
// it.
void Run(const KRTTweenerPtr& argTweener, Action argOnCompleted) {
    argTweener->onTweenCompleted += std::move(argOnCompleted);
    argTweener->Start();
}

}  // namespace

// The star meter

bool LumScreenController::hasUnseenStars() const {
    // SettleStarMeter raises the seen total only after the box has been dealt with, so stars still
    // count as unseen while the box is open.
    return starMeterTotalStarsSeen < gameLogic()->GetTotalStarCountForAllLevels();
}

// Returns the part that can play at once and leaves the rest for AwardStarsAfterPrizeBox to start.
// It must run before starMeterTotalStarsSeen is brought up to date, or no star would be new.
KRTTweenerPtr LumScreenController::GetGameWonAwardStarsSequence(int argCompletedLevelIndex, float argDelay,
                                                                bool argIsGeneratingStarsAfterPrizeBoxInterruption) {
    const int levelStars = gameLogic()->levelSagaData().GetStarCountForLevel(argCompletedLevelIndex);
    const int newStars = gameLogic()->GetTotalStarCountForAllLevels() - starMeterTotalStarsSeen;
    const int shownStars = StarMeterCountBefore(newStars);
    // A replay flies only the gain: 3 stars now, 2 of them new, gives 1, so the star at index 0
    // stays put. More new stars than the level has gives 0, not a negative index.
    const int firstNew = std::max(0, levelStars - newStars);
    // Index of the first star that finds the meter full. With a box at 20, a logic count of 21 and
    // 3 new stars, 18 are shown and this is 0 + 20 - 18 = 2: stars 0 and 1 fill the meter, star 2
    // waits.
    const int firstAfterBox = firstNew + gameLogic()->starCountForNextPrizeBox() - shownStars;
    if (const auto node = NodeOf(argCompletedLevelIndex)) {
        node->SetNumStarsVisible(levelStars);
    }
    MapHeader()->SetStarMeterCount(shownStars);

    const Sequence main = KRTTweenSequencer::Create();
    // Kept even when no star has to wait, so that AwardStarsAfterPrizeBox takes the same route and
    // the meter sync attached to the cleanup below comes with it.
    const Sequence afterBox = awardStarsAfterPrizeBoxTweenSequence = KRTTweenSequencer::Create();
    const std::vector<Ref<Image>> images = GetStarImagesToFlyFrom();
    // After an interruption the stars that fit have already had their flight, so only those from
    // the box onwards are made again.
    const int first = argIsGeneratingStarsAfterPrizeBoxInterruption ? std::max(firstNew, firstAfterBox) : firstNew;
    for (int i = first; i < std::min(levelStars, int(images.size())); ++i) {
        const Ref<LumFlyingStar> star = LumFlyingStar::CreateFrom(*images[i]);
        // Whitening goes into main for waiting stars as well; only their flight is put off.
        main->AddTweener(star->GetWhitenTween(std::min(argDelay, timing().toSagaMapCrossFadeDuration)));

        // Each group has its own stagger. Stars that fit are delayed by their index in the level,
        // while waiting stars count from 0 again, so star 2 in the example above gets no per-star
        // delay.
        const bool fitsInMeter = i < firstAfterBox;
        const float delay =
            fitsInMeter ? timing().starMoveDelay + timing().starMoveDelayPerStar * i
                        : timing().starMoveDelayAfterPrizeBox + timing().starMoveDelayPerStar * (i - firstAfterBox);
        const Sequence flight =
            star->GetFlightSequence(timing(), [i, levelStars] { CountStarIntoMeter(i, levelStars); });
        KRTTweenSequencer& owner = fitsInMeter ? *main : *afterBox;
        owner.AddTweener(KRTSequenceTweener::Create(flight, argDelay + delay));
        RemoveOnCleanup(owner, star);
    }
    afterBox->onSequenceCleanup += [](bool, bool) { MapHeader()->SyncStarMeter(); };
    return KRTSequenceTweener::Create(main);
}

/// Hands out the meter's box if it is full, and then flies the stars that did not fit.
void LumScreenController::SettleStarMeter(Action argOnCompleted) {
    AttemptToAwardPrizeBoxForStarMeter(Bind(this, [this, argOnCompleted] {
        // The stars are marked as seen only now. While the box is open a new layout may call
        // RebuildStarsAfterPrizeBox, which needs the old total to tell which stars are new.
        starMeterTotalStarsSeen = gameLogic()->GetTotalStarCountForAllLevels();
        AwardStarsAfterPrizeBox(argOnCompleted);
    }));
}

// With a full meter three steps follow, each started by the one before: the box opens, the popup
// shows, the meter drains. Otherwise the callback runs within this call.
void LumScreenController::AttemptToAwardPrizeBoxForStarMeter(Action argOnCompleted) {
    if (!gameLogic()->ShouldAwardPrizeBoxForStarCount()) {
        argOnCompleted();
        return;
    }
    const Action drain = Bind(this, [this, argOnCompleted] { DrainStarMeter(argOnCompleted); });
    PerformAwardPrizeBoxFromStarMeterAnimation([drain] { uiManager()->ShowPrizeBoxPopupForStarMeter(drain); });
}

void LumScreenController::PerformAwardPrizeBoxFromStarMeterAnimation(Action argOnCompleted) {
    const KRTTweenerPtr open = MapHeader()->GetOpenPrizeBoxTween();
    // The meter reads exactly full while the box opens, even if more stars were earned: with 21 of
    // 20 it shows 20, and the extra star has yet to fly.
    open->onTweenBegan += [] { MapHeader()->SetStarMeterCount(gameLogic()->starCountForNextPrizeBox()); };
    LumAudioHooks::instance().prizeBoxShakesBreaks.Play();
    Run(open, std::move(argOnCompleted));
}

void LumScreenController::DrainStarMeter(Action argOnCompleted) {
    const auto drain = [](float argFactor) { MapHeader()->SetStarMeterFill(1 - argFactor); };
    Run(KRTGenericTweener::Create(Bind(this, drain), {timing().starMeterDrainDuration}), [argOnCompleted] {
        // The award goes into the logic before the maximum is read, so that the meter is set up
        // for the box after this one.
        gameLogic()->OnStarMeterPrizeBoxAwarded();
        MapHeader()->SetStarMeterMax(gameLogic()->starCountForNextPrizeBox());
        MapHeader()->ShowEmptyStarMeter();
        argOnCompleted();
    });
}

void LumScreenController::AwardStarsAfterPrizeBox(Action argOnCompleted) {
    // The member is emptied before the sequence starts. From then on a new layout no longer
    // rebuilds these stars, and a second call goes straight to the callback.
    if (const Sequence waiting = std::exchange(awardStarsAfterPrizeBoxTweenSequence, nullptr)) {
        Run(KRTSequenceTweener::Create(waiting), std::move(argOnCompleted));
    } else {
        argOnCompleted();
    }
}

/// A new layout has moved the places that waiting stars stand in, and shown the map's final state too early.
void LumScreenController::HandleAfterPrizeBoxSequenceInterrupted() {
    // Each part is redone only while it is pending: AwardStarsAfterPrizeBox clears the sequence as
    // the stars take off, and GetPathFillSequenceTween clears the index as the fill is built.
    if (awardStarsAfterPrizeBoxTweenSequence) {
        RebuildStarsAfterPrizeBox();
    }
    if (levelIndexAwaitingPathFill) {
        PrepareScreenForPathFillSequenceTween(*levelIndexAwaitingPathFill);
    }
}

void LumScreenController::RebuildStarsAfterPrizeBox() {
    // Both the cleanup, which syncs the meter, and the new sequence, which sets it back, change
    // the count on show, so it is saved here and restored at the end.
    const int shownStars = MapHeader()->starMeterCount();
    // This has to come before the member is replaced, since it is what takes the old waiting stars
    // off the screen.
    awardStarsAfterPrizeBoxTweenSequence->ForceCleanupSequence(true, false);
    // Only the waiting stars are wanted: the part that would play at once is dropped unstarted.
    GetGameWonAwardStarsSequence(gameLogic()->currentLevelIndex(), timing().toSagaMapCrossFadeDuration, true);
    MapHeader()->SetStarMeterCount(shownStars);
}

// The path to the next level

bool LumScreenController::IsNewlyUnlocked(int argLevelIndex) const {
    // True only on a first win, and only for a level at or beyond the highest unlocked one. A
    // replay therefore skips the path animation.
    return !gameLogic()->HasCurrentLevelBeenCompletedBefore() &&
           argLevelIndex >= gameLogic()->highestUnlockedLevelIndex;
}

void LumScreenController::PerformSagaMapProgressAnimation(int argNextLevelIndex, Action argOnCompleted) {
    if (IsNewlyUnlocked(argNextLevelIndex)) {
        PerformPathFillSequence(argNextLevelIndex, 0, std::move(argOnCompleted));
    } else {
        argOnCompleted();
    }
}

void LumScreenController::PerformPathFillSequence(int argNextLevelIndex, float argDelay, Action argOnCompleted) {
    Run(GetPathFillSequenceTween(argNextLevelIndex, argDelay), std::move(argOnCompleted));
}

// Puts path and node back to how they look before the fill, and remembers the index so that a new
// layout can repeat this. The node's button stays off until the sequence from
// GetPathFillSequenceTween switches it on.
void LumScreenController::PrepareScreenForPathFillSequenceTween(int argNextLevelIndex) {
    levelIndexAwaitingPathFill = argNextLevelIndex;
    if (const auto path = PathTo(argNextLevelIndex)) {
        path->PrepareForPathFillTween();
    }
    if (const auto node = NodeOf(argNextLevelIndex)) {
        if (gameLogic()->IsPrizeBoxAtLevelIndex(argNextLevelIndex)) {
            node->SetPrizeBoxVisible(gameLogic()->IsPrizeBoxVisibleAtLevelIndex(argNextLevelIndex));
        }
        node->worldSpaceButton2D()->SetInteractable(false);
        node->SetCurrentLevelMode(false);
    }
}

KRTTweenerPtr LumScreenController::GetPathFillSequenceTween(int argNextLevelIndex, float argDelay) {
    PrepareScreenForPathFillSequenceTween(argNextLevelIndex);
    // Once the fill is being built, a new layout must no longer put the path back to its starting
    // state.
    levelIndexAwaitingPathFill.reset();
    const Ref<LumSagaMapPathSegment> path = PathTo(argNextLevelIndex);
    const Ref<LumSagaMapLevelNode> node = NodeOf(argNextLevelIndex);
    const Sequence sequence = KRTTweenSequencer::Create();
    if (!path || !node) {
        return KRTSequenceTweener::Create(sequence);
    }

    const KRTTweenerPtr fill =
        path->GetPathFillTween(timing().sagaMapPathFillDuration, argDelay, timing().sagaMapPathFillTweenType);
    // The level can be tapped as soon as the path reaches it, without waiting for the pulse to
    // end.
    fill->onTweenCompleted += [node] {
        node->worldSpaceButton2D()->SetInteractable(true);
        node->pinObject()->SetActive(true);
        LumAudioHooks::instance().levelWonSagaMapPathFillFinishedSound.Play();
        KRTVibrationManager::instance()->Vibrate();
    };
    const auto grow = [node, peak = LumSagaMapDefinitions::instance().currentLevelNodeScale](float argFactor) {
        node->transform().setLocalScale(Vector3(LerpUnclamped(1, peak, argFactor)));
    };
    // The pulse may start before the path is full. With a delay of 0.5, a fill of 1 and an overlap
    // of 0.25 it begins at 1.25; an overlap longer than the fill gives 0.5, so it never starts
    // ahead of the fill.
    const float growDelay =
        argDelay + std::max(0.f, timing().sagaMapPathFillDuration - timing().sagaMapNodePulsePathFillOverlapDuration);
    sequence->AddTweeners(
        {fill, KRTGenericTweener::Create(Bind(node, grow), {timing().sagaMapNodePulseDuration, growDelay,
                                                            timing().sagaMapNodePulseTweenType})});

    sequence->onSequenceStarted += [] { LumAudioHooks::instance().levelWonSagaMapPathFillSound.Play(); };
    // The button is switched on here too, because a sequence cut short may not have completed its
    // fill. The highest unlocked level is read at this point, so progress restored in the meantime
    // counts.
    sequence->onSequenceCleanup += [node, path](bool, bool) {
        path->HandleCleanupPathFillTween();
        node->worldSpaceButton2D()->SetInteractable(true);
        node->SetCurrentLevelMode(node->levelIndex() == gameLogic()->highestUnlockedLevelIndex);
    };
    return KRTSequenceTweener::Create(sequence);
}

// Prize boxes on the map

void LumScreenController::SyncHighestPrizeBoxAwardedLevelIndex() {
    // AttemptToAwardPrizeBoxForSagaMapProgress passes over levels at or below this mark, so boxes
    // up to the highest unlocked level count as dealt with.
    _highestPrizeBoxAwardedLevelIndex = gameLogic()->highestUnlockedLevelIndex;
}

void LumScreenController::AttemptToAwardPrizeBoxForSagaMapProgress(int argLevelIndex, Action argOnCompleted) {
    if (_highestPrizeBoxAwardedLevelIndex >= argLevelIndex ||
        !gameLogic()->ShouldAwardPrizeBoxAtLevelIndex(argLevelIndex)) {
        argOnCompleted();
        return;
    }
    // The box is the one due now: by the time the delay below runs out, a restored progress may have moved the
    // highest unlocked level to one without a box.
    const auto showPopup = [argLevelIndex, argOnCompleted] {
        uiManager()->ShowPrizeBoxPopupForLevel(argLevelIndex, argOnCompleted);
    };
    // With no box visible on the node there is nothing to break open, so the popup comes without
    // the sound, the animation or the delay.
    if (!gameLogic()->IsPrizeBoxVisibleAtLevelIndex(argLevelIndex)) {
        showPopup();
        return;
    }
    PerformAwardPrizeBoxFromSagaMapNodeAnimation(argLevelIndex, Bind(this, [this, showPopup] {
                                                     showPopup();
                                                     _sagaMapPrizeBoxRecentlyAwarded = true;
                                                 }));
}

// The callback hangs on the delay, not on the node's animation, so it comes after
// sagaMapPrizeBoxUIDelay however long the animation takes, and even if there is no node.
void LumScreenController::PerformAwardPrizeBoxFromSagaMapNodeAnimation(int argLevelIndex, Action argOnCompleted) {
    LumAudioHooks::instance().prizeBoxShakesBreaks.Play();
    if (const auto node = NodeOf(argLevelIndex)) {
        node->GetAwardPrizeBoxSequenceTween()->Start();
    }
    KRTGenericTweener::CreateDelay(timing().sagaMapPrizeBoxUIDelay, std::move(argOnCompleted))->Start();
}

// Coins

void LumScreenController::PerformSagaMapGameWonCollectCoinsAnimation(int argCompletedLevelIndex,
                                                                     Action argOnCompleted) {
    const int coins = gameLogic()->GetNumCoinsEarnedDuringGameWonCascade();
    const auto header = uiManager()->inventoryHeaderController();
    const Ref<Image> target = header->GetCollectCoinAnimationTargetImage();
    const auto node = NodeOf(argCompletedLevelIndex);
    if (coins <= 0 || !target || !node) {
        argOnCompleted();
        return;
    }
    // The inventory already includes the win, so the header is set back and climbs as coins land:
    // with 500 owned and 40 earned it starts at 460.
    header->SetCoinCount(LumInventoryManager::instance()->GetCurrentCoinCount() - coins);

    // The callbacks below each hold their own copy of this pointer, so they share one running
    // request. It is empty until the first coin lands.
    const auto loop = std::make_shared<KRTAudioRequestPtr>();
    // Taking the request out of the holder makes a second call do nothing, which matters because
    // both the last coin and the stream's cleanup call this.
    const auto stopLoop = [loop] {
        if (*loop) {
            KRTAudioManager::instance()->StopRequest(std::exchange(*loop, nullptr), false);
        }
    };
    const auto onLanded = [header, loop](int argAmount) {
        header->AddCoinCount(argAmount);
        KRTVibrationManager::instance()->Vibrate();
        if (!*loop) {
            *loop = LumAudioHooks::instance().defaultCollectCoinsLoop.Play({}, 0, KRTAudioRequest::INFINITE_LOOP);
        }
    };
    const auto onAllLanded = [header, stopLoop] {
        header->SyncCoinCount();
        stopLoop();
        LumAudioHooks::instance().defaultCollectCoinsCap.Play();
    };
    const Vector3 origin = node->transform().position();
    const KRTTweenerPtr stream = LumCollectCoinEffect::GetEffectInstance()->GetEffectTweener(
        coins, origin, Vector3(COIN_START_SCALE), *target, onLanded, onAllLanded);
    // Covers a stream cut short before its last coin, when the endless loop would otherwise go on
    // sounding.
    stream->onTweenCleanup += [stopLoop](KRTTweenerBase&) { stopLoop(); };

    const float textHeight =
        gameLogic()->HasCurrentLevelBeenCompletedBefore() ? COIN_TEXT_HEIGHT : FIRST_WIN_COIN_TEXT_HEIGHT;
    const std::string text = Format(uiManager()->uiAnimationParams()->collectCoinsPopupTextFormatString, coins);
    const Sequence sequence = KRTTweenSequencer::Create();
    sequence->AddTweeners({stream, LumPopupTextEffect::GetPopupTextTween(origin + Vector3(0, textHeight, 0), text)});
    Run(KRTSequenceTweener::Create(sequence), std::move(argOnCompleted));
}

}  // namespace Lumara
