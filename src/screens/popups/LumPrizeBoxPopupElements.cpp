/*
 * Fills one layout of the popup from a prize box and animates its boosters into the footer. Init
 * shows the items and notes in itemViewDict which view stands for which item ID; the animations
 * look views up there, so it must come first. The doubled path bursts the views into their new
 * amounts, brings in the footer and then joins the plain path, which queues the flights in
 * claimRewardsSequence. The counts that change on the buttons are display only: the stock is read
 * here but changed by the caller's completion.
 */
#include "screens/popups/LumPrizeBoxPopupElements.h"

#include "board/audio/LumAudioHooks.h"
#include "core/time/KRTUtilDates.h"
#include "game/inventory/LumInventoryManager.h"
#include "game/logic/LumGameLogic.h"
#include "platform/render/ParticleSystem.h"
#include "screens/hud/LumBoosterButton.h"
#include "screens/hud/LumHudUtil.h"
#include "ui/media/KRTVibrationManager.h"
#include "ui/text/KRTLocalization.h"
#include "ui/tween/Tweens.h"

namespace Lumara {

REGISTER_COMPONENT(LumPrizeBoxPopupItemView);
REGISTER_COMPONENT(LumPrizeBoxPopupElements);

namespace {

// Works on a copy and keeps the box's order among items that compare equal. Slots, bursts and
// flights all go through here, so they follow the same order.
std::vector<LumPrizeBoxItemData> SortedItems(const LumPrizeBoxData& argBox) {
    std::vector<LumPrizeBoxItemData> items = argBox.GetItemDataList();
    std::stable_sort(items.begin(), items.end());
    return items;
}

// The time from the first flight's start to the last one's landing, as flights overlap: three take
// 2 * 0.2 + 0.4 = 0.8 seconds.
float GetFlightsDuration(int argNumFlights) {
    return (argNumFlights - 1) * LumPrizeBoxPopupElements::MOVE_TWEEN_MARGINAL_DELAY +
           LumPrizeBoxPopupElements::MOVE_TWEEN_DURATION;
}

/// How large the rectangle looks, measured in the units of `argSpace`.
Vector2 GetSizeIn(const Transform& argSpace, const RectTransform& argRect) {
    // Only the x scales are compared, so this expects uniform scaling. A width of 100 at world
    // scale 0.5 measures 200 in a space whose world scale is 0.25.
    return argRect.rect().size() * (argRect.worldScale().x / argSpace.worldScale().x);
}

}  // namespace

void LumPrizeBoxPopupItemView::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("itemNameLabel", itemNameLabel);
    argField("itemCountLabel", itemCountLabel);
    argField("itemImage", itemImage);
    argField("burstParticle", burstParticle);
    argField("timerContainer", timerContainer);
    argField("timerText", timerText);
    argField("smallestMaxFontSize", smallestMaxFontSize);
    argField("largestMaxFontSize", largestMaxFontSize);
}

void LumPrizeBoxPopupItemView::ShowAmount(const LumPrizeBoxItemData& argItem) {
    // For minutes, -1 asks SetItemCount for the infinity sign, and the real number goes to the
    // timer instead.
    SetItemCount(argItem.countIsTimeMinutes ? -1 : argItem.count);
    SetTimerVisible(argItem.countIsTimeMinutes);
    if (argItem.countIsTimeMinutes) {
        SetTimerDuration(argItem.count);
    }
}

void LumPrizeBoxPopupItemView::SetItemCount(int argCount) {
    itemCountLabel->setText(argCount < 0 ? "∞" : std::to_string(argCount));
}

void LumPrizeBoxPopupItemView::SetTimerDuration(int argMinutes) {
    // The stored amount is in minutes and the formatter is given seconds: 30 becomes 1800.
    timerText->setText(KRTUtil::GetUserFriendlyTimeString(argMinutes * 60, KRTLocalization::currentCulture()));
}

void LumPrizeBoxPopupItemView::PrepareFontForAnimation() {
    // The same size from which GetShrinkingFontSizeTween starts, so the label does not jump when
    // the flights begin.
    itemCountLabel->setFontSizeMax(largestMaxFontSize);
}

