/*
 * Fills an experience bar from its data source, steps the award animation, and opens and closes
 * the title list. An award runs through currentAnimationState: particles fly during Start, the
 * first hit leads to Award, where the bar fills level by level, and Ending fades the stripes out
 * before Done. AnimationUpdate moves all of this on, so nothing advances unless it is called.
 * Whether the list is open and how far it is scrolled is kept in the data source, from which
 * ReloadViewData restores the view. Init has to come first, because the other steps use the data
 * source and the cloned material.
 */
#include "goals/experience/WBNProgressionElements.h"

#include "core/app/KRTAppManager.h"
#include "metaui/audio/WBNAudioHooks.h"
#include "metaui/audio/WBNAudioManager.h"
#include "platform/assets/Material.h"
#include "ui/text/KRTLocalization.h"
#include "ui/tween/Tweens.h"
#include "ui/views/KRTUIManager.h"
#include "ui/widgets/KRTHorizontalFill.h"

REGISTER_COMPONENT(WBNProgressionElements);

namespace {

constexpr const char* STRIPE_ALPHA = "_StripeAlpha";

// Takes the blocker out before adding it, so that switching it on twice does not register it
// twice. Callers build the same Bind afresh to switch it off, so the removal has to match by
// target and method.
void SetBlocker(const KRTFrameRateLimiter::Blocker& argBlocker, bool argIsOn) {
    KRTFrameRateLimiter& limiter = KRTAppManager::instance()->frameRateLimiter();
    limiter.RemoveFrameRateLimiterBlocker(argBlocker);
    if (argIsOn) {
        limiter.AddFrameRateLimiterBlocker(argBlocker);
    }
}

}  // namespace

void WBNProgressionElements::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("layoutType", _layoutType);
    argField("showHideCanvasGroup", showHideCanvasGroup);
    argField("presentationTarget", presentationTarget);
    argField("showHideYOffset", showHideYOffset);
    argField("barContainer", barContainer);
    argField("textCurrentTitle", textCurrentTitle);
    argField("titleBadge", titleBadge);
    argField("barLvlLabel", barLvlLabel);
    argField("barXPLabel", barXPLabel);
    argField("interactableGraphics", interactableGraphics);
    argField("sliderXP", sliderXP);
    argField("experienceParticles", experienceParticles);
    argField("levelUpAnim", levelUpAnim);
    argField("progressBarMaterial", progressBarMaterial);
    argField("xpProgressCoinIcon", xpProgressCoinIcon);
    argField("progressBarFadeAnimation", progressBarFadeAnimation);
    argField("progressBarFadeDurationSeconds", progressBarFadeDurationSeconds);
    argField("xpCoinAnimation", xpCoinAnimation);
    argField("titlesCanvasGroup", titlesCanvasGroup);
    argField("titlesShowHideDuration", titlesShowHideDuration);
    argField("titlesShowHideAlphaTween", titlesShowHideAlphaTween);
    argField("titleList", titleList);
    argField("titlesDarkeningBG", titlesDarkeningBG);
    argField("landscapeContentSafeArea", landscapeContentSafeArea, Optional);
}

void WBNProgressionElements::Init(Ref<WBNIProgressionElementsDataSource> argSource) {
    dataSource = std::move(argSource);
    // The stripe fade writes to the material, so it works on a clone and leaves the authored one
    // as it was.
    editableProgressMaterial = progressBarMaterial->Clone();
    sliderXP->ApplyMaterialToBar(editableProgressMaterial);
    // Recorded before UpdateSizesForSafeArea overwrites the sizes. It computes from these values,
    // so repeated calls do not add the inset again and again.
    authoredHeight = presentationTarget->sizeDelta().y;
    if (landscapeContentSafeArea) {
        authoredSideOffsets = {landscapeContentSafeArea->offsetMin().x, landscapeContentSafeArea->offsetMax().x};
    }
    barContainer->GetComponent<Button>()->onClick += Bind(this, &WBNProgressionElements::ToggleShowHideTitlesList);
    titlesDarkeningBG->GetComponent<Button>()->onClick += Bind(this, [this] { HideTitlesView(true); });
    titleList->titleSelected += Bind(this, &WBNProgressionElements::HandleTitlePicked);
    titleList->genderSelected += Bind(this, &WBNProgressionElements::HandleGenderPicked);
    // Bound straight to the data source, so the scroll position outlives this view's list.
    titleList->scrollPercentChanged += Bind(dataSource, &WBNIProgressionElementsDataSource::SetTitlesScrollPercent);
}

