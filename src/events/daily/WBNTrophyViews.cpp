/*
 * Loads a month's trophy, paints it in the color of a trophy type, and shows it in a progress
 * meter and in a detail panel. Both displays go through a proxy, which instantiates the month's
 * prefab under itself and hands it the manager's trophy config. The month view then takes a
 * material for the color and loads the textures that it still lacks. Crown counts and earned
 * trophies are read from the manager on each update and not cached here. The proxy holds the
 * prefab asset and the month view holds its textures, and each must unload what it holds.
 */
#include "events/daily/WBNTrophyViews.h"

#include "core/logging/KRTLogger.h"
#include "core/time/KRTDateTime.h"
#include "core/time/KRTUtilDates.h"
#include "events/daily/WBNDailyChallengeManager.h"
#include "metaui/manager/WBNStandardUIManager.h"
#include "platform/canvas/EventTrigger.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Slider.h"
#include "platform/scene/Animation.h"
#include "platform/text/Text.h"
#include "ui/text/KRTLocalization.h"
#include "ui/text/LocString.h"
#include "ui/tween/KRTPropertyTweeners.h"
#include "ui/widgets/KRTBadge.h"
#include "ui/widgets/KRTButton.h"

REGISTER_COMPONENT(WBNTrophyViewProxy);
REGISTER_COMPONENT(WBNTrophyMonthView);
REGISTER_COMPONENT(WBNTrophyMeterTrophy);
REGISTER_COMPONENT(WBNTrophyMeterView);
REGISTER_COMPONENT(WBNSelectedTrophyOverview);

namespace {

using Trophy = WBNDailyChallengeTrophyType;
using LocStringExtentions::Get;

// Looked up again on each use and not stored. It can be null, which is why code that may run
// without a manager tests the result.
WBNDailyChallengeManager* Manager() {
    return WBNDailyChallengeManager::instance().get();
}

// Steps by enum value, so the types must be declared in rising order without gaps. Gold has
// nothing above it and returns itself, which keeps the cast in range.
Trophy NextTrophy(Trophy argTrophy) {
    return argTrophy == Trophy::Gold ? Trophy::Gold : Trophy(int(argTrophy) + 1);
}

}  // namespace

void WBNTrophyViewProxy::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("loadMonth", loadMonth);
    argField("loadWreathVisible", loadWreathVisible);
    argField("loadTrophyColor", loadTrophyColor);
    argField("loadModeType", loadModeType);
}

// In Script mode nothing loads until a caller asks for it. The other modes load on every enable,
// but a repeated enable in the same month only repaints the view that is already there.
void WBNTrophyViewProxy::OnEnable() {
    if (loadModeType == PlayModeLoadMode::Script) {
        return;
    }
    // Replaces the configured month, so in March loadMonth becomes 3 whatever was set before.
    if (loadModeType == PlayModeLoadMode::LoadConfigWithCurrentMonthOnEnable) {
        loadMonth = KRTDateTime::Now().month();
    }
    LoadTrophy(loadMonth, loadTrophyColor, loadWreathVisible);
}

void WBNTrophyViewProxy::LoadTrophy(int argMonth, Trophy argColor, bool argWithWreath) {
    const auto* manager = Manager();
    // Both tests matter. The month alone could match after the view has gone, and the view alone
    // could belong to another month.
    if (argMonth == lastLoadMonth && currentPrefab) {
        if (manager && manager->trophies) {
            currentPrefab->Initialize(*manager->trophies, argColor, argWithWreath);
        }
        return;
    }
    // The old month goes before the new one is loaded, so the proxy never holds two. This also
    // resets lastLoadMonth to 0, so if one of the returns below is taken the proxy stays empty and
    // the next call tries again.
    UnloadResources();
    if (!manager || !manager->trophies) {
        return;
    }
    currentPrefabAsset = manager->trophies->LoadPrefabForMonth(argMonth);
    // A handle without a prefab stays in the member, where the next UnloadResources releases it.
    if (!currentPrefabAsset || !currentPrefabAsset->asset()) {
        return;
    }
    // The template is found by the name of the loaded asset, so the load above has to come first.
    // This transform becomes the parent of the new view.
    currentPrefab = Template<WBNTrophyMonthView>(currentPrefabAsset->asset()->name()).Instantiate(transform());
    currentPrefab->Initialize(*manager->trophies, argColor, argWithWreath);
    // Recorded only once the view exists, so a failed load is never taken for a finished one.
    lastLoadMonth = argMonth;
}