KRTTweenerPtr LumPrizeBoxPopupItemView::GetShrinkingFontSizeTween(float argDuration, float argDelay) {
    return KRTFloatValueTweener::GetPooledTween(largestMaxFontSize, smallestMaxFontSize,
                                                Bind(itemCountLabel, &Text::setFontSizeMax), {argDuration, argDelay});
}

void LumPrizeBoxPopupItemView::PlayBurstAnimation() {
    LumHudUtil::PlayParticles(burstParticle);
}

void LumPrizeBoxPopupElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("headerText", headerText);
    argField("prizeItemViews", prizeItemViews);
    argField("coinItemView", coinItemView);
    argField("buttonsContainer", buttonsContainer);
    argField("claimButton", claimButton);
    argField("wideClaimButton", wideClaimButton);
    argField("rewardButton", rewardButton);
    argField("exitButton", exitButton);
    argField("footerContainer", footerContainer);
    argField("footerContainerCanvasGroup", footerContainerCanvasGroup);
    argField("boosterButtons", boosterButtons);
    argField("footerContainerDefaultLocalPosition", footerContainerDefaultLocalPosition);
}

void LumPrizeBoxPopupElements::Init(const LumPrizeBoxData& argPrizeBox) {
    ShowItems(argPrizeBox);
    for (const auto& button : boosterButtons) {
        button->Init();
        button->PrepareFontForAnimation();
    }
    // Stays hidden until a claim animation brings it in.
    SetBoosterFooterVisible(false);
    UpdateBoosterButtonCounts();

    // Either the claim and video buttons show side by side, or the wide claim button stands alone;
    // the player is never left without a way to claim.
    const bool offersVideo = LumGameLogic::instance()->IsRewardedVideoEnabled();
    claimButton->sceneObject().SetActive(offersVideo);
    rewardButton->sceneObject().SetActive(offersVideo);
    wideClaimButton->sceneObject().SetActive(!offersVideo);
}

void LumPrizeBoxPopupElements::ShowItems(const LumPrizeBoxData& argPrizeBox) {
    for (const auto& view : prizeItemViews) {
        view->sceneObject().SetActive(false);
    }
    coinItemView->sceneObject().SetActive(false);
    // Views of an earlier box must not be found by the animations, so the map is emptied along
    // with the hiding of the views.
    itemViewDict.clear();

    int nextSlot = 0;
    for (const LumPrizeBoxItemData& item : SortedItems(argPrizeBox)) {
        const LumInventoryItemInfoBase* info = LumInventoryItemDefinitions::instance()->GetItemInfoForID(item.itemID);
        // An item without a definition is passed over before it can use up a slot.
        if (!info) {
            continue;
        }
        const bool isCoins = item.itemID == LumInventoryManager::COIN_ITEM_ID;
        // The slot number advances only for items other than coins: coins, A and B put A in slot 0
        // and B in slot 1. An item beyond the last slot gets no view and no entry in the map, so
        // it is not animated, though the controller still awards it.
        if (const auto view = isCoins ? coinItemView : GetPrizeItemViewAtIndex(nextSlot++)) {
            view->sceneObject().SetActive(true);
            view->PrepareFontForAnimation();
            view->SetItemName(info->itemName());
            view->SetItemImage(info->inventoryItemSprite);
            view->ShowAmount(item);
            itemViewDict[item.itemID] = view;
        }
    }
}

void LumPrizeBoxPopupElements::SetOnClaimButtonPressedCallback(const Action& argCallback) {
    // Only one of the two claim buttons is active at a time, so both can carry the same action.
    claimButton->onClick += argCallback;
    wideClaimButton->onClick += argCallback;
}

void LumPrizeBoxPopupElements::SetActionButtonsActive(bool argActive) {
    exitButton->sceneObject().SetActive(argActive);
    buttonsContainer->SetActive(argActive);
}