void WBNProgressionElements::ReloadViewData() {
    // OnEnable can come before Init, when there is nothing to show yet.
    if (!dataSource) {
        return;
    }
    TriggerNewTitlesAwarded();
    ShowLevel(dataSource->GetCurrentLevel());
    ShowXp(dataSource->GetXpSinceLevel(), dataSource->GetXpToNextLevel());
    SetInteractable(dataSource->CanTitleBeChanged());
    dataSource->IsTitlePopupVisible() ? ShowTitlesView(false) : HideTitlesView(false);
}

void WBNProgressionElements::ShowLevel(uint32_t argLevel) {
    barLvlLabel->setText(LocStringExtentions::Format(LocKey::WBN_PROGRESSION_BAR_LEVEL, argLevel));
}

void WBNProgressionElements::ShowXp(uint32_t argXp, uint32_t argThreshold) {
    barXPLabel->setText(LocStringExtentions::Format(LocKey::WBN_PROGRESSION_BAR_XP, argXp, argThreshold));
    // A threshold of 0 falls to the full bar and so is never divided by. 30 of 120 gives 0.25,
    // while 0 of 0 and 130 of 120 both give 1.
    sliderXP->setFillAmount(argXp < argThreshold ? float(argXp) / float(argThreshold) : 1);
}

void WBNProgressionElements::SetInteractable(bool argIsInteractable) {
    for (const Ref<Graphic>& graphic : interactableGraphics) {
        graphic->setEnabled(argIsInteractable);
    }
    const auto progression = WBNProgressionManager::instance();
    // The badge needs both a bar that can be used and at least one new title. Without a
    // progression manager it stays off.
    titleBadge->SetActive(argIsInteractable && progression && progression->GetNumNewTitles() > 0);
    showHideCanvasGroup->setInteractable(argIsInteractable);
}

void WBNProgressionElements::ToggleVisibility(bool argVisible) {
    if (sceneObject().activeSelf() == argVisible) {
        return;
    }
    // Ends a running award while the object is still in its old state, which hands the particles
    // back and removes the frame rate blocker.
    CancelAnimations();
    sceneObject().SetActive(argVisible);
    showHideCanvasGroup->setAlpha(argVisible ? 1 : 0);
    UpdateSizesForSafeArea();
    presentationTarget->setAnchoredPosition({0, 0});
}

void WBNProgressionElements::UpdateSizesForSafeArea() {
    const KRTUIManager& ui = *KRTUIManager::instance();
    // With an authored height of 80 and a top inset of 44 the bar becomes 124 high. On a canvas
    // 1000 high the darkening then starts 124 down and covers the other 876.
    const float height = authoredHeight + KRTUIManager::safeAreaTopOffset();
    presentationTarget->setSizeDelta({presentationTarget->sizeDelta().x, height});
    if (const auto& content = landscapeContentSafeArea) {
        // The width lost to the safe area is split evenly between the sides, wherever the inset
        // is. A canvas of 2000 with a safe width of 1800 gives 100, which moves authored offsets
        // of 10 and -10 to 110 and -110.
        const float half = std::abs(ui.GetCanvasSize().x - ui.GetSafeAreaInUISpace().size().x) / 2;
        content->SetOffsets({authoredSideOffsets[0] + half, content->offsetMin().y},
                            {authoredSideOffsets[1] - half, content->offsetMax().y});
    }
    RectTransform& darkening = titlesDarkeningBG->rectTransform();
    darkening.setAnchoredPosition({0, -height});
    darkening.setSizeDelta({darkening.sizeDelta().x, ui.GetCanvasSize().y - height});
}