// The tint goes to the loaded view and is not remembered here. A new month's view starts out
// white, so set the tint after LoadTrophy. Repainting the same month keeps it.
void WBNTrophyViewProxy::SetTintColor(Color argNewColor) {
    if (currentPrefab) {
        currentPrefab->setTintColor(argNewColor);
    }
}

// Each member is cleared before its object is released, so a second call, such as the one from
// OnDestroy, finds null and does nothing. The view is destroyed before the prefab asset that it
// was made from.
void WBNTrophyViewProxy::UnloadResources() {
    if (const auto view = std::exchange(currentPrefab, nullptr)) {
        view->sceneObject().Destroy();
    }
    if (const auto asset = std::exchange(currentPrefabAsset, nullptr)) {
        asset->Unload();
    }
    lastLoadMonth = 0;
}

void WBNTrophyMonthView::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("month", month);
    argField("bgTint", bgTint);
    argField("trophyBG", trophyBG);
    argField("wreathLeft", wreathLeft);
    argField("wreathRight", wreathRight);
    argField("crownTop", crownTop);
    argField("trophyMain", trophyMain);
    argField("trophyStand", trophyStand);
    argField("standType", standType);
}

// Passes the three real trophies through unchanged. None and unknown values are logged and become
// None, so a caller still gets a value that it can use.
Trophy WBNTrophyMonthView::ConvertDailyChallengeTrophyToViewColor(Trophy argChallengeTrophyType) {
    if (argChallengeTrophyType == Trophy::Bronze || argChallengeTrophyType == Trophy::Silver ||
        argChallengeTrophyType == Trophy::Gold) {
        return argChallengeTrophyType;
    }
    KRTLogger::LogError(Format("Unable to convert WBNDailyChallengeTrophyType {0}", EnumName(argChallengeTrophyType)));
    return Trophy::None;
}

// Can be called again to change the color or the wreath. The material is set on each call because
// it carries the color, while textures depend on the month and stand and are loaded only once.
void WBNTrophyMonthView::Initialize(const WBNTrophyMonthConfig& argData, Trophy argTrophyColor, bool argWithWreath) {
    const std::shared_ptr<Material>& material = argData.GetMaterialForTrophyType(argTrophyColor);
    // The loader is passed as a function so that it runs only when the image has no texture.
    // Passing the asset itself would load it on every repaint.
    const auto paint = [&](RawImage& argImage, const auto& argLoad) {
        argImage.setMaterial(material);
        if (!argImage.texture()) {
            LoadSpriteIntoUIImage(argImage, argLoad());
        }
    };
    paint(*trophyMain, [&] { return argData.LoadTrophyTexture(month); });
    paint(*trophyStand, [&] { return argData.LoadTrophyStandTexture(standType); });
    // The wreath parts are loaded when first wanted. The meter asks for no wreath, so it never
    // pays for these textures.
    if (argWithWreath) {
        paint(*wreathLeft, [&] { return argData.LoadWreathTexture(month); });
        paint(*wreathRight, [&] { return argData.LoadWreathTexture(month); });
        paint(*crownTop, [&] { return argData.LoadCrownTexture(); });
        // The background gets no trophy material. Its color comes from bgTint in ApplyTintColor.
        if (!trophyBG->texture()) {
            LoadSpriteIntoUIImage(*trophyBG, argData.LoadBackgroundTexture());
        }
    }
    // This must follow the loading, which enables an image whenever it sets a texture. Without a
    // wreath the parts are only hidden, and textures already loaded stay for the next time.
    for (const auto& part : {wreathLeft, wreathRight, trophyBG, crownTop}) {
        part->setEnabled(argWithWreath);
    }
    ApplyTintColor();
}