Ref<LumPrizeBoxPopupItemView> LumPrizeBoxPopupElements::GetPrizeItemViewAtIndex(int argIndex) const {
    return argIndex >= 0 && argIndex < std::ssize(prizeItemViews) ? prizeItemViews[argIndex] : nullptr;
}

void LumPrizeBoxPopupElements::UpdateBoosterButtonCounts() {
    for (const auto& button : boosterButtons) {
        button->SetCount(LumInventoryManager::instance()->GetCountForBoosterType(button->boosterType()), true);
    }
}

Ref<LumBoosterButton> LumPrizeBoxPopupElements::FindBoosterButton(int argItemID) const {
    // Goes from item ID to booster type and from there to the button. An item whose type has no
    // button gives null, and AddItemFlights then leaves it out.
    const LumBoosterType type = LumInventoryManager::instance()->GetBoosterTypeForItemID(argItemID);
    const auto found =
        std::ranges::find(boosterButtons, type, [](const auto& argButton) { return argButton->boosterType(); });
    return found == boosterButtons.end() ? nullptr : *found;
}

Vector2 LumPrizeBoxPopupElements::GetFooterContainerHiddenLocalPosition() const {
    // Straight below the shown place, by the distance that takes the container off the screen.
    return footerContainerDefaultLocalPosition - Vector2(0, LumPopupUtil::GetDistanceOffScreen(*footerContainer));
}

// One value drives both fade and slide, so they cannot drift apart: at 0.5 the footer is half
// opaque and halfway up.
void LumPrizeBoxPopupElements::PlaceBoosterFooter(float argShown) {
    footerContainerCanvasGroup->setAlpha(argShown);
    footerContainer->setAnchoredPosition(
        Lerp(GetFooterContainerHiddenLocalPosition(), footerContainerDefaultLocalPosition, argShown));
}

KRTTweenerPtr LumPrizeBoxPopupElements::CreateShowBoosterFooterTweener(float argDelay) {
    // Hides the footer now and not when the tween starts, so it is out of sight during the delay
    // too. The tween is returned unstarted, for the caller's sequence.
    SetBoosterFooterVisible(false);
    const KRTPresentationParameter& transition = GetPresentationParams()->presentParameters();
    return KRTFloatValueTweener::GetPooledTween(0, 1, Bind(this, &LumPrizeBoxPopupElements::PlaceBoosterFooter),
                                                {transition.GetDuration(), argDelay, transition.tweenEasing});
}

void LumPrizeBoxPopupElements::HideBoosterFooter() {
    // Takes the timing of the popup's dismissal, where the slide in takes that of its
    // presentation.
    const KRTPresentationParameter& transition = GetPresentationParams()->dismissParameters();
    KRTFloatValueTweener::GetPooledTween(1, 0, Bind(this, &LumPrizeBoxPopupElements::PlaceBoosterFooter),
                                         {transition.GetDuration(), 0, transition.tweenEasing})
        ->Start();
}

// Bursts start 0.3 seconds apart and the footer follows them: with three shown items they come at
// 0, 0.3 and 0.6, and the footer starts at 0.9.
void LumPrizeBoxPopupElements::PerformDoubleRewardsAnimation(const LumPrizeBoxData& argDoubledBox,
                                                             Action argOnCompleted) {
    const auto sequence = KRTTweenSequencer::Create();
    int numBursts = 0;
    for (const LumPrizeBoxItemData& item : SortedItems(argDoubledBox)) {
        // An item without a view is skipped and leaves no gap in the timing.
        if (const auto view = itemViewDict.find(item.itemID); view != itemViewDict.end()) {
            // The burst copies numBursts before the increment below, so each one keeps its own
            // index for the sound.
            const Action burst = Bind(view->second, [itemView = view->second, item, numBursts] {
                itemView->ShowAmount(item);
                itemView->PlayBurstAnimation();
                LumHudUtil::PlayCountStep(LumAudioHooks::instance().prizeBoxDoubleBooster, numBursts);
            });
            sequence->AddTweener(KRTGenericTweener::CreateDelay(numBursts++ * BURST_PARTICLE_DURATION, burst));
        }
    }
    const KRTTweenerPtr showFooter = CreateShowBoosterFooterTweener(numBursts * BURST_PARTICLE_DURATION);
    // The flights need the buttons in place, so the claim starts when the footer has arrived, and
    // false keeps it from sliding in again. With no bursts at all the footer still runs, so the
    // completion is still reached.
    showFooter->onTweenCompleted += Bind(this, [this, argDoubledBox, argOnCompleted] {
        PerformClaimRewardsAnimation(argDoubledBox, false, true, argOnCompleted);
    });
    sequence->AddTweener(showFooter);
    sequence->StartSequence();
}

