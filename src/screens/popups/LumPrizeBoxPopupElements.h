/*
 * Declares the view of a single prize item and the set of widgets that makes up one layout of the
 * popup. The set fills its item views in Init and later has them and the footer's buttons supply
 * the tweens for a claim, so no animation may be asked for before Init. Awarding is left to the
 * completion that the caller passes in.
 */
#pragma once

#include <map>
#include <vector>

#include "game/inventory/LumPrizeBoxData.h"
#include "platform/canvas/CanvasGroup.h"
#include "screens/popups/LumPopup.h"

class KRTTweenSequencer;

namespace platform {
class ParticleSystem;
}

namespace Lumara {

class LumBoosterButton;

/// One item of a prize box.
class LumPrizeBoxPopupItemView : public Component {
public:
    void Fields(FieldVisitor& argField) override;

    /// The count or, for minutes of infinite use, the timer.
    void ShowAmount(const LumPrizeBoxItemData& argItem);
    /// A negative count is infinite.
    void SetItemCount(int argCount);
    void SetItemName(const std::string& argName) { itemNameLabel->setText(argName); }
    void SetItemImage(std::shared_ptr<Sprite> argSprite) { itemImage->setSprite(std::move(argSprite)); }
    void SetTimerVisible(bool argVisible) { timerContainer->sceneObject().SetActive(argVisible); }
    void SetTimerDuration(int argMinutes);
    Ref<Image> GetItemImage() const { return itemImage; }
    // Where an item's flights start: the rectangle is cloned for each of them and keeps its own
    // place.
    Ref<RectTransform> GetItemImageRectTransform() const { return &itemImage->rectTransform(); }

    void PrepareFontForAnimation();
    /// Not started.
    KRTTweenerPtr GetShrinkingFontSizeTween(float argDuration, float argDelay);
    void PlayBurstAnimation();

private:
    Ref<Text> itemNameLabel;
    Ref<Text> itemCountLabel;
    Ref<Image> itemImage;
    Ref<ParticleSystem> burstParticle;
    Ref<Transform> timerContainer;
    Ref<Text> timerText;
    // Limits for the count label's largest font size, not fixed sizes. Fields visits both, so
    // these values are only defaults.
    float smallestMaxFontSize = 100;
    float largestMaxFontSize = 150;
};

/// The prize box popup's widgets for one layout, and the flight of its boosters into the footer.
class LumPrizeBoxPopupElements : public KRTMultiLayoutElementBase {
public:
    static constexpr float MOVE_TWEEN_DURATION = 0.4f;
    // Between the starts of two flights. It is half of one flight's duration, so a new icon leaves
    // when the one before it is halfway.
    static constexpr float MOVE_TWEEN_MARGINAL_DELAY = 0.2f;
    static constexpr float BURST_PARTICLE_DURATION = 0.3f;
    static constexpr float TOO_MANY_BOOSTERS_SHAKE_END_DELAY = 0.3f;
    // The highest count up to which landing pieces raise a button; anything above is shown as
    // lost.
    static constexpr int MAX_BOOSTER_COUNT_ALLOWED = 99;

    void Fields(FieldVisitor& argField) override;
    void Init(const LumPrizeBoxData& argPrizeBox);

    void SetOnClaimButtonPressedCallback(const Action& argCallback);
    void SetOnRewardButtonPressedCallback(const Action& argCallback) { rewardButton->onClick += argCallback; }
    void SetOnExitButtonPressedCallback(const Action& argCallback) { exitButton->onClick += argCallback; }
    void SetHeaderText(const std::string& argText) { headerText->setText(argText); }
    void SetActionButtonsActive(bool argActive);
    /// Empty beyond the last slot.
    Ref<LumPrizeBoxPopupItemView> GetPrizeItemViewAtIndex(int argIndex) const;

    // Jumps there without a tween, unlike HideBoosterFooter.
    void SetBoosterFooterVisible(bool argVisible) { PlaceBoosterFooter(argVisible ? 1 : 0); }
    /// Slides it out.
    void HideBoosterFooter();

    /// Its completion also runs when it is cancelled.
    void PerformClaimRewardsAnimation(const LumPrizeBoxData& argPrizeBox, bool argShowFooter, bool argIsDoubled,
                                      Action argOnCompleted);
    /// Bursts each item into its doubled amount, then claims them.
    void PerformDoubleRewardsAnimation(const LumPrizeBoxData& argDoubledBox, Action argOnCompleted);
    // Ends a claim early but still completes it, and does nothing when none is running.
    void CancelClaimRewardsSequence();

private:
    void ShowItems(const LumPrizeBoxData& argPrizeBox);
    void UpdateBoosterButtonCounts();
    // Null for an item that the footer has no button for.
    Ref<LumBoosterButton> FindBoosterButton(int argItemID) const;
    Vector2 GetFooterContainerHiddenLocalPosition() const;
    /// From 0, hidden, to 1.
    void PlaceBoosterFooter(float argShown);
    // Hides the footer at once and returns a tween that is not started.
    KRTTweenerPtr CreateShowBoosterFooterTweener(float argDelay);
    /// Gives the time at which the next item's flights may begin.
    float AddItemFlights(const LumPrizeBoxItemData& argItem, bool argIsDoubled, float argStartTime);
    void PlayPrizeHit(bool argIsTimed, bool argIsDoubled);
    // The caller must see to the clone's destruction; GetMoveTweener ties it to the flight's
    // cleanup.
    Ref<RectTransform> GetCloneRectTransformForMoveTween(const RectTransform& argSource);
    KRTTweenerPtr GetMoveTweener(Ref<RectTransform> argSource, Ref<RectTransform> argTarget, float argDelay);

    Ref<Text> headerText;
    std::vector<Ref<LumPrizeBoxPopupItemView>> prizeItemViews;
    // Separate from the slots above, so that coins never take one of them.
    Ref<LumPrizeBoxPopupItemView> coinItemView;
    Ref<SceneObject> buttonsContainer;
    Ref<KRTTMPButton> claimButton;
    // Stands in for claimButton when no video is offered.
    Ref<KRTTMPButton> wideClaimButton;
    Ref<KRTTMPButton> rewardButton;
    Ref<KRTButton> exitButton;
    Ref<RectTransform> footerContainer;
    Ref<CanvasGroup> footerContainerCanvasGroup;
    std::vector<Ref<LumBoosterButton>> boosterButtons;
    // The footer's place when fully shown. It comes from Fields and is not measured, so moving the
    // container does not change it.
    Vector2 footerContainerDefaultLocalPosition{0};

    // By item ID, and only for items that got a view; the animations pass over the rest.
    std::map<int, Ref<LumPrizeBoxPopupItemView>> itemViewDict;
    // Set only while a claim animation is under way, and cleared just before its completion is
    // called.
    std::shared_ptr<KRTTweenSequencer> claimRewardsSequence;
    // Goes up with each piece that lands and is not set back between items.
    int prizeHitSoundIndex = 0;
};

}  // namespace Lumara
