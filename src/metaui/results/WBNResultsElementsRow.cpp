/*
 * Fills one table row, runs its count-up with sound, and spins the star for a personal record.
 * Configure passes each column to SetColumnValue, which writes a fixed text at once or starts a
 * delayed count that ends in a bounce. The ticking follows the count through two timers, first a
 * delay and then an interval. The star takes a separate path, from an optional clip to an endless
 * spin. The timers and star tweens are kept in members so that they can be stopped early, as
 * OnDestroy does.
 */
#include "metaui/results/WBNResultsElementsRow.h"

#include "core/timers/KRTTimer.h"
#include "metaui/audio/WBNAudioHooks.h"
#include "metaui/audio/WBNAudioManager.h"
#include "metaui/results/WBNResultsController.h"
#include "platform/scene/Animation.h"
#include "platform/text/Text.h"
#include "ui/tween/Tweens.h"
#include "ui/widgets/KRTStateColors.h"

REGISTER_COMPONENT(WBNResultsElementsRow);

namespace {

// Asks for both sounds, so that ticking is never heard without its closing sound. The audio
// manager may also be absent.
bool HaveCountUpSounds() {
    const auto audio = WBNAudioManager::wbnInstance();
    return audio && audio->wbnAudioHooks().resultsScoreCountUp.clip() &&
           audio->wbnAudioHooks().resultsScoreCountUpDone.clip();
}

}  // namespace

void WBNResultsElementsRow::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("rowTitle", rowTitle);
    argField("leftColumnValue", leftColumnValue);
    argField("rightColumnValue", rightColumnValue);
    argField("personalRecordStar", personalRecordStar, Optional);
    argField("leaderboardRanking", leaderboardRanking, Optional);
    argField("labelColors", labelColors, Optional);
}

void WBNResultsElementsRow::OnDestroy() {
    StopScoreTicks();
    StopStarRotation();
}

void WBNResultsElementsRow::Configure(const WBNResultsData::WBNResultDataRow& argRowData, bool argPlayScoreAudio) {
    rowTitle->setText(argRowData.rowTitle);
    // Must be set before the columns, because SetColumnValue reads it to decide on the timers and
    // HandleCountUpComplete reads it again at the end.
    shouldPlayScoreAudio = argPlayScoreAudio && HaveCountUpSounds();
    SetColumnValue(leftColumnValue, argRowData.leftColumnValue);
    SetColumnValue(rightColumnValue, argRowData.rightColumnValue);
}

void WBNResultsElementsRow::SetColumnValue(const Ref<Text>& argLabel,
                                           const std::shared_ptr<WBNIResultsValue>& argValue) {
    // A missing label or value leaves the column as it was.
    if (!argLabel || !argValue) {
        return;
    }
    if (const auto fixed = std::dynamic_pointer_cast<WBNResultsStaticValue>(argValue)) {
        argLabel->setText(fixed->text);
        return;
    }
    // A value of neither kind also leaves the label alone.
    const auto counted = std::dynamic_pointer_cast<WBNResultsTweenedValue>(argValue);
    if (!counted) {
        return;
    }
    const Vector3 scale = argLabel->transform().localScale();
    // The bounce is prepared now but started only by the completion handler, which holds on to it
    // until then. It goes out to the larger scale and back once, so the label ends at the scale
    // read here.
    const std::shared_ptr<KRTTweenerBase> bounce = KRTScaleTweener::GetPooledTween(
        scale, scale * VALUE_COUNT_UP_END_BOUNCE_SCALE_AMOUNT, argLabel->transform(),
        {VALUE_COUNT_UP_END_BOUNCE_DURATION, 0, VALUE_COUNT_UP_END_BOUNCE_EASING, {}, PlayStyle::PingPongOnce});
    // The count starts after the 0.55 of the congratulations animation, the same delay that the
    // tick timer below uses, so sound and numbers begin together.
    KRTNumericLabelTweener::GetPooledTween(
        0.f, counted->targetValue, argLabel, counted->valueFormatter,
        {VALUE_COUNT_UP_DURATION, WBNResultsController::CONGRATULATIONS_ANIMATION_DURATION, VALUE_COUNT_UP_EASING,
         Bind(this, [this, bounce] { HandleCountUpComplete(bounce); })})
        ->Start();
    if (shouldPlayScoreAudio) {
        // If both columns count, the second arrives here with the first one's delay still pending.
        // Stopping it first leaves a single timer, and so a single run of ticks for the row.
        StopScoreTicks();
        scoreCountUpDelayTimer = KRTCountdownTimer::StartNew(WBNResultsController::CONGRATULATIONS_ANIMATION_DURATION,
                                                             Bind(this, &WBNResultsElementsRow::StartScoreTicks));
    }
    // The count has yet to begin, so the label would go on showing its old text during the delay.
    // The formatter writes the starting zero in its final style.
    if (counted->valueFormatter) {
        argLabel->setText(counted->valueFormatter(0));
    }
}

