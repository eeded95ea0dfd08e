#pragma once

#include "core/sequences/KRTISequence.h"
#include "events/daily/WBNDailyChallengeAudioHooks.h"
#include "events/daily/WBNDailyChallengeCalendarView.h"
#include "metaui/victory/WBNVictoryAnimation.h"

namespace platform {
class CanvasGroup;
class ParticleSystem;
}  // namespace platform

class KRTCountdownTimer;
class KRTTweenerBase;
class WBNTrophyViewProxy;

/// The daily challenge's victory banner, which can carry a crown or a trophy and holds the end-game calendar.
class WBNDailyChallengeVictoryAnimation : public WBNVictoryAnimation {
public:
    void Fields(FieldVisitor& argField) override;
    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    void HandleLayoutChanged(const KRTLayout& argCurrentLayout) override;
    void ResetScaler();
    void SetCrownView(CrownImages argCrown);
    /// The month runs from 1 to 12.
    void SetTrophyView(int argMonthId, WBNDailyChallengeTrophyType argTrophy);

    Ref<Transform> iconRoot;
    Ref<KRTHotSwapImage> iconView;
    Ref<ParticleSystem> iconParticles;
    Ref<CanvasGroup> ghostCrownCanvasGroup;
    Ref<Image> ghostCrown;
    Ref<WBNDailyChallengesEndGameCalendarController> calendarController;

private:
    std::shared_ptr<WBNCrownImageBank> crownImageBank;
    Ref<WBNTrophyViewProxy> trophyView;
    Ref<Image> trophyImage;
};

/// The plain victory banner after a daily challenge, and the base of the crown and trophy sequences. None can be
/// skipped.
class WBNDailyChallengeVictoryAnimationSequence : public Object, public KRTISequence {
public:
    static constexpr const char* CLIP_FULL_ANIM = "Anim_Victory";
    static constexpr const char* CLIP_HALF_A_ANIM = "Anim_Victory_A";
    static constexpr const char* CLIP_HALF_B_ANIM = "Anim_Victory_B";
    static constexpr const char* CLIP_FULL_GOLD_TROPHY_ANIM = "Anim_Victory_GoldTrophy";

    WBNDailyChallengeVictoryAnimationSequence(Ref<WBNDailyChallengeVictoryAnimation> argUI, DateTime argCompletedDate);

    bool canBeSkipped() const override { return false; }
    bool canBeAutoSkipped() const override { return false; }
    void StartSequence(Action argOnComplete) override;
    /// Never runs the completion.
    void CancelSequence(bool argPerformCallback, bool argImmediate) override;
    void SkipSequence() override {}
    float GetDuration() const override;
    virtual void OnAnimationComplete();

protected:
    /// Plays a clip of the banner's `victoryAnimation`, or of another animation.
    std::shared_ptr<KRTTweenerBase> PlayClip(const Ref<Animation>& argTarget, const char* argClip,
                                             Action argOnComplete = {}, float argDelay = 0);
    void ClearStep() { sequenceTweeners.clear(); }
    void Track(const std::shared_ptr<KRTTweenerBase>& argTween);
    /// The one that ends last, the first of equal ones.
    std::shared_ptr<KRTTweenerBase> LongestTween() const;
    float ClipLength(const char* argClip) const;
    /// One of the manager's sounds, if it has them.
    static void PlaySound(WBNAudioHook WBNDailyChallengeAudioHooks::*argHook);

    Ref<WBNDailyChallengeVictoryAnimation> victoryUI;
    DateTime completedDate;
    std::vector<std::shared_ptr<KRTTweenerBase>> sequenceTweeners;
    Action onSequenceComplete;
};

/// Carries the day's crown into the month's calendar, then on into the trophy meter.
class WBNCrownVictoryAnimationSequence : public WBNDailyChallengeVictoryAnimationSequence {
public:
    static constexpr const char* CROWN_PULSE_ANIM = "anim_calendar_crown_pulse";
    static constexpr const char* CROWN_TROPHY_BAR_ANIM = "anim_calendar_crown_trophy_bar";
    static constexpr float CROWN_TO_CALENDAR_ANIMATION_DURATION = 0.5f;
    static constexpr float CROWN_TO_TROPHY_METER_ANIMATION_DURATION = 0.5f;
    static constexpr float CROWN_TO_TROPHY_METER_ANIMATION_DELAY = 0.6f;
    static constexpr float CROWN_FADE_OUT_ANIMATION_DURATION = 0.2f;
    static constexpr float GHOST_CROWN_POSITION_ANIMATION_DURATION = 0.7f;
    static constexpr float GHOST_CROWN_POSITION_ANIMATION_DELAY = 0.6f;
    static constexpr float GHOST_CROWN_FADE_OUT_ANIMATION_DURATION = 0.2f;
    static constexpr float SPARKLE_END_DELAY = 0.3f;
    static constexpr float DISMISS_PAUSE_DURATION = 1.5f;

    using WBNDailyChallengeVictoryAnimationSequence::WBNDailyChallengeVictoryAnimationSequence;

    void StartSequence(Action argOnComplete) override;
    void CancelSequence(bool argPerformCallback, bool argImmediate) override;
    float GetDuration() const override;
    void OnAnimationComplete() override;
    virtual void SetVictoryCrownIcon(const WBNDailyChallengeDayRecord& argRecord);

private:
    Ref<WBNDailyChallengesEndGameCalendarElements> calendar() const;
    void OnCalendarDisplayed();
    void OnCrownMovedToCalendar();
    void OnCrownPulseDone();
    void OnCrownMovedToTrophyMeter();
    void OnCrownAnimationDone();
    void OnBarDone();
    void OnCalendarDismissed();
    void PlayCrownAppearSFX() const { PlaySound(&WBNDailyChallengeAudioHooks::crownAppear); }
    void PlayCrownDropSFX() const { PlaySound(&WBNDailyChallengeAudioHooks::crownDrop); }
    void PlayNumberIncreaseSFX() const { PlaySound(&WBNDailyChallengeAudioHooks::dcNumberIncrease); }
    void PlayTrophyMeterMoveSFX() const { PlaySound(&WBNDailyChallengeAudioHooks::crownMoveOnMeter); }

    Ref<WBNDailyChallengeDayIcon> dayIcon;
    /// Ends the sparkles and the ghost crown once they reach the bar; a cancel stops it.
    std::shared_ptr<KRTCountdownTimer> sparkleEndTimer;
};

/// Presents the trophy that the day's crown earned.
class WBNTrophyVictoryAnimationSequence : public WBNDailyChallengeVictoryAnimationSequence {
public:
    using WBNDailyChallengeVictoryAnimationSequence::WBNDailyChallengeVictoryAnimationSequence;
    void StartSequence(Action argOnComplete) override;

private:
    void PlayTrophyAppearSFX() const { PlaySound(&WBNDailyChallengeAudioHooks::trophyEarned); }
};
