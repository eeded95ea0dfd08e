/*
 * Fills in and plays the banner for a won game's experience while the progression bar takes in the
 * same amount. StartSequence sets the texts, brings up the bar and starts the banner's clip; once
 * the bar has slid in, the experience starts flying towards it. The end of the clip, not of the
 * bar's own animation, finishes the sequence. That end and a cancel both go through Stop, which
 * takes the award off the queue and puts the views away, but only the natural end runs the
 * completion.
 */
#include "goals/experience/WBNExperienceAnimation.h"

#include "goals/experience/WBNProgressionController.h"
#include "metaui/audio/WBNAudioHooks.h"
#include "platform/base/Log.h"
#include "ui/tween/KRTEngineAnimationTweener.h"

REGISTER_COMPONENT(WBNExperienceAnimation);

using BonusType = WBNGameWonExpResult::BonusType;

std::string WBNExperienceAnimation::GetBonusXPString(const WBNGameWonExpResult& argResults) {
    auto bonuses = argResults.bonusesApplied;
    // Sorts a copy by enum value, highest first, so the order of BonusType's values decides the
    // order of the lines. Bonuses of the same type keep the order in which they were applied.
    std::ranges::stable_sort(bonuses, std::greater(), &WBNGameWonExpResult::Bonus::type);
    std::string lines;
    for (const auto& bonus : bonuses) {
        if (WBNGameWonExpResult::IsPriorityBonus(bonus.type)) {
            lines += LocStringExtentions::Get(GetHeaderBonusText(bonus.type)) + '\n';
        }
    }
    return lines;
}

// A type that IsPriorityBonus accepts needs a case here, or GetBonusXPString looks up INVALID_KEY
// for its line.
LocKey WBNExperienceAnimation::GetHeaderBonusText(BonusType argBonusType) {
    switch (argBonusType) {
        case BonusType::XpEvent:
            return LocKey::WBN_BONUS_EXP_EARNED_XP_EVENT;
        case BonusType::PerfectGame:
            return LocKey::WBN_BONUS_EXP_EARNED_PERFECT_GAME;
        case BonusType::FirstWinOfTheDay:
            return LocKey::WBN_BONUS_EXP_EARNED_FIRST_WIN_OF_THE_DAY;
        case BonusType::FifthWinOfTheDay:
            return LocKey::WBN_BONUS_EXP_EARNED_FIFTH_WIN_OF_THE_DAY;
        case BonusType::TenthWinOfTheDay:
            return LocKey::WBN_BONUS_EXP_EARNED_TENTH_WIN_OF_THE_DAY;
        default:
            return LocKey::INVALID_KEY;
    }
}

void WBNExperienceAnimation::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("victoryAnimation", victoryAnimation);
    argField("shouldOverrideFontSize", shouldOverrideFontSize);
    argField("headerLabel", headerLabel);
    argField("headerShadowLabel", headerShadowLabel);
    argField("headerBackLabel", headerBackLabel);
    argField("xpBonusLabelParent", xpBonusLabelParent);
    argField("xpBonusLabels", xpBonusLabels);
    argField("standardAnimationClip", standardAnimationClip);
    argField("bonusAnimationClip", bonusAnimationClip);
    argField("particleSpawnPos", particleSpawnPos);
}

void WBNExperienceAnimation::SetExperienceText(const std::string& argExperienceText, int argMaxFontSize,
                                               int argMinFontSize) {
    // The three labels are layers of one header, so they must get the same text and sizes or they
    // no longer line up. With a maximum of 80 and a minimum of 40, each label gets the range 40 to
    // 80 and starts at 80.
    for (const Ref<Text>& label : {headerLabel, headerShadowLabel, headerBackLabel}) {
        if (shouldOverrideFontSize) {
            label->setFontSizeMax(float(argMaxFontSize));
            label->setFontSizeMin(float(argMinFontSize));
            label->setFontSize(float(argMaxFontSize));
        }
        label->setText(argExperienceText);
    }
}

void WBNExperienceAnimation::SetExperienceBonusText(const std::optional<WBNGameWonExpResult>& argResults) {
    // Without a result the whole bonus block is hidden, and the labels below are emptied so that
    // no text from an earlier win remains in them.
    xpBonusLabelParent->SetActive(argResults && argResults->HasExtraBonus());
    for (const Ref<Text>& label : xpBonusLabels) {
        label->setText(argResults ? GetBonusXPString(*argResults) : "");
    }
}