// A null asset leaves the image without a texture, so the next Initialize tries to load it again.
// A loaded asset is kept in the list because CleanupMemory needs it for the unload.
void WBNTrophyMonthView::LoadSpriteIntoUIImage(RawImage& argImage, KRTAssetPtr<Texture> argAsset) {
    if (!argAsset) {
        return;
    }
    argImage.setTexture(argAsset->asset());
    argImage.setEnabled(true);
    loadedAssets.push_back(std::move(argAsset));
}

void WBNTrophyMonthView::ApplyTintColor() {
    for (const auto& part : {trophyMain, trophyStand, wreathLeft, wreathRight, crownTop}) {
        part->setColor(_tintColor);
    }
    // The background has a color of its own, so the tint is multiplied in and does not replace it.
    // White leaves the default 0.204, 0.443, 0.851 as it is, and a gray of 0.5 halves it to about
    // 0.102, 0.222, 0.426.
    trophyBG->setColor(bgTint * _tintColor);
}

void WBNTrophyMonthView::setTintColor(Color argColor) {
    const Vector4 difference = argColor.ToVector() - _tintColor.ToVector();
    // Compares the squared distance, so the limit is a distance of 0.00001 over the four channels.
    // One step of 1/255 in a single channel gives about 0.000015 squared, far above the limit, and
    // is applied.
    if (glm::dot(difference, difference) < 1e-10f) {
        return;
    }
    _tintColor = argColor;
    ApplyTintColor();
}

// Empties the list first, so a repeated call unloads nothing twice. The images are not cleared
// here, so call this only when the view is going away.
void WBNTrophyMonthView::CleanupMemory() {
    for (const auto& asset : std::exchange(loadedAssets, {})) {
        asset->Unload();
    }
}

void WBNTrophyMeterTrophy::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("trophyType", _trophyType);
    argField("trophyView", trophyView);
    argField("decorativeEffects", decorativeEffects);
    argField("crownRequirementLabel", crownRequirementLabel);
    // A prefab may leave this out, and PlayEarnedAnimation then does nothing.
    argField("stateTransitionAnimation", stateTransitionAnimation, Optional);
}

// The color is that of this trophy's own type, whether or not it has been earned. Only the
// decorative effects show that it has.
void WBNTrophyMeterTrophy::SetState(int argMonthId, bool argIsDecorated) {
    trophyView->LoadTrophy(argMonthId, WBNTrophyMonthView::ConvertDailyChallengeTrophyToViewColor(_trophyType), false);
    decorativeEffects->SetActive(argIsDecorated);
}

void WBNTrophyMeterTrophy::SetCrownRequirement(int argCrownRequirement) {
    crownRequirementLabel->setText(std::to_string(argCrownRequirement));
}

void WBNTrophyMeterTrophy::PlayEarnedAnimation() {
    if (stateTransitionAnimation) {
        stateTransitionAnimation->Play();
    }
}

void WBNTrophyMeterTrophy::UnloadResources() {
    trophyView->UnloadResources();
}

void WBNTrophyMeterView::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("crownCountLabel", crownCountLabel);
    argField("progressBar", progressBar);
    argField("clickableArea", clickableArea);
    argField("trophyRoomButton", trophyRoomButton, Optional);
    argField("crownIcon", _crownIcon);
    argField("bronzeTrophyMeterTrophy", bronzeTrophyMeterTrophy);
    argField("silverTrophyMeterTrophy", silverTrophyMeterTrophy);
    argField("goldTrophyMeterTrophy", goldTrophyMeterTrophy);
}