void WBNResultsElementsRow::StartScoreTicks() {
    // The delay has run out, so its reference is dropped and StopScoreTicks has only the interval
    // timer left to stop. The first tick is played directly, and the interval timer supplies the
    // following ones.
    scoreCountUpDelayTimer = nullptr;
    WBNAudioHooks::Play(&WBNAudioHooks::resultsScoreCountUp);
    scoreCountUpAudioTimer = KRTIntervalTimer::StartNew(
        SCORE_COUNT_UP_AUDIO_INTERVAL_TIME, [] { WBNAudioHooks::Play(&WBNAudioHooks::resultsScoreCountUp); });
}

void WBNResultsElementsRow::StopScoreTicks() {
    // The member is emptied before the timer is stopped, so a second call finds nothing to do.
    if (const auto delay = std::exchange(scoreCountUpDelayTimer, nullptr)) {
        delay->Stop();
    }
    if (const auto ticks = std::exchange(scoreCountUpAudioTimer, nullptr)) {
        ticks->Stop();
    }
}

void WBNResultsElementsRow::HandleCountUpComplete(const std::shared_ptr<KRTTweenerBase>& argBounce) {
    // With two counted columns this runs twice. The first to finish stops the ticks and plays the
    // closing sound; the second finds no timer and stays silent. Both still bounce.
    if (shouldPlayScoreAudio && scoreCountUpAudioTimer) {
        StopScoreTicks();
        WBNAudioHooks::Play(&WBNAudioHooks::resultsScoreCountUpDone);
    }
    argBounce->Start();
}

void WBNResultsElementsRow::StartStarRotation(float argRotationDuration) {
    if (!personalRecordStar) {
        return;
    }
    personalRecordStar->sceneObject().SetActive(true);
    // The star takes the place of the ranking.
    if (leaderboardRanking) {
        leaderboardRanking->sceneObject().SetActive(false);
    }
    // One action serves both paths: it runs when the clip completes, or straight away if the star
    // has no clip or no tween could be had.
    const Action spin = Bind(this, [this, argRotationDuration] { HandleStarClipComplete(argRotationDuration); });
    starClipTweener = personalRecordStar->clip
                          ? KRTEngineAnimationTweener::GetPooledTween(personalRecordStar, nullptr, {.onComplete = spin})
                          : nullptr;
    if (starClipTweener) {
        starClipTweener->Start();
    } else {
        spin();
    }
}

void WBNResultsElementsRow::HandleStarClipComplete(float argRotationDuration) {
    // The clip is over, so its reference must go, or StopStarRotation would try to remove a
    // finished tween.
    starClipTweener = nullptr;
    // Tested again because this may run well after StartStarRotation, when the star may be gone.
    if (!personalRecordStar) {
        return;
    }
    // A full turn of 360 degrees ends where it began, so the loop repeats without a jump; the
    // duration is the time for one turn.
    starRotationTweener = KRTRotationTweener::GetPooledTween(
        Vector3(0), Vector3(0, 0, -360), personalRecordStar->transform(), KRTTweenSpace::Local,
        {argRotationDuration, 0, TweenEasing::Linear, {}, PlayStyle::Loop});
    starRotationTweener->Start();
}

void WBNResultsElementsRow::StopStarRotation() {
    // The clip's completion would start the spin afterwards, so it goes too.
    if (const auto clip = std::exchange(starClipTweener, nullptr)) {
        clip->Remove(true, false);
    }
    // Empty if the clip was still playing or the star was never started, since the spin tween is
    // made only in HandleStarClipComplete.
    if (const auto spin = std::exchange(starRotationTweener, nullptr)) {
        spin->Remove(true, true);
    }
}