void LumPrizeBoxPopupElements::PerformClaimRewardsAnimation(const LumPrizeBoxData& argPrizeBox, bool argShowFooter,
                                                            bool argIsDoubled, Action argOnCompleted) {
    // Kept in the member too, since AddItemFlights adds to it and CancelClaimRewardsSequence must
    // be able to find it.
    const auto sequence = claimRewardsSequence = KRTTweenSequencer::Create();
    float time = 0;
    if (argShowFooter) {
        const KRTTweenerPtr showFooter = CreateShowBoosterFooterTweener(0);
        sequence->AddTweener(showFooter);
        // The first flight waits until the footer has come to rest.
        time = showFooter->duration();
    }
    for (const LumPrizeBoxItemData& item : SortedItems(argPrizeBox)) {
        time = AddItemFlights(item, argIsDoubled, time);
    }
    sequence->onSequenceCompleted += Bind(this, [this, argOnCompleted](bool, bool) {
        // Cleared before the callback, so that a cancel made from inside it finds nothing to stop.
        claimRewardsSequence = nullptr;
        argOnCompleted();
    });
    sequence->StartSequence();
}

void LumPrizeBoxPopupElements::CancelClaimRewardsSequence() {
    // The local pointer keeps the sequence alive while its own completion clears the member. The
    // bursts of PerformDoubleRewardsAnimation run in a separate sequence, which this does not
    // reach.
    if (const auto sequence = claimRewardsSequence) {
        sequence->CancelSequence();
    }
}

float LumPrizeBoxPopupElements::AddItemFlights(const LumPrizeBoxItemData& argItem, bool argIsDoubled,
                                               float argStartTime) {
    const Ref<LumBoosterButton> button = FindBoosterButton(argItem.itemID);
    if (!button || !itemViewDict.contains(argItem.itemID)) {
        // Nothing flies for this item, so the next one may use the same start time.
        return argStartTime;
    }
    const Ref<LumPrizeBoxPopupItemView> view = itemViewDict.at(argItem.itemID);
    const bool isTimed = argItem.countIsTimeMinutes;
    // The prize is awarded only when the whole sequence ends, so this is still the stock from
    // before the claim.
    const int stock = LumInventoryManager::instance()->GetCountForBoosterType(button->boosterType());
    // Minutes fly as a single icon however many they are; pieces fly one by one.
    const int numFlights = isTimed ? 1 : argItem.count;
    // Minutes take no room in the stock.
    const int numCounted = isTimed ? 1 : std::min(numFlights, MAX_BOOSTER_COUNT_ALLOWED - stock);

    // The label in the box shrinks while the button's grows, both for as long as pieces that still
    // fit are landing.
    const float countingTime = GetFlightsDuration(numCounted);
    claimRewardsSequence->AddTweener(view->GetShrinkingFontSizeTween(countingTime, argStartTime));
    claimRewardsSequence->AddTweener(button->GetGrowingFontSizeTween(countingTime, argStartTime));
    // With 97 in stock and 5 pieces, 2 are counted and 3 are lost: counting lasts 0.6 seconds, and
    // the tween for the surplus starts right after it and covers 0.8 seconds.
    if (const int numLost = numFlights - numCounted; numLost > 0) {
        claimRewardsSequence->AddTweener(button->GetTooManyBoostersTween(
            GetFlightsDuration(numLost), argStartTime + countingTime, TOO_MANY_BOOSTERS_SHAKE_END_DELAY, numLost));
    }

    for (int flown = 1; flown <= numFlights; ++flown) {
        const KRTTweenerPtr flight =
            GetMoveTweener(view->GetItemImageRectTransform(), button->GetBoosterImageRectTransform(),
                           argStartTime + (flown - 1) * MOVE_TWEEN_MARGINAL_DELAY);
        // The view counts down as icons leave: of 5 pieces, the first departure shows 4 and the
        // last 0.
        flight->onTweenBegan += [view, left = numFlights - flown] { view->SetItemCount(left); };
        flight->onTweenCompleted += Bind(this, [=, this] {
            // Pieces beyond the limit still fly and sound, but the button stays put: from 97 it
            // goes to 98 and 99, and the other landings do not change it.
            if (flown <= numCounted) {
                button->SetCount(stock + flown, false, isTimed);
            }
            PlayPrizeHit(isTimed, argIsDoubled);
        });
        claimRewardsSequence->AddTweener(flight);
    }
    // One step after this item's last departure, not after its landing, so the flights of
    // neighbouring items overlap. Five flights move the time on by 1.0 second, while the fifth
    // lands at 1.2.
    return argStartTime + numFlights * MOVE_TWEEN_MARGINAL_DELAY;
}