// Jumps to the state without animation. With 12 crowns out of 30 and a modifier of -1, the label
// reads 11 and 30 and the bar stands at 11/30, about 0.37.
void WBNTrophyMeterView::SetStateImmediate(DateTime argMonth, int argProgressModifier) {
    const auto* manager = Manager();
    if (!manager) {
        return;
    }
    const int crowns = manager->GetNumCrownsEarnedInMonth(argMonth) + argProgressModifier;
    const int max = WBNDailyChallengeManager::GetMaxNumCrownsInMonth(argMonth);
    // At zero crowns the fill is switched off, so nothing of it shows at the empty end.
    progressBar->fillRect()->sceneObject().SetActive(crowns > 0);
    // Both counts are cast first, since integer division would give 0 for any unfinished month.
    // Listeners of the slider are not told of this change.
    progressBar->SetValueWithoutNotify(float(crowns) / float(max));
    UpdateCrownCountLabel(crowns, max);
    UpdateTrophyIcons(argMonth, argProgressModifier, false);
    UpdateButtonBadge();
}

// The label changes at once, the bar then moves from wherever it stands, and the icons follow when
// it arrives. To show a new crown, call SetStateImmediate with -1 and then this with 0, which
// moves the bar from 11/30 to 12/30, for example. The manager must exist.
void WBNTrophyMeterView::AnimateState(DateTime argMonth, int argProgressModifier, Action argOnAnimationComplete) {
    const auto* manager = Manager();
    const int crowns = manager->GetNumCrownsEarnedInMonth(argMonth) + argProgressModifier;
    const int max = WBNDailyChallengeManager::GetMaxNumCrownsInMonth(argMonth);
    UpdateCrownCountLabel(crowns, max);
    const auto tween = KRTSliderValueTweener::GetPooledTween(
        progressBar->value(), float(crowns) / float(max), progressBar,
        {.duration = SLIDER_ANIMATION_DURATION,
         .delay = SLIDER_ANIMATION_DELAY,
         .easing = TweenEasing::QuadIn,
         .onComplete = Bind(this, [this, argMonth, argProgressModifier, argOnAnimationComplete] {
             // Updated only now, so that a newly earned trophy plays its animation when the bar
             // has reached it.
             UpdateTrophyIcons(argMonth, argProgressModifier, true);
             if (argOnAnimationComplete) {
                 argOnAnimationComplete();
             }
         })});
    // SetStateImmediate may have switched the fill off at zero crowns, and without this the first
    // crown's animation would not be seen. The handler is added before Start so that the event is
    // not missed.
    tween->onTweenBegan += Bind(this, [this] { progressBar->fillRect()->sceneObject().SetActive(true); });
    tween->Start();
}

// Changes the text only. The bar and the icons keep their state.
void WBNTrophyMeterView::UpdateCounterLabel(DateTime argMonth, int argProgressModifier) {
    UpdateCrownCountLabel(Manager()->GetNumCrownsEarnedInMonth(argMonth) + argProgressModifier,
                          WBNDailyChallengeManager::GetMaxNumCrownsInMonth(argMonth));
}

void WBNTrophyMeterView::UpdateCrownCountLabel(int argCurrentCrowns, int argMaxCrowns) {
    crownCountLabel->setText(Format(Get(LocKey::WBN_CROWN_COUNTER), argCurrentCrowns, argMaxCrowns));
}

void WBNTrophyMeterView::UpdateTrophyIcons(DateTime argMonth, int argProgressModifier, bool argAnimated) {
    ForEachTrophyIcon([&](WBNTrophyMeterTrophy& argTrophy) {
        UpdateTrophyIconForMonth(argTrophy, argMonth, argProgressModifier, argAnimated);
    });
}

