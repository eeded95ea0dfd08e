/*
 * Pairs the experience banner, a component holding labels and clips, with the sequence step that
 * drives it. The step is built with the amount, the kind of clip and the game's result, and hands
 * them to the banner when it starts. It also holds the progression bar, so that one object can
 * keep banner, bar and award queue in step. The kind of clip decides both what is played and the
 * duration the step reports.
 */
#pragma once

#include "core/app/KRTFrameRateLimiter.h"
#include "core/sequences/KRTISequence.h"
#include "goals/progression/WBNProgressionData.h"
#include "platform/scene/Animation.h"
#include "platform/text/Text.h"
#include "ui/tween/KRTTweenerBase.h"
#include "ui/views/KRTMultiLayoutUI.h"

class WBNProgressionController;

// BonusLong selects the bonus clip and also makes the sequence play the bonus sound when it
// starts.
enum class WBNExperienceClipType { Standard, BonusLong };

/// The banner that tells how much experience a win earned, and its notable bonuses. It is the same in every layout.
class WBNExperienceAnimation : public Component, public KRTIMultiLayoutUI {
public:
    using ClipType = WBNExperienceClipType;

    /// A line for each notable bonus, the most notable first.
    static std::string GetBonusXPString(const WBNGameWonExpResult& argResults);
    // Gives INVALID_KEY for a type that has no line of its own.
    static LocKey GetHeaderBonusText(WBNGameWonExpResult::BonusType argBonusType);

    void Fields(FieldVisitor& argField) override;
    void Init(const KRTLayout&, const KRTLayout&) override {}
    void HandleLayoutChanged(const KRTLayout&) override {}

    void SetClipType(ClipType argClipType) { victoryAnimation->clip = GetClipForType(argClipType); }
    // Gives a reference to the banner's own pointer. The sequence takes the duration from this
    // clip as well as playing it, so both clips have to be assigned.
    const std::shared_ptr<AnimationClip>& GetClipForType(ClipType argClipType) const {
        return argClipType == ClipType::BonusLong ? bonusAnimationClip : standardAnimationClip;
    }
    void SetExperienceText(const std::string& argExperienceText, int argMaxFontSize, int argMinFontSize);
    void SetExperienceBonusText(const std::optional<WBNGameWonExpResult>& argResults);

    // Public because the sequence uses them directly: it tweens the animation and passes the
    // position to the bar as the place where the experience starts.
    Ref<Animation> victoryAnimation;
    Ref<Transform> particleSpawnPos;

private:
    // When false, the sizes passed to SetExperienceText are ignored and the labels keep their own.
    bool shouldOverrideFontSize = true;
    Ref<Text> headerLabel, headerShadowLabel, headerBackLabel;
    Ref<SceneObject> xpBonusLabelParent;
    std::vector<Ref<Text>> xpBonusLabels;
    std::shared_ptr<AnimationClip> standardAnimationClip;
    std::shared_ptr<AnimationClip> bonusAnimationClip;
};

/// The step that plays the banner while the experience flies into the bar, and then takes that award off the queue.
class WBNExperienceAnimationSequence : public Object, public KRTISequence {
public:
    WBNExperienceAnimationSequence(Ref<WBNExperienceAnimation> argVictoryUI,
                                   Ref<WBNProgressionController> argProgressionUI, uint32_t argXpEarned,
                                   WBNExperienceClipType argClipType, bool argShouldHideProgressionUIAtEnd,
                                   KRTIntTuple argStandardFont, std::optional<WBNGameWonExpResult> argResult);

    bool canBeSkipped() const override { return true; }
    bool canBeAutoSkipped() const override { return false; }
    float GetDuration() const override { return victoryUI->GetClipForType(clipType)->length(); }
    void StartSequence(Action argOnComplete) override;
    /// Never runs the completion.
    void CancelSequence(bool argPerformCallback, bool argImmediate) override;
    void SkipSequence() override {}

private:
    void HandleProgresionUIShown();
    void OnAnimationComplete();
    void Stop();

    Ref<WBNExperienceAnimation> victoryUI;
    Ref<WBNProgressionController> progressionUI;
    // Used for the banner's text and for the bar's animation, so the two agree.
    uint32_t xpEarned;
    WBNExperienceClipType clipType;
    bool shouldHideProgressionUIAtEnd;
    // The largest header size is in item1, the smallest in item2.
    KRTIntTuple standardFontSize;
    std::optional<WBNGameWonExpResult> result;
    // Emptied by a cancel and again just before it is run, so it runs at most once.
    Action onSequenceComplete;
    KRTTweenerPtr sequenceTweener;
    // Set by the first Stop. It keeps the award from being dequeued twice and a late bar callback
    // from starting the experience.
    bool isStopping = false;
};