void LumPrizeBoxPopupElements::PlayPrizeHit(bool argIsTimed, bool argIsDoubled) {
    const LumAudioHooks& sounds = LumAudioHooks::instance();
    if (argIsTimed) {
        (argIsDoubled ? sounds.prizeBoxUnlimitedDoubledBoosterHits : sounds.prizeBoxUnlimitedBoosterHits).Play();
        KRTVibrationManager::instance()->Vibrate();
    } else {
        // The index runs on from item to item, so the hits of a whole box form one series of
        // steps.
        LumHudUtil::PlayCountStep(sounds.prizeBoxPrizeHits, prizeHitSoundIndex++);
    }
}

Ref<RectTransform> LumPrizeBoxPopupElements::GetCloneRectTransformForMoveTween(const RectTransform& argSource) {
    const Ref<SceneObject> copy = argSource.sceneObject().Clone(&transform());
    // Stays hidden until its flight begins; otherwise the copies of all queued flights would show
    // from the start.
    copy->SetActive(false);
    RectTransform& rect = copy->rectTransform();
    // With both anchors at one point the size delta is the size itself, and with the pivot in the
    // middle the position is the icon's centre. GetMoveTweener needs both to set them directly.
    rect.setAnchorMin(Vector2(0.5f));
    rect.setAnchorMax(Vector2(0.5f));
    rect.setPivot(Vector2(0.5f));
    return &rect;
}

KRTTweenerPtr LumPrizeBoxPopupElements::GetMoveTweener(Ref<RectTransform> argSource, Ref<RectTransform> argTarget,
                                                       float argDelay) {
    const Ref<RectTransform> icon = GetCloneRectTransformForMoveTween(*argSource);
    const Callback<void(float)> fly = Bind(this, [=, this](float argTime) {
        // Both ends are read anew at each step, so the icon stays on course if the window or the
        // footer moves during the flight.
        icon->setPosition(Lerp(argSource->position(), argTarget->position(), argTime));
        // The icon is a child of this element, so both sizes are converted into this element's
        // units before they are blended.
        icon->setSizeDelta(Lerp(GetSizeIn(transform(), *argSource), GetSizeIn(transform(), *argTarget), argTime));
    });
    const KRTTweenerPtr flight =
        KRTGenericTweener::Create(fly, {MOVE_TWEEN_DURATION, argDelay, TweenEasing::IOSEaseInOut});
    flight->onTweenBegan += [icon] { icon->sceneObject().SetActive(true); };
    flight->onTweenCompleted += [icon] { icon->sceneObject().SetActive(false); };
    // The clone belongs to its flight: landing only hides it, and cleanup destroys it. The check
    // covers an icon that is already gone by then.
    flight->onTweenCleanup += [icon](KRTTweenerBase&) {
        if (icon) {
            icon->sceneObject().Destroy();
        }
    };
    return flight;
}

}  // namespace Lumara