void WBNTrophyMeterView::UpdateTrophyIconForMonth(WBNTrophyMeterTrophy& argTrophy, DateTime argMonth, int,
                                                  bool argAnimated) {
    const auto* manager = Manager();
    const Trophy earned = manager->GetTrophyTypeEarnedInMonth(argMonth);
    // Only the highest trophy earned is decorated. Once silver is earned, bronze no longer matches
    // and loses its effects.
    argTrophy.SetState(argMonth.month(), earned == argTrophy.trophyType());
    const int requirement = WBNDailyChallengeManager::GetNumCrownsNeededForTrophyType(argTrophy.trophyType(), argMonth);
    // An exact match limits the animation and sound to the crown that earns the trophy. If silver
    // needed 15 crowns, they would play at 15 and not at 16, although silver is still the earned
    // type.
    if (argAnimated && earned == argTrophy.trophyType() &&
        manager->GetNumCrownsEarnedInMonth(argMonth) == requirement) {
        argTrophy.PlayEarnedAnimation();
        if (manager->audioHooks) {
            manager->audioHooks->trophyEarnedOnMeter.Play();
        }
    }
    argTrophy.SetCrownRequirement(requirement);
}

void WBNTrophyMeterView::ForEachTrophyIcon(const std::function<void(WBNTrophyMeterTrophy&)>& argAction) {
    for (const auto& trophy : {bronzeTrophyMeterTrophy, silverTrophyMeterTrophy, goldTrophyMeterTrophy}) {
        argAction(*trophy);
    }
}

void WBNTrophyMeterView::SetInteractionCallback(const Action& argCallback) {
    // The handlers below read this member when a click comes and do not capture the argument, so
    // they run the latest callback. It is called without a test and so must not be empty.
    interactionCallback = argCallback;
    // Drops all listeners on this area, whoever added them, so a click here runs the callback
    // once.
    clickableArea->onPointerClick.Clear();
    clickableArea->onPointerClick += Bind(this, [this](const PointerEvent&) { interactionCallback(); });
    if (trophyRoomButton) {
        trophyRoomButton->onClick += Bind(this, [this] { interactionCallback(); });
    }
}

// Brings the badge in line with the manager's state, and can be called at any time.
// SetStateImmediate does so, but AnimateState does not.
void WBNTrophyMeterView::UpdateButtonBadge() {
    const auto* manager = Manager();
    if (!trophyRoomButton || !manager) {
        return;
    }
    const bool wantsBadge =
        manager->GetNumTrophiesOfTypeEarned(Trophy::Bronze, true) > 0 && !manager->hasViewedFirstTrophy;
    // The existing badge is checked so that a second one is never attached. If the UI manager or
    // its prefab is not there yet, buttonBadge stays null and a later call tries again.
    if (wantsBadge && !buttonBadge) {
        const auto ui = WBNStandardUIManager::wbnInstance();
        if (ui && ui->badgePrefab) {
            buttonBadge = KRTBadge::Attach(ui->badgePrefab, trophyRoomButton);
            buttonBadge->SetContent(Get(LocKey::WBN_TROPHY_BADGE_TEXT));
        }
    } else if (!wantsBadge && buttonBadge) {
        KRTBadge::Remove(trophyRoomButton);
        // Cleared so that the badge can be attached again if it is wanted later.
        buttonBadge = nullptr;
    }
}

// Releases the three trophy views but leaves the label and the bar alone. The next update of the
// icons loads the views again.
void WBNTrophyMeterView::UnloadResources() {
    ForEachTrophyIcon(&WBNTrophyMeterTrophy::UnloadResources);
}

// Takes the middle of the fill's right edge by averaging its two right corners in x and z, while y
// comes from the fill's own position. The result moves with the bar, so ask for it when the bar
// stands where the effect should land.
Vector3 WBNTrophyMeterView::GetParticleEffectTargetPosition() const {
    const Ref<RectTransform>& fill = progressBar->fillRect();
    const auto corners = fill->GetWorldCorners();
    // The corners run bottom left, top left, top right, bottom right.
    return {(corners[2].x + corners[3].x) / 2, fill->position().y, (corners[2].z + corners[3].z) / 2};
}