// The award is added to what the data source reports at this moment, so it must still give the
// level and XP from before the award.
void WBNProgressionElements::StartProgressAnimation(Vector3 argStart, uint32_t argXp) {
    experienceParticles->StartUp(argStart, argXp, Bind(this, &WBNProgressionElements::StartAwardAnimation));
    currentAnimationState = AnimState::Start;
    cycleLevel = dataSource->GetCurrentLevel();
    cycleXpStart = dataSource->GetXpSinceLevel();
    remainingXpToAward = argXp;
    // The bar fills for as long as particles are being sent out, which is about the time between
    // the first and the last arrival.
    remainingDuration = experienceParticles->particleSpawnDuration();
    CalculateXpCycle();
    SetBlocker(Bind(this, &WBNProgressionElements::isAnimating), true);
}

// Reached from the first particle's hit or, if none came, from AnimationUpdate.
void WBNProgressionElements::StartAwardAnimation() {
    xpCoinAnimation->Play();
    currentAnimationState = AnimState::Award;
}

// Cuts the next cycle from the remaining XP and gives it a proportional share of the remaining
// time. With 150 XP over 1 s, at 40 of 100, room is 60: the cycle takes 60 XP in 0.4 s and leaves
// 90 XP and 0.6 s. If the next level needs 200, the last cycle takes all 90.
void WBNProgressionElements::CalculateXpCycle() {
    const uint32_t room = dataSource->GetXpForLevel(cycleLevel + 1) - cycleXpStart;
    // An award that exactly fills the level does not overflow. It is the last cycle, and
    // FinishCycle still raises the level. No room at all also puts the rest into one cycle.
    const bool overflows = room > 0 && room < remainingXpToAward;
    cycleTime = 0;
    cycleXpAward = overflows ? room : remainingXpToAward;
    cycleDuration = overflows ? remainingDuration * float(room) / float(remainingXpToAward) : remainingDuration;
    remainingXpToAward -= cycleXpAward;
    remainingDuration -= cycleDuration;
}

void WBNProgressionElements::AnimationUpdate(KRTTimeVals argTimeVals) {
    const float seconds = argTimeVals.deltaGameTime();
    // Particles go first, so that an arrival in this update switches to Award and the bar starts
    // to move in the same update.
    experienceParticles->ParticleUpdate(argTimeVals);
    if (currentAnimationState == AnimState::Start && !experienceParticles->isAlive()) {
        // A lone particle can run out of time just short of the bar.
        StartAwardAnimation();
    }
    if (currentAnimationState == AnimState::Award) {
        UpdateProgressBarStripeFade(seconds);
        AnimateAward(seconds);
    } else if (currentAnimationState == AnimState::Ending) {
        // Runs the same fade backwards. The clamp in UpdateProgressBarStripeFade makes the time
        // reach exactly 0, which ends the animation.
        UpdateProgressBarStripeFade(-seconds);
        if (stripeAlphaTime <= 0) {
            AnimationCompleted(false);
        }
    }
}

void WBNProgressionElements::AnimateAward(float argSeconds) {
    cycleTime += argSeconds;
    // After the last cycle cycleTime stays past cycleDuration, so FinishCycle is called again in
    // each update until it can leave Award.
    if (cycleTime > cycleDuration) {
        FinishCycle();
    }
    // Covers a cycle that has just ended and one with a duration of 0, which would otherwise be a
    // division by zero.
    const float fraction = cycleTime < cycleDuration ? cycleTime / cycleDuration : 1;
    ShowXp(cycleXpStart + uint32_t(fraction * float(cycleXpAward)), dataSource->GetXpForLevel(cycleLevel + 1));
}