WBNExperienceAnimationSequence::WBNExperienceAnimationSequence(Ref<WBNExperienceAnimation> argVictoryUI,
                                                               Ref<WBNProgressionController> argProgressionUI,
                                                               uint32_t argXpEarned, WBNExperienceClipType argClipType,
                                                               bool argShouldHideProgressionUIAtEnd,
                                                               KRTIntTuple argStandardFont,
                                                               std::optional<WBNGameWonExpResult> argResult)
    : victoryUI(std::move(argVictoryUI)),
      progressionUI(std::move(argProgressionUI)),
      xpEarned(argXpEarned),
      clipType(argClipType),
      shouldHideProgressionUIAtEnd(argShouldHideProgressionUIAtEnd),
      standardFontSize(argStandardFont),
      result(std::move(argResult)) {}

void WBNExperienceAnimationSequence::StartSequence(Action argOnComplete) {
    onSequenceComplete = std::move(argOnComplete);
    // A missing result is logged but does not stop the step: the header needs only xpEarned, and
    // SetExperienceBonusText accepts an empty optional.
    if (!result) {
        Log::Error("WBNGameWonExpResult is null yet we are trying to access it");
    }
    victoryUI->sceneObject().SetActive(true);
    victoryUI->SetExperienceText(LocStringExtentions::Format(LocKey::WBN_ADD_XP, xpEarned), standardFontSize.item1,
                                 standardFontSize.item2);
    victoryUI->SetExperienceBonusText(result);
    // The bar comes up with title changes switched off. The experience has to wait for this
    // callback, because the bar is still sliding until then.
    progressionUI->ShowProgressionUI(false, Bind(this, &WBNExperienceAnimationSequence::HandleProgresionUIShown));
    victoryUI->SetClipType(clipType);
    sequenceTweener = KRTEngineAnimationTweener::GetPooledTween(
        victoryUI->victoryAnimation, victoryUI->GetClipForType(clipType),
        {.onComplete = Bind(this, &WBNExperienceAnimationSequence::OnAnimationComplete)});
    sequenceTweener->Start();
    if (clipType == WBNExperienceClipType::BonusLong) {
        WBNAudioHooks::Play(&WBNAudioHooks::bonusXPMessageSound);
    }
}

// The bar may finish sliding in after the banner has ended or been cancelled. By then Stop has
// taken the award off the queue, so starting its animation would play it over a bar that already
// counts it.
void WBNExperienceAnimationSequence::HandleProgresionUIShown() {
    if (!isStopping) {
        progressionUI->StartProgressionAnimation(*victoryUI->particleSpawnPos, xpEarned);
    }
}

void WBNExperienceAnimationSequence::CancelSequence(bool, bool) {
    // Cleared before anything else, so that nothing set off by the steps below can still run the
    // completion. Both arguments are ignored.
    onSequenceComplete = {};
    if (const auto tweener = std::exchange(sequenceTweener, nullptr)) {
        tweener->Remove(true, false);
    }
    progressionUI->CancelAnimation(false);
    // A cancelled award is taken off the queue too, otherwise the bar would go on showing the
    // state before it.
    Stop();
}

void WBNExperienceAnimationSequence::OnAnimationComplete() {
    // The tweener has finished, so it is let go here and a later CancelSequence finds nothing to
    // remove. Stop comes before the completion so that whatever runs next finds the queue moved on
    // and the banner hidden.
    sequenceTweener = nullptr;
    Stop();
    std::exchange(onSequenceComplete, {})();
}

void WBNExperienceAnimationSequence::Stop() {
    // Lets the first call through only, since a second one would take another award off the queue.
    // The flag is not reset, so each sequence object serves for one run.
    if (std::exchange(isStopping, true)) {
        return;
    }
    // The award must leave the queue before the reload, because the bar shows the state before the
    // oldest award still queued.
    WBNProgressionManager::instance()->DequeueProgressionDeltaQueue();
    progressionUI->ReloadView();
    if (shouldHideProgressionUIAtEnd) {
        progressionUI->HideProgressionUI();
    }
    victoryUI->sceneObject().SetActive(false);
}