void WBNSelectedTrophyOverview::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("trophyAnimVisibility", trophyAnimVisibility);
    argField("trophyMonthView", trophyMonthView, Optional);
    argField("trophyMonthImage", trophyMonthImage, Optional);
    argField("trophyEmptyView", trophyEmptyView);
    argField("monthYearText", monthYearText);
    argField("solvedText", solvedText);
    argField("numberUntilNextText", numberUntilNextText);
}

void WBNSelectedTrophyOverview::SetSelectedMonth(int argYearToDisplay, int argMonthToDisplay, DateTime) {
    const auto* manager = Manager();
    // The first day stands for the whole month in the queries below.
    const DateTime firstDay(argYearToDisplay, argMonthToDisplay, 1);
    const Trophy trophy = manager->GetTrophyTypeEarnedInMonth(firstDay);
    const int crowns = manager->GetNumCrownsEarnedInMonth(firstDay);
    const int max = WBNDailyChallengeManager::GetMaxNumCrownsInMonth(firstDay);
    const Trophy next = NextTrophy(trophy);
    // With no trophy the target is bronze. With silver at 18 crowns and gold at 30, the result
    // would be 12. Gold is set to 0 because there is no next trophy to count toward.
    const int crownsToNext =
        trophy == Trophy::Gold ? 0 : WBNDailyChallengeManager::GetNumCrownsNeededForTrophyType(next, firstDay) - crowns;

    monthYearText->setText(Format(Get(LocKey::WBN_TROPHY_OVERVIEW_DATE_FORMAT),
                                  KRTLocalization::GetMonthName(argMonthToDisplay, true), argYearToDisplay));
    solvedText->setText(Format(Get(LocKey::WBN_TROPHY_OVERVIEW_SOLVED_TEXT_FORMAT), crowns, max));

    const bool hasTrophy = trophy != Trophy::None;
    // The empty view and the trophy are exact opposites, so one of them is always active.
    trophyEmptyView->SetActive(!hasTrophy);
    trophyAnimVisibility->SetActive(hasTrophy);
    // Both the proxy and the image are optional, and a prefab may use either. Without a trophy the
    // proxy is also unloaded, so that a hidden view holds no assets.
    if (trophyMonthView) {
        trophyMonthView->sceneObject().SetActive(hasTrophy);
        if (hasTrophy) {
            trophyMonthView->LoadTrophy(argMonthToDisplay, trophy, true);
        } else {
            trophyMonthView->UnloadResources();
        }
    }
    if (trophyMonthImage) {
        trophyMonthImage->sceneObject().SetActive(hasTrophy);
        if (hasTrophy && manager->trophies) {
            // Only the material changes with the trophy. The picture that the image already has
            // stays.
            trophyMonthImage->setMaterial(manager->trophies->GetMaterialForTrophyType(trophy));
        }
    }

    // A month that can be played shows how many crowns are still needed, unless gold is earned.
    // The text is set even then, but its label is hidden, so the 0 is not seen.
    if (manager->IsDateAvailableForPlay(firstDay)) {
        numberUntilNextText->sceneObject().SetActive(trophy != Trophy::Gold);
        numberUntilNextText->setText(Format(Get(LocKey::WBN_TROPHY_OVERVIEW_UNTIL_NEXT_TROPHY_FORMAT), crownsToNext,
                                            WBNTrophyMonthConfig::GetNameForTrophyType(next)));
    } else {
        // Here the crowns still needed are not shown. The label appears only if the month has no
        // trophy, and says so.
        numberUntilNextText->sceneObject().SetActive(!hasTrophy);
        numberUntilNextText->setText(Get(LocKey::WBN_NO_TROPHY));
    }
}