void WBNProgressionElements::FinishCycle() {
    const uint32_t threshold = dataSource->GetXpForLevel(cycleLevel + 1);
    // A threshold of 0 means that there is no level to reach, so XP piles up without a level-up.
    if (threshold > 0 && cycleXpStart + cycleXpAward >= threshold) {
        ShowLevel(++cycleLevel);
        levelUpAnim->sceneObject().SetActive(true);
        levelUpAnim->Play();
        WBNAudioHooks::Play(&WBNAudioHooks::progressionBarLevelUp);
        // The next level starts empty. Clearing both also keeps repeated calls from counting the
        // same level-up again.
        cycleXpStart = cycleXpAward = 0;
    }
    if (remainingXpToAward > 0) {
        CalculateXpCycle();
        return;
    }
    const auto audio = WBNAudioManager::wbnInstance();
    // The coin is stopped just below, so passes that merely wait for the level-up animation do not
    // repeat the sound. In loop mode the particles' looping sound plays it when it ends.
    if (xpCoinAnimation->isPlaying() && audio && !audio->wbnAudioHooks().shouldProgressionBarXpAddedLoop) {
        WBNAudioHooks::Play(&WBNAudioHooks::progressionBarXpAddDone);
    }
    StopCoinAnimation();
    // Holds the state in Award, stripes included, until the level-up animation has played out.
    if (!levelUpAnim->isPlaying()) {
        currentAnimationState = AnimState::Ending;
    }
}

void WBNProgressionElements::UpdateProgressBarStripeFade(float argChange) {
    // The duration is a divisor and so has to be above 0. With 0.25 s, a time of 0.1 reads the
    // curve at 0.4.
    stripeAlphaTime = std::clamp(stripeAlphaTime + argChange, 0.f, progressBarFadeDurationSeconds);
    editableProgressMaterial->SetFloat(
        STRIPE_ALPHA, progressBarFadeAnimation.Evaluate(stripeAlphaTime / progressBarFadeDurationSeconds));
}

void WBNProgressionElements::StopCoinAnimation() {
    xpCoinAnimation->Stop();
    // The animation may be stopped halfway, so the icon is put back to its normal size by hand.
    xpProgressCoinIcon->setLocalScale(Vector3(1));
}

void WBNProgressionElements::CancelAnimations() {
    if (isAnimating()) {
        AnimationCompleted(true);
    }
}

// Shared end of finished and cancelled awards. It leaves the level and XP texts alone, so after a
// cancel they keep the last animated values until ReloadViewData.
void WBNProgressionElements::AnimationCompleted(bool argCancelledEarly) {
    currentAnimationState = AnimState::Done;
    StopCoinAnimation();
    levelUpAnim->sceneObject().SetActive(false);
    experienceParticles->Shutdown(argCancelledEarly);
    stripeAlphaTime = 0;
    editableProgressMaterial->SetFloat(STRIPE_ALPHA, 0);
    SetBlocker(Bind(this, &WBNProgressionElements::isAnimating), false);
}

// The popup counts as visible until its fade-out has ended, so a click during that fade starts
// hiding again from the alpha reached.
void WBNProgressionElements::ToggleShowHideTitlesList() {
    dataSource->IsTitlePopupVisible() ? HideTitlesView(true) : ShowTitlesView(true);
}

void WBNProgressionElements::ShowTitlesView(bool argWithAnimation) {
    // Read before the list is rebuilt, since a scroll event on the way would overwrite the stored
    // value.
    const float percent = dataSource->GetTitlesScrollPercent();
    titlesCanvasGroup->sceneObject().SetActive(true);
    if (!std::exchange(hasInitializedList, true)) {
        titleList->Init();
    }
    titleList->GenerateListData();
    titleList->ReloadListData();
    // A negative value means that no position is stored, so the list opens at the selected title.
    percent < 0 ? titleList->ScrollToSelectedItem() : titleList->ScrollToPercent(percent);
    hasShownTitlesList = true;
    dataSource->SetTitlePopupVisible(true);
    if (argWithAnimation) {
        WBNAudioHooks::Play(&WBNAudioHooks::progressionTitlePickerShow);
    }
    FadeTitles(0, 1, argWithAnimation);
    SetBlocker(Bind(titleList, &WBNTitleScrollList::TitlesListFrameRateBlocker), true);
}

// Hiding with animation takes two passes: the first starts the fade, and its callback calls this
// again without animation to close the popup and remove the blocker.
void WBNProgressionElements::HideTitlesView(bool argWithAnimation) {
    // The exchange marks the titles as seen once for each opening, though both passes come through
    // here.
    if (std::exchange(hasShownTitlesList, false)) {
        WBNProgressionManager::instance()->MarkAllTitlesAsSeen();
        HideNewTitlesBadge();
    }
    FadeTitles(titlesCanvasGroup->alpha(), 0, argWithAnimation, Bind(this, [this] { HideTitlesView(false); }));
    if (argWithAnimation) {
        // Closing by hand forgets the position. The pass without animation keeps it, so a list
        // that is merely restored comes back where it was.
        dataSource->SetTitlesScrollPercent(-1);
        WBNAudioHooks::Play(&WBNAudioHooks::progressionTitlePickerHide);
    } else {
        titleList->StopScrolling();
        dataSource->SetTitlePopupVisible(false);
        titlesCanvasGroup->sceneObject().SetActive(false);
        SetBlocker(Bind(titleList, &WBNTitleScrollList::TitlesListFrameRateBlocker), false);
    }
}

void WBNProgressionElements::FadeTitles(float argFrom, float argTo, bool argWithAnimation, Action argOnFaded) {
    // Two fades would fight over the same alphas, so the earlier one is stopped first.
    if (const auto running = std::exchange(titlesFade, nullptr)) {
        running->StopAllTweens(false, false);
    }
    // Input on the darkening is decided by the target, so it is cut off as soon as a fade-out
    // starts.
    titlesDarkeningBG->setInteractable(argTo > 0);
    titlesDarkeningBG->setBlocksRaycasts(argTo > 0);
    // Without animation argOnFaded is dropped, which keeps HideTitlesView from calling itself
    // endlessly.
    if (!argWithAnimation) {
        titlesCanvasGroup->setAlpha(argTo);
        titlesDarkeningBG->setAlpha(argTo);
        return;
    }
    // The callback hangs on one of the two tweens, so it runs once for the pair.
    titlesFade = KRTTweenTracker::Create({
        KRTCanvasGroupAlphaTweener::GetPooledTween(argFrom, argTo, titlesDarkeningBG,
                                                   {titlesShowHideDuration, 0, titlesShowHideAlphaTween}),
        KRTCanvasGroupAlphaTweener::GetPooledTween(argFrom, argTo, titlesCanvasGroup,
                                                   {titlesShowHideDuration, 0, titlesShowHideAlphaTween, argOnFaded}),
    });
    titlesFade->StartAllTweens();
}

void WBNProgressionElements::HandleTitlePicked(const WBNTitleData& argTitle) {
    WBNProgressionManager& progression = *WBNProgressionManager::instance();
    // Picking the title in use closes the list. Another title is applied and the list stays open.
    if (argTitle.titleId == progression.titleId) {
        HideTitlesView(true);
        return;
    }
    progression.SetSelectedTitleID(argTitle.titleId);
    TriggerNewTitlesAwarded();
    WBNAudioHooks::Play(&WBNAudioHooks::progressionTitlePickerPick);
}

void WBNProgressionElements::HandleGenderPicked(KRTGender argGender) {
    // Silent while the list is fading or hidden. The limit is just under 1 to allow for rounding
    // in the tween.
    if (titlesCanvasGroup->alpha() > 0.99f) {
        WBNAudioHooks::Play(argGender == KRTGender::Male ? &WBNAudioHooks::progressionGenderMalePicked
                                                         : &WBNAudioHooks::progressionGenderFemalePicked);
    }
    // Set before the text is refreshed, and before the list rewrites its own names after this
    // handler returns.
    WBNProgressionManager::instance()->SetTitleGender(argGender);
    TriggerNewTitlesAwarded();
}
