/*
 * Drives the weekly-events hub, a popup with a map page and a badge page, both from the play menu
 * and after a won deal. One of the two setup methods prepares the layouts and button actions
 * before the hub is shown; ViewWillBeShown then fills the badge year and the tray, and
 * ViewWasShown arms the map animations that DoUpdate starts. After a win, control passes through
 * callbacks: the map journey ends in OnJourneyEnded, which may play a badge animation, which ends
 * in OnBadgeLanded. The controller holds the selected page, the shown year and the closing flag;
 * each layout holds its own tiles, tab badges and running animation.
 */
#include "events/weekly/WBNWeeklyEventsPopupController.h"

#include "ads/crosspromo/WBNCrossPromoResultScreenTray.h"
#include "core/app/KRTAppManager.h"
#include "events/weekly/WBNEventBadgeWidget.h"
#include "events/weekly/WBNWeeklyEventsAnalyticsEvents.h"
#include "events/weekly/WBNWeeklyEventsManager.h"
#include "events/weekly/WBNWeeklyEventsMapController.h"
#include "metaui/WBNWidgets.h"
#include "metaui/audio/WBNAudioHooks.h"
#include "metaui/manager/WBNStandardUIManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/render/ParticleSystem.h"
#include "services/analytics/KRTAnalyticsManager.h"
#include "ui/media/KRTAudioManager.h"
#include "ui/tween/Tweens.h"
#include "ui/widgets/KRTBadge.h"
#include "ui/widgets/KRTToggleGroup.h"

REGISTER_COMPONENT(WBNWeeklyEventsPopupElements);
REGISTER_COMPONENT(WBNWeeklyEventsPopupController);

namespace {

namespace Events = WBNWeeklyEventsAnalyticsEvents;
using Badge = WBNWeeklyEventBadgeStatus;
using Elements = WBNWeeklyEventsPopupElements;
using Hub = WBNWeeklyEventsPopupController;
using LocStringExtentions::Format;
using LocStringExtentions::Get;

constexpr int CELEBRATION_PARTICLES = 125;
constexpr float FLUTTER_FADE_SECONDS = 2;

// Dereferences the instance unchecked, so the hub may be used only while the manager exists.
WBNWeeklyEventsManager& Manager() {
    return *WBNWeeklyEventsManager::instance();
}

// Stands in with an empty name for a week that has no definition, so the callers can format their
// texts without a check.
std::string LocationOf(const WBNWeeklyEventDefinition* argDefinition) {
    return argDefinition ? argDefinition->GetEventLocationName() : "";
}

}  // namespace

void Elements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("contentsContainer", contentsContainer);
    argField("togglePage", togglePage);
    argField("mapPage", mapPage);
    argField("badgePage", badgePage);
    argField("earnedBadgeWidget", earnedBadgeWidget);
    argField("badgeEarnedDimmerImage", badgeEarnedDimmerImage);
    argField("badgeCompleteConfetti", badgeCompleteConfetti);
    argField("badgePageLeftArrowButton", badgePageLeftArrowButton);
    argField("badgePageRightArrowButton", badgePageRightArrowButton);
    argField("badgeScreenYearText", badgeScreenYearText);
    argField("badgeScreenTilesContainer", badgeScreenTilesContainer);
    argField("badgeScreenTile", badgeScreenTile);
    argField("badgeScreenNewTile", badgeScreenNewTile);
    argField("badgeScreenWithBadgesContainer", badgeScreenWithBadgesContainer);
    argField("badgeScreenEmptyContainer", badgeScreenEmptyContainer);
    argField("badgeScreenEmptyImage", badgeScreenEmptyImage);
    argField("badgeScreenEmptyPrevYearTexture", badgeScreenEmptyPrevYearTexture);
    argField("badgeScreenEmptyCurrYearTexture", badgeScreenEmptyCurrYearTexture);
    argField("badgeScreenEmptyText", badgeScreenEmptyText);
    argField("textCountdownTimer", textCountdownTimer);
    argField("weeklyEventsMapController", weeklyEventsMapController, Optional);
    argField("locationNameText", locationNameText);
    argField("buttonClose", buttonClose);
    argField("buttonPlay", buttonPlay);
    // The members of both deal panels are registered one by one under flat names. Data is matched
    // by these strings, so a changed string loses its widget even though the struct member stays
    // the same.
    argField("currentDealDescriptionCanvasGroup", currentDeal.canvasGroup);
    argField("currentDealNumberLabel", currentDeal.numberLabel);
    argField("currentObjectiveLabel", currentDeal.objectiveLabel);
    argField("currentObjectiveImage", currentDeal.objectiveImage);
    argField("currentDealDescriptionLayoutGroup", currentDeal.layoutGroup);
    argField("nextDealDescriptionCanvasGroup", nextDeal.canvasGroup);
    argField("nextDealNumberLabel", nextDeal.numberLabel);
    argField("nextObjectiveLabel", nextDeal.objectiveLabel);
    argField("nextObjectiveImage", nextDeal.objectiveImage);
    argField("nextDealDescriptionLayoutGroup", nextDeal.layoutGroup);
    argField("imageDescriptionLeftOffset", imageDescriptionLeftOffset);
    argField("imageDescriptionRightOffset", imageDescriptionRightOffset);
}

// Puts a layout into its resting state: map page in front, one deal panel visible, earned badge
// hidden. argProgressOffset shifts the progress the map shows; -1 puts it one deal back, so that
// SetupTraversingPathAnimation can then travel the deal just won.
void Elements::Init(const WBNWeeklyEventDefinition* argDefinition, bool argShowProgress, int argProgressOffset) {
    const WBNWeeklyEventsManager& manager = Manager();
    togglePage->Populate(
        {Get(LocKey::WBN_WEEKLY_EVENT_MAP_PAGE_TITLE), Get(LocKey::WBN_WEEKLY_EVENT_BADGES_PAGE_TITLE)}, MAP_PAGE_IND);
    HandlePageToggled(MAP_PAGE_IND);
    SetupBadgePageArrowButtons();
    SetupCloseButton();
    SetupPlayButton();
    if (manager.eventCompleted()) {
        ShowCompletedDescription(currentDeal, argDefinition);
    } else {
        // Once the current deal is won, the manager's deal objective still describes that finished
        // deal, so the panel takes the next objective instead.
        const bool isAwarded = manager.HasCompletedCurrentEventDeal();
        ShowDescription(currentDeal, GetDealNumberLabelTextForDefinition(argDefinition, manager.dealsCompleted),
                        isAwarded ? manager.GetNextDealObjectiveText() : manager.GetDealObjectiveText(),
                        isAwarded ? manager.GetNextDealObjectiveImageIfAny() : manager.GetDealObjectiveImageIfAny(),
                        true);
    }
    // An earlier journey leaves the current panel faded out and the next one visible, so both are
    // reset here.
    WBNWidgets::SetActive(currentDeal.canvasGroup, true);
    currentDeal.canvasGroup->setAlpha(1);
    WBNWidgets::SetActive(nextDeal.canvasGroup, false);
    if (weeklyEventsMapController && argDefinition && argDefinition->mapTheme) {
        checkpointData = GetCheckpointData(manager.dealsInCurrentEvent);
        // The last argument is the number of deals left: with 7 deals, 3 completed and an offset
        // of -1 it is 7 + 1 - 3 = 5, the count before the latest win.
        weeklyEventsMapController->Init(*argDefinition, checkpointData,
                                        manager.dealsInCurrentEvent - argProgressOffset - manager.dealsCompleted);
        if (!argShowProgress) {
            weeklyEventsMapController->SetArrowActive(false);
            weeklyEventsMapController->SetMilesActive(false);
        }
    }
    locationNameText->setText(LocationOf(argDefinition));
    WBNWidgets::SetActive(earnedBadgeWidget, false);
    earnedBadgeWidget->SetAlpha(0);
    // Called for its side effect: it stores the dimmer's own colour before an animation changes
    // it.
    DimmerColor();
    // Has to follow the block that fills checkpointData, since the markers are placed at those
    // positions.
    UpdateMapIntermediateMarkers(argProgressOffset);
}

// Spreads the checkpoints evenly from 0 to 1, one more than there are deals, so index n is the
// position after n deals. Seven deals give eight values, and index 3 is 3/7, about 0.43. With no
// deals the list is a single 0, which also avoids the division.
std::vector<float> Elements::GetCheckpointData(int argDeals) {
    std::vector<float> values;
    for (int i = 0; i <= argDeals; ++i) {
        values.push_back(argDeals > 0 ? float(i) / float(argDeals) : 0.f);
    }
    return values;
}

// Places one marker at the first deal and one at the midway deal, and tells the map whether each
// is still ahead. With 3 deals completed, midway at 3 and an offset of -1, reached is 2 and the
// midway marker still counts as ahead; the call with offset 0 after the journey changes that.
void Elements::UpdateMapIntermediateMarkers(int argProgressOffset) {
    // The first marker uses index 1, so at least two checkpoints are needed.
    if (!weeklyEventsMapController || checkpointData.size() < 2) {
        return;
    }
    const WBNWeeklyEventsManager& manager = Manager();
    // The midway count indexes checkpointData below, so it is kept within the list whatever the
    // manager returns.
    const int midway = std::clamp(manager.dealsToEventMidway(), 0, int(checkpointData.size()) - 1);
    const int reached = argProgressOffset + manager.dealsCompleted;
    weeklyEventsMapController->SetupMapIntermediateMarker(0, checkpointData[1], reached <= 0);
    weeklyEventsMapController->SetupMapIntermediateMarker(1, checkpointData[midway], reached < midway);
}

std::string Elements::GetDealNumberLabelTextForDefinition(const WBNWeeklyEventDefinition* argDefinition,
                                                          int argDealsCompleted) {
    // The label names the deal to play, one past those completed: 2 completed gives deal 3.
    return ::Format("{0}\n{1}", LocationOf(argDefinition),
                    Format(LocKey::WBN_WEEKLY_EVENTS_DEAL_NUMBER, argDealsCompleted + 1));
}

// Fits the picture and the padding around it to the texture. Without a texture the picture is
// hidden and both side offsets drop to 0, so the text doesn't keep room for it.
void Elements::ApplyTextureToImage(const std::shared_ptr<Texture>& argTexture, DealDescription& argDescription) const {
    const Ref<RawImage>& image = argDescription.objectiveImage;
    if (!image) {
        return;
    }
    // The padding is copied, changed at the left and right, and set again at the end, so the top
    // and bottom keep their values.
    Padding padding = argDescription.layoutGroup->padding();
    if (!argTexture) {
        image->sceneObject().SetActive(false);
        padding.left = padding.right = 0;
    } else {
        image->sceneObject().SetActive(true);
        image->setTexture(argTexture);
        if (const auto layout = image->sceneObject().GetComponent<LayoutElement>()) {
            // The width follows the texture's proportions at the height the image has: a 200 by
            // 100 texture at height 80 becomes 160 wide. Setting it as both preferred and minimum
            // width asks the layout not to squeeze the picture.
            const float width =
                image->rectTransform().rect().height * float(argTexture->width()) / float(argTexture->height());
            layout->setPreferredWidth(width);
            layout->setMinWidth(width);
        }
        padding.left = float(imageDescriptionLeftOffset);
        padding.right = float(imageDescriptionRightOffset);
    }
    argDescription.layoutGroup->setPadding(padding);
}

// argHasImage wins over argImage: when it is false the picture is hidden whatever texture is
// passed.
void Elements::ShowDescription(DealDescription& argDescription, const std::string& argNumber,
                               const std::string& argObjective, const std::shared_ptr<Texture>& argImage,
                               bool argHasImage) const {
    argDescription.numberLabel->setText(argNumber);
    argDescription.objectiveLabel->setText(argObjective);
    ApplyTextureToImage(argHasImage ? argImage : nullptr, argDescription);
}

void Elements::ShowCompletedDescription(DealDescription& argDescription,
                                        const WBNWeeklyEventDefinition* argDefinition) const {
    ShowDescription(argDescription, Get(LocKey::WBN_WEEKLY_EVENT_COMPLETE_HEADER),
                    Format(LocKey::WBN_WEEKLY_EVENT_COMPLETE_BODY, LocationOf(argDefinition)), nullptr, false);
}

// Moves the map along the given checkpoints while the finished deal's panel fades into the next
// one. argOnComplete runs in either case: at once when there is nothing to travel, otherwise after
// the journey, so the steps that follow a win don't hang on the map.
void Elements::SetupTraversingPathAnimation(const std::vector<int>& argCheckpointIndices, Action argOnComplete) {
    const WBNWeeklyEventsManager& manager = Manager();
    const WBNWeeklyEventDefinition* definition = manager.GetCurrentEventDefinition();
    // A week without a definition has no map to travel.
    if (!weeklyEventsMapController || checkpointData.empty() || argCheckpointIndices.empty()) {
        argOnComplete();
        return;
    }
    // Locked until finish runs, so the player can't change page or leave in the middle of the
    // journey.
    SetButtonsInteractable(false);
    std::vector<float> values;
    for (const int index : argCheckpointIndices) {
        // Indices are pulled into the list's range, so one before the start or past the end stops
        // at the nearest checkpoint.
        values.push_back(checkpointData.at(std::clamp(index, 0, int(checkpointData.size()) - 1)));
    }
    // Counted from where the journey starts: going from 2 to 3 in a 7-deal event gives 5, the same
    // number Init computes with an offset of -1.
    const int progressLeft = manager.dealsInCurrentEvent - argCheckpointIndices.front();
    // The buttons are unlocked before argOnComplete runs, because that callback may start the
    // badge animation, which locks them again; the other way round, they would be live during it.
    // The callback also runs when the element is gone, so it has to check for itself.
    const Action finish = Bind(this, [this, argOnComplete] {
        if (!isDestroyed()) {
            SetButtonsInteractable(true);
            UpdateMapIntermediateMarkers(0);
        }
        argOnComplete();
    });

    WBNWidgets::SetActive(currentDeal.canvasGroup, true);
    WBNWidgets::SetActive(nextDeal.canvasGroup, true);
    currentDeal.canvasGroup->setAlpha(1);
    nextDeal.canvasGroup->setAlpha(0);
    // The win is already counted, so the finished deal's label uses one less: with 3 completed
    // this panel says deal 3 and the next one deal 4.
    ShowDescription(currentDeal, GetDealNumberLabelTextForDefinition(definition, manager.dealsCompleted - 1),
                    manager.GetDealObjectiveText(), manager.GetDealObjectiveImageIfAny(), true);
    if (manager.eventCompleted()) {
        ShowCompletedDescription(nextDeal, definition);
    } else {
        ShowDescription(nextDeal, GetDealNumberLabelTextForDefinition(definition, manager.dealsCompleted),
                        manager.GetNextDealObjectiveText(), manager.GetNextDealObjectiveImageIfAny(), true);
    }
    const Ref<WBNWeeklyEventsMapController>& map = weeklyEventsMapController;
    map->SetupTraversingPathAnimation(values, finish, progressLeft);
    // The fade gets the map's own travel time and delay, so the text changes while the marker
    // moves. Both panels share one factor: at 0.25 the old one is at 0.75 and the new one at 0.25.
    map->AddTweenToTraversingMapSequence(
        KRTGenericTweener::Create(Bind(this,
                                       [this](float argFactor) {
                                           if (!isDestroyed()) {
                                               currentDeal.canvasGroup->setAlpha(1 - argFactor);
                                               nextDeal.canvasGroup->setAlpha(argFactor);
                                           }
                                       }),
                                  {map->pathSegmentTravelDuration(), map->pathTraversalSequenceDelay()}));
}

// Shows the won badge over a dimmed page and sends it to the badge tab. On the sequence's clock
// the dimmer and badge fade in over 0.15 seconds while the badge pops up for 0.6; the dimmer lifts
// at 1.8, the flight runs from 1.95 to 2.55, and the badge then fades out by 2.85. A change to one
// time has to be matched in the others.
void Elements::PlayBadgeEarnedAnimation(Badge argStatus, Action argOnComplete) {
    const WBNWeeklyEventsManager& manager = Manager();
    const WBNWeeklyEventDefinition* definition = manager.GetCurrentEventDefinition();
    const bool isComplete = argStatus == Badge::COMPLETE;
    SetButtonsInteractable(false);
    WBNWidgets::SetActive(earnedBadgeWidget, true);
    earnedBadgeWidget->SetEvent(definition ? definition->badgeTexture() : nullptr, argStatus,
                                ToText(manager.currentEventStartDate().year()));
    if (isComplete) {
        earnedBadgeWidget->ToggleGleamEffect(true);
    }
    badgeEarnedDimmerImage->setEnabled(true);
    const Color dimmed = DimmerColor();
    badgeEarnedDimmerImage->setColor(dimmed.WithAlpha(0));
    // It stands in the middle of the canvas, and at least as large.
    RectTransform& dimmer = badgeEarnedDimmerImage->rectTransform();
    // Taken for width and height separately and never smaller than before: 800 by 600 on a canvas
    // of 1024 by 500 becomes 1024 by 600.
    dimmer.setSizeDelta(glm::max(dimmer.sizeDelta(), KRTUIManager::instance()->GetCanvasSize()));

    const Ref<Transform> badge = earnedBadgeWidget->transform();
    const Ref<KRTToggle> tab = togglePage->GetToggleAtIndex(BADGE_PAGE_IND);
    // The tab's position is converted to the space of the badge's parent, because the flight sets
    // a local position. Without a tab or a parent the target is the origin, and the badge shrinks
    // on the spot.
    const Vector3 target =
        tab && badge->parent() ? badge->parent()->InverseTransformPoint(tab->transform().position()) : Vector3(0);
    // The tweens call back over several frames and the element may be destroyed in between, so
    // each callback checks before it touches a widget.
    const auto setDimmer = [this](Color argColor) {
        if (!isDestroyed()) {
            badgeEarnedDimmerImage->setColor(argColor);
        }
    };
    const auto setAlpha = [this](float argAlpha) {
        if (!isDestroyed()) {
            earnedBadgeWidget->SetAlpha(argAlpha);
        }
    };
    const auto pop =
        KRTGenericTweener::Create(Bind(this,
                                       [this, badge](float argFactor) {
                                           if (!isDestroyed() && badge) {
                                               badge->setLocalScale(Vector3(KRTTweenerBase::ElasticOut(argFactor, 2)));
                                           }
                                       }),
                                  {0.6f});
    pop->onTweenBegan += [isComplete] {
        WBNAudioHooks::Play(isComplete ? &WBNAudioHooks::weeklyEventCompleteBadgeAppear
                                       : &WBNAudioHooks::weeklyEventMilestoneBadgeAppear);
    };
    const auto flight =
        KRTGenericTweener::Create(Bind(this,
                                       [this, badge, target](float argFactor) {
                                           if (!isDestroyed() && badge) {
                                               // Shrinks from full size to a fifth: halfway the
                                               // scale is 1 - 0.8 * 0.5 = 0.6. The position is a
                                               // share of the target, which counts on the badge
                                               // starting at the local origin, where the clean-up
                                               // leaves it.
                                               badge->setLocalScale(Vector3(1 + (0.2f - 1) * argFactor));
                                               badge->setLocalPosition(target * argFactor);
                                           }
                                       }),
                                  {0.6f, 1.95f, TweenEasing::CubeIn});
    flight->onTweenBegan += [] { WBNAudioHooks::Play(&WBNAudioHooks::weeklyEventBadgeMove); };
    flight->onTweenCompleted += [isComplete] {
        WBNAudioHooks::Play(isComplete ? &WBNAudioHooks::weeklyEventCompleteBadgeLand
                                       : &WBNAudioHooks::weeklyEventMilestoneBadgeLand);
    };
    badgeEarnedSequence = KRTTweenSequencer::Create();
    badgeEarnedSequence->AddTweeners({
        KRTGenericTweener::Create(Bind(this, [setDimmer, dimmed](float f) { setDimmer(dimmed * f); }),
                                  {0.15f, 0, TweenEasing::IOSEaseOut}),
        KRTGenericTweener::Create(Bind(this, [setAlpha](float f) { setAlpha(f); }), {0.15f, 0, TweenEasing::IOSEaseIn}),
        pop,
        KRTGenericTweener::Create(Bind(this, [setDimmer, dimmed](float f) { setDimmer(dimmed * (1 - f)); }),
                                  {0.15f, 1.8f, TweenEasing::IOSEaseOut}),
        flight,
        KRTGenericTweener::Create(Bind(this, [setAlpha](float f) { setAlpha(1 - f); }),
                                  {0.3f, 2.55f, TweenEasing::CubeIn}),
    });
    badgeEarnedSequence->onSequenceCompleted += Bind(this, [this, argOnComplete](bool argIsCancelled, bool argIsUndo) {
        // An undo is a cancel, which has cleaned up already and must not go on.
        if (argIsCancelled && argIsUndo) {
            return;
        }
        argOnComplete();
        // Checked after argOnComplete, since that callback may have taken the hub down. The
        // clean-up comes last and unlocks the buttons.
        if (!isDestroyed()) {
            badgeEarnedSequence = nullptr;
            CleanupBadgeEarnedAnimation();
        }
    });
    badgeEarnedSequence->StartSequence();
}

// Stops a running badge animation, if there is one, and puts the widgets back. It is fine to call
// on a layout that isn't animating, as the clean-up simply sets the resting values again.
void Elements::CancelBadgeEarnedAnimation() {
    // The field is emptied before the cancel, so a repeated call finds no sequence and goes
    // straight to the clean-up.
    if (const auto sequence = std::exchange(badgeEarnedSequence, nullptr); sequence && sequence->isPlaying()) {
        sequence->CancelSequence(true, false);
    }
    CleanupBadgeEarnedAnimation();
}

// Restores what the animation changed: scale 1 and the local origin are the values the next flight
// starts from. The alpha goes back to 1, but the widget stays hidden because it is inactive.
void Elements::CleanupBadgeEarnedAnimation() {
    WBNWidgets::SetActive(earnedBadgeWidget, false);
    earnedBadgeWidget->transform().setLocalScale(Vector3(1));
    earnedBadgeWidget->transform().setLocalPosition(Vector3(0));
    earnedBadgeWidget->SetAlpha(1);
    SetButtonsInteractable(true);
    badgeEarnedDimmerImage->setEnabled(false);
    badgeEarnedDimmerImage->setColor(DimmerColor());
}

// The first call stores the colour and later ones return that copy, so a half-faded dimmer isn't
// taken for the original.
Color Elements::DimmerColor() {
    // Taken before anything has faded it.
    if (!badgeEarnedDimmerColor) {
        badgeEarnedDimmerColor = badgeEarnedDimmerImage->color();
    }
    return *badgeEarnedDimmerColor;
}

void Elements::PlayBadgeCompleteCelebration() {
    if (badgeCompleteConfetti) {
        badgeCompleteConfetti->Emit(CELEBRATION_PARTICLES);
    }
    // The request is kept so that HandleViewWillBeDismissed can fade the sound out if it is still
    // playing.
    confettiFlutterAudioRequest = WBNAudioHooks::Play(&WBNAudioHooks::weeklyEventFinalConfettiFlutter);
}

void Elements::PlayWeeklyEventMapAnimations() {
    if (weeklyEventsMapController) {
        weeklyEventsMapController->PlayMapAnimations();
    }
}

void Elements::PlayWeeklyEventPingAnimation() {
    if (weeklyEventsMapController) {
        weeklyEventsMapController->SetupPingSequence();
    }
}

void Elements::HandleViewWillBeDismissed() {
    if (weeklyEventsMapController) {
        weeklyEventsMapController->StopPathProgress();
    }
    // Taken out of the field so that a second call doesn't start another fade. The sound may be
    // finished or have no source, and then there is nothing to fade.
    const auto request = std::exchange(confettiFlutterAudioRequest, nullptr);
    if (request && !request->isCompleted() && request->usedAudioSource()) {
        const Ref<AudioSource>& source = request->usedAudioSource();
        KRTAudioSourceVolumeTweener::Create(source->volume(), 0, source, {FLUTTER_FADE_SECONDS})->Start();
    }
}

void Elements::HandlePageToggled(int argPage) {
    togglePage->SetToggleActive(argPage);
    mapPage->SetActive(argPage == MAP_PAGE_IND);
    badgePage->SetActive(argPage == BADGE_PAGE_IND);
}

// Counts the tiles whose own flag is on. Hiding the whole badge page doesn't change that flag, so
// the count is right on the map page too.
int Elements::badgeTileCount() const {
    int count = 0;
    for (const auto* tiles : {&badgeScreenTiles, &badgeScreenNewTiles}) {
        for (const auto& tile : *tiles) {
            count += tile && tile->sceneObject().activeSelf() ? 1 : 0;
        }
    }
    return count;
}

// Hands out the next tile from the pool for viewed or new weeks and creates one only when that
// pool is used up: with 3 tiles in use out of 3, a fourth is made and kept. The two counters
// belong to the caller and must start at 0 for each fill.
Ref<WBNEventBadgeTile> Elements::NextTile(bool argIsNew, int& argUsedViewed, int& argUsedNew) {
    auto& tiles = argIsNew ? badgeScreenNewTiles : badgeScreenTiles;
    int& used = argIsNew ? argUsedNew : argUsedViewed;
    if (used >= std::ssize(tiles)) {
        tiles.push_back((argIsNew ? badgeScreenNewTile : badgeScreenTile).Instantiate(badgeScreenTilesContainer));
    }
    return tiles[used++];
}

// Rebuilds the badge page for the year of argDate, newest week first. Tiles are reused between
// years, so they are all hidden before the needed ones are filled and shown.
void Elements::SetBadgePageYearShown(DateTime argDate) {
    badgeScreenYearText->setText(ToText(argDate.year()));
    SetBadgePageArrowButtonsEnabledForArchive(argDate);
    std::vector<WBNWeeklyEventsWeekArchive> records = Manager().archives.GetWeekArchivesForYear(argDate);
    std::ranges::stable_sort(records, std::greater(), &WBNWeeklyEventsWeekArchive::startDate);
    if (records.empty()) {
        ShowEmptyYearBadgeScreen(argDate);
        return;
    }
    badgeScreenEmptyContainer->SetActive(false);
    badgeScreenWithBadgesContainer->SetActive(true);
    for (const auto* tiles : {&badgeScreenTiles, &badgeScreenNewTiles}) {
        for (const auto& tile : *tiles) {
            tile->sceneObject().SetActive(false);
        }
    }
    int usedViewed = 0, usedNew = 0, placed = 0;
    for (const WBNWeeklyEventsWeekArchive& record : records) {
        if (!record.hasBeenAttempted()) {
            continue;
        }
        // The records come newest first, so the first tile taken from the new pool belongs to the
        // newest week not yet viewed. ToggleGleamEffectOnNewestBadge relies on this.
        const auto tile = NextTile(!record.viewed, usedViewed, usedNew);
        tile->SetEvent(record);
        // Tiles of both pools share one container, and the sibling index puts them in date order.
        // Counting starts at 1, so index 0 isn't assigned here.
        tile->transform().SetSiblingIndex(++placed);
        tile->sceneObject().SetActive(true);
    }
}

void Elements::ShowEmptyYearBadgeScreen(DateTime argDate) {
    badgeScreenEmptyContainer->SetActive(true);
    badgeScreenWithBadgesContainer->SetActive(false);
    // The current year is that of the running event's start date. It selects both the picture and
    // the text, which invite to play this year or state that a past year has no badges.
    const bool isCurrentYear = argDate.year() == Manager().currentEventStartDate().year();
    badgeScreenEmptyImage->setTexture(
        (isCurrentYear ? badgeScreenEmptyCurrYearTexture : badgeScreenEmptyPrevYearTexture)
            .LoadFromResources<Texture>());
    badgeScreenEmptyText->setText(Get(isCurrentYear ? LocKey::WBN_WEEKLY_EVENT_PLAY_TO_EARN_BADGES
                                                    : LocKey::WBN_WEEKLY_EVENT_NO_BADGES_PAST_YEAR));
}

void Elements::SetBadgePageArrowButtonsEnabledForArchive(DateTime argDate) {
    const DateTime now = Manager().eventsNow();
    const WBNWeeklyEventsArchives& archives = Manager().archives;
    // An arrow works only while a viewable year lies beyond it: on the oldest year the left one is
    // off, on the newest the right one. ShowYear makes no check of its own, so these tests are
    // what keep it in range.
    badgePageLeftArrowButton->setInteractable(archives.GetOldestViewableYear(now).year() < argDate.year());
    badgePageRightArrowButton->setInteractable(argDate.year() < archives.GetNewestViewableYear(now).year());
}

void Elements::ToggleGleamEffectOnNewestBadge(bool argOn) {
    // The pool is filled when a year with unviewed weeks is drawn; before that there is nothing to
    // light up.
    if (!badgeScreenNewTiles.empty()) {
        badgeScreenNewTiles.front()->ToggleGleamEffect(argOn);
    }
}

void Elements::AddToggleBadgeAtIndex(int argIndex) {
    // One badge per tab: attaching again would overwrite the map entry and leave the earlier badge
    // on the tab with nothing to remove it.
    if (toggleBadges.contains(argIndex)) {
        return;
    }
    // Without a UI manager no entry is stored, so a later call can still attach the badge.
    if (const auto ui = WBNStandardUIManager::wbnInstance()) {
        toggleBadges[argIndex] = KRTBadge::Attach(ui->badgePrefab, togglePage->GetToggleAtIndex(argIndex));
    }
}

void Elements::ClearToggleBadgeAtIndex(int argIndex) {
    if (const auto found = toggleBadges.find(argIndex); found != toggleBadges.end()) {
        // The badge object may already be gone, yet the entry is erased either way; otherwise
        // AddToggleBadgeAtIndex would take the tab as still marked.
        if (found->second) {
            found->second->sceneObject().Destroy();
        }
        toggleBadges.erase(found);
    }
}

void Elements::AdjustResultsScreenPositionForCrossPromoTray(float argY) {
    contentsContainer->setAnchoredPosition({contentsContainer->anchoredPosition().x, argY});
}

void Elements::SetPageToggledCallback(const Callback<void(int)>& argCallback) {
    // Assigned rather than added, so setting the hub up again replaces the callback.
    togglePage->onSelectionChanged = argCallback;
}

// Close, play and the page tabs are locked and unlocked together, because using one of them could
// pull the page from under a running animation.
void Elements::SetButtonsInteractable(bool argInteractable) {
    buttonClose->setInteractable(argInteractable);
    buttonPlay->setInteractable(argInteractable);
    togglePage->SetInteractable(argInteractable);
}

// As with the other buttons, the handlers are cleared first, so that Init can run again without
// one click triggering the event twice.
void Elements::SetupBadgePageArrowButtons() {
    badgePageLeftArrowButton->onClick.Clear();
    badgePageLeftArrowButton->onClick += Bind(this, [this] { onBadgePageLeftArrowButtonClicked.Trigger(); });
    badgePageRightArrowButton->onClick.Clear();
    badgePageRightArrowButton->onClick += Bind(this, [this] { onBadgePageRightArrowButtonClicked.Trigger(); });
}

void Elements::SetupCloseButton() {
    buttonClose->onClick.Clear();
    buttonClose->onClick += Bind(this, [this] { onButtonCloseClicked.Trigger(); });
}

void Elements::SetupPlayButton() {
    buttonPlay->onClick.Clear();
    buttonPlay->onClick += Bind(this, [this] { onButtonPlayClicked.Trigger(); });
}

void Hub::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    KRTDimmableMultiLayoutUI::Init(argCurrentLayout, argSupportedLayouts);
    // Play has an action from the start; a later SetOnPlayButtonPressed replaces it.
    SetOnPlayButtonPressed(Bind(this, &Hub::PlayDefault));
}

// Replays the weekly deal in progress, or deals the next one if the event isn't complete. With a
// completed event and no deal in progress it just dismisses the hub.
void Hub::PlayDefault() {
    WBNWeeklyEventsManager& manager = Manager();
    if (manager.IsWeeklyEventsDealInProgress()) {
        manager.DealReplay();
        LogMenuButtonAnalyticsEvent(Events::WEEKLY_EVENT_MENU_REPLAY_CLICK);
    } else if (!manager.eventCompleted()) {
        manager.DealWeeklyEventGame();
        LogMenuButtonAnalyticsEvent(Events::WEEKLY_EVENT_MENU_PLAY_CLICK);
    }
    KRTUIManager::instance()->DismissView(this);
}

// Prepares the hub as opened from the menu. No deal has just been won, so the offset is 0 and the
// map shows the real progress at once, with a ping while deals remain.
void Hub::SetupPlayMenuPopup() {
    const WBNWeeklyEventsManager& manager = Manager();
    const WBNWeeklyEventDefinition* definition = manager.GetCurrentEventDefinition();
    ForEachLayout([&](Elements& argLayout) {
        argLayout.Init(definition, true, 0);
        argLayout.SetPageToggledCallback(Bind(this, &Hub::HandlePageToggled));
        argLayout.SetCloseButtonText(Get(LocKey::WBN_CLOSE));
        argLayout.SetPlayButtonText(
            Get(manager.IsWeeklyEventsDealInProgress() ? LocKey::WBN_REPLAY : LocKey::WBN_PLAY));
        if (!manager.eventCompleted()) {
            argLayout.PlayWeeklyEventPingAnimation();
        }
    });
    SetOnCloseButtonPressed(Bind(this, &Hub::HandleCloseButtonClicked));
    shouldShowCrossPromoTrayForPopup = false;
}

// Prepares the hub for a deal just won, which the manager must already have counted: the labels,
// the journey and the choice of badge all work from the new dealsCompleted.
void Hub::SetupGameWonPopup(Action argOnCloseButtonClicked) {
    const WBNWeeklyEventsManager& manager = Manager();
    const WBNWeeklyEventDefinition* definition = manager.GetCurrentEventDefinition();
    const Ref<Elements> displayed = currentlyDisplayedElement();
    ForEachLayout([&](Elements& argLayout) {
        // Only the displayed layout travels, so it alone starts one deal back. The others show the
        // new progress already; with -1 they would stay a deal behind.
        argLayout.Init(definition, true, &argLayout == displayed.get() ? -1 : 0);
        argLayout.SetPageToggledCallback(Bind(this, &Hub::HandlePageToggled));
        argLayout.SetCloseButtonText(Get(LocKey::WBN_MENU));
        argLayout.SetPlayButtonText(Get(LocKey::WBN_PLAY));
    });
    // The caller's action runs first, while the hub is still up, and then the hub is dismissed.
    SetOnCloseButtonPressed(Bind(this, [this, argOnCloseButtonClicked] {
        argOnCloseButtonClicked();
        HandleMenuButtonClicked();
    }));

    // Works out whether this very win earned a badge. The recorded status stays the same on later
    // wins, so the deal count must match too: with midway at 4, the win that makes 4 gives MIDWAY,
    // and the one that makes 5 gives none. Completion is tested first and outranks both.
    const auto week = manager.archives.GetArchiveForWeek(manager.currentEventStartDate());
    const Badge recorded = week ? week->badgeEarnedStatus : Badge::NONE;
    Badge newBadge = Badge::NONE;
    if (manager.eventCompleted()) {
        newBadge = Badge::COMPLETE;
    } else if (recorded == Badge::MIDWAY && manager.dealsCompleted == manager.dealsToEventMidway()) {
        newBadge = Badge::MIDWAY;
    } else if (recorded == Badge::STARTED && manager.dealsCompleted == 1) {
        newBadge = Badge::STARTED;
    }
    if (displayed) {
        // Travels the last deal only: with 3 completed it goes from checkpoint 2 to 3.
        displayed->SetupTraversingPathAnimation({manager.dealsCompleted - 1, manager.dealsCompleted},
                                                Bind(this, [this, newBadge] { OnJourneyEnded(newBadge); }));
    }
    shouldShowCrossPromoTrayForPopup = true;
    if (manager.eventCompleted()) {
        KRTAnalyticsManager::Log<Events::WBNWeeklyEventsComplete>();
    } else {
        KRTAnalyticsManager::Log<Events::WBNWeeklyEventsProgress>();
    }
}

void Hub::OnJourneyEnded(Badge argNewBadge) {
    // The journey can end after the hub has begun to close, and then no badge may start. NONE
    // means that the win earned no badge, so the chain ends here.
    if (isDestroyed() || isClosing || argNewBadge == Badge::NONE) {
        return;
    }
    PlayBadgeEarnedAnimation(argNewBadge, Bind(this, [this, argNewBadge] { OnBadgeLanded(argNewBadge); }));
}

void Hub::OnBadgeLanded(Badge argNewBadge) {
    if (isDestroyed() || isClosing) {
        return;
    }
    // A completed event takes the player to the badge page and celebrates there. A lesser badge
    // leaves the map in front and marks the badge tab instead; the mark goes when
    // HandlePageToggled opens that page.
    if (argNewBadge == Badge::COMPLETE) {
        ToggleToBadgePage();
        ToggleGleamEffectOnNewestBadge(true);
        if (const auto displayed = currentlyDisplayedElement()) {
            displayed->PlayBadgeCompleteCelebration();
        }
    } else {
        AddToggleBadgeAtIndex(Elements::BADGE_PAGE_IND);
    }
}

void Hub::SetOnPlayButtonPressed(const Action& argAction) {
    ForEachLayout([&](Elements& argLayout) {
        argLayout.onButtonPlayClicked.ClearAll();
        argLayout.onButtonPlayClicked += argAction;
    });
}

void Hub::SetOnCloseButtonPressed(const Action& argAction) {
    ForEachLayout([&](Elements& argLayout) {
        argLayout.onButtonCloseClicked.ClearAll();
        argLayout.onButtonCloseClicked += argAction;
    });
}

void Hub::HandlePageToggled(int argPage) {
    // Choosing the open page again would redraw it and log a tab press for nothing.
    if (argPage == selectedPageInd) {
        return;
    }
    selectedPageInd = argPage;
    const bool isBadges = argPage != Elements::MAP_PAGE_IND;
    ForEachLayout([&](Elements& argLayout) {
        argLayout.HandlePageToggled(argPage);
        if (isBadges) {
            argLayout.SetBadgePageYearShown(badgePageYearShown);
        }
    });
    if (isBadges) {
        // Comes after the tiles are drawn, because they read each week's viewed flag; marked
        // earlier, new badges would be drawn as already seen.
        Manager().archives.SetYearViewed(badgePageYearShown);
    }
    ClearToggleBadgeAtIndex(argPage);
    if (isBadges) {
        KRTAnalyticsManager::Log<Events::WBNWeeklyEventsUIBadgeTabPressed>();
    } else {
        KRTAnalyticsManager::Log<Events::WBNWeeklyEventsUIMapTabPressed>();
    }
}

void Hub::SetBadgePageYearShown(DateTime argDate) {
    badgePageYearShown = argDate;
    ForEachLayout(&Elements::SetBadgePageYearShown, argDate);
}

// Steps from the shown year, so -1 is the year before and 1 the one after. The date is set to the
// first of January, since a step is made by the year alone.
void Hub::ShowYear(int argYearsFromShown) {
    const DateTime year(badgePageYearShown.year() + argYearsFromShown, 1, 1);
    SetBadgePageYearShown(year);
    Manager().archives.SetYearViewed(year);
}

// Plays on the displayed layout only. If there is none, argOnComplete isn't called.
void Hub::PlayBadgeEarnedAnimation(Badge argStatus, Action argOnComplete) {
    if (const auto displayed = currentlyDisplayedElement()) {
        displayed->PlayBadgeEarnedAnimation(argStatus, std::move(argOnComplete));
    }
}

void Hub::ToggleGleamEffectOnNewestBadge(bool argOn) {
    ForEachLayout(&Elements::ToggleGleamEffectOnNewestBadge, argOn);
}

void Hub::AddToggleBadgeAtIndex(int argIndex) {
    ForEachLayout(&Elements::AddToggleBadgeAtIndex, argIndex);
}

void Hub::ClearToggleBadgeAtIndex(int argIndex) {
    ForEachLayout(&Elements::ClearToggleBadgeAtIndex, argIndex);
}

void Hub::HandleCloseButtonClicked() {
    KRTUIManager::instance()->DismissView(this);
    LogMenuButtonAnalyticsEvent(Events::WEEKLY_EVENT_MENU_CLOSE_CLICK);
}

// Ends the won-game flow: after the dismissal the manager is told that the flow is finished, and
// the HUD is shown again. HandleCloseButtonClicked does neither, as no game has ended there.
void Hub::HandleMenuButtonClicked() {
    KRTUIManager::instance()->DismissView(this);
    Manager().OnEndGameFlowFinished();
    if (const auto ui = WBNStandardUIManager::wbnInstance()) {
        ui->SetHUDVisible(true);
    }
    LogMenuButtonAnalyticsEvent(Events::WEEKLY_EVENT_MENU_MENU_CLICK);
}

// Adds the page in front to each button event, so the same click can be told apart on the map and
// on the badges.
void Hub::LogMenuButtonAnalyticsEvent(const std::string& argEventName) const {
    KRTAnalyticsManager::Log<Events::WBNWeeklyEventsUIButtonPressed>(
        argEventName, selectedPageInd != Elements::MAP_PAGE_IND ? "Badges" : "Map");
}

// Tablets qualify in any orientation. Other devices need portrait and a canvas tall enough for its
// width: 750 by 1500 has a ratio of 2, which is compared with the cutoff.
bool Hub::CurrentLayoutSupportsCrossPromoTray() const {
    const KRTLayout& layout = KRTUIManager::currentLayout();
    if (layout.device == LayoutDevices::Tablet) {
        return true;
    }
    const Vector2 size = KRTUIManager::instance()->GetCanvasSize();
    return layout.orientation == LayoutOrientations::Portrait &&
           size.y / size.x >= GAME_RESULTS_TRAY_SMALL_PHONE_CUTOFF;
}

Ref<WBNCrossPromoResultScreenTray> Hub::resultsScreenCrossPromoTray() const {
    const auto ui = WBNStandardUIManager::wbnInstance();
    return ui ? ui->resultsScreenCrossPromoTray : nullptr;
}

void Hub::MoveContentsAboveTray() {
    if (const auto tray = resultsScreenCrossPromoTray(); tray && CurrentLayoutSupportsCrossPromoTray()) {
        // Raising the contents by half the tray's height keeps centred contents in the middle of
        // the space above it: a tray of 200 lifts them by 100.
        currentlyDisplayedElement()->AdjustResultsScreenPositionForCrossPromoTray(tray->GetResultsTrayHeight(true) *
                                                                                  0.5f);
    }
}

void Hub::ViewWillBeShown() {
    const WBNWeeklyEventsManager& manager = Manager();
    ForEachLayout([&](Elements& argLayout) {
        // With every deal done there is nothing left to play, so the button is hidden.
        argLayout.SetPlayButtonActive(!manager.eventCompleted());
        argLayout.onBadgePageLeftArrowButtonClicked.ClearAll();
        argLayout.onBadgePageLeftArrowButtonClicked += Bind(this, [this] { ShowYear(-1); });
        argLayout.onBadgePageRightArrowButtonClicked.ClearAll();
        argLayout.onBadgePageRightArrowButtonClicked += Bind(this, [this] { ShowYear(1); });
    });
    SetBadgePageYearShown(manager.currentEventStartDate());
    // HandlePageToggled marks a year viewed only when the page changes, so a hub that opens on its
    // badge page has to do it here, again after the tiles are drawn.
    if (selectedPageInd == Elements::BADGE_PAGE_IND) {
        Manager().archives.SetYearViewed(badgePageYearShown);
    }
    const auto tray = resultsScreenCrossPromoTray();
    // The tray is attached and the contents lifted before the hub appears; ViewWasShown opens the
    // tray afterwards, so the contents don't move in view.
    if (shouldShowCrossPromoTrayForPopup && tray && tray->IsResultScreenTrayReady()) {
        tray->AttachCrossPromoTray();
        MoveContentsAboveTray();
    }
    if (tray) {
        tray->SetAutoScrolling(true);
    }
    // Lies below the range the seconds are clamped to, so the first update writes the countdown.
    prevTimeLeftSeconds = std::numeric_limits<int>::min();
}

void Hub::ViewWasShown() {
    // Paired with the removal in ViewWasDismissed, which binds the same method again to find it;
    // the two must stay alike or the blocker remains.
    KRTAppManager::instance()->frameRateLimiter().AddFrameRateLimiterBlocker(
        Bind(this, &Hub::WeeklyEventsFrameRateBlocker));
    // Only arms the animations; DoUpdate starts them once the delay has passed.
    animationsPending = true;
    const auto tray = resultsScreenCrossPromoTray();
    if (shouldShowCrossPromoTrayForPopup && tray && tray->IsResultScreenTrayReady() &&
        CurrentLayoutSupportsCrossPromoTray()) {
        tray->UpdateTrayOpenedPosition(false);
        tray->OpenCrossPromoTray();
    }
    KRTAnalyticsManager::Log<Events::WBNWeeklyEventsUIShown>();
}

void Hub::DoUpdate(KRTTimeVals argTimeVals) {
    KRTDimmableMultiLayoutUI::DoUpdate(argTimeVals);
    if (animationsPending) {
        animationDelayTimer += argTimeVals.deltaRealTime();
        if (animationDelayTimer >= ANIMATION_TIMER_DELAY) {
            // The animations wait until nothing covers the hub. If something does, the timer
            // starts over and the test is repeated after another full delay.
            if (KRTUIManager::instance()->GetTopmostUI().get() == this) {
                ForEachLayout(&Elements::PlayWeeklyEventMapAnimations);
                animationsPending = false;
            }
            animationDelayTimer = 0;
        }
    }
    const WBNWeeklyEventsManager& manager = Manager();
    // Same scheme as in the prompt: clamped so that the cast is defined, and the text rebuilt only
    // when the whole second changes.
    const int seconds = int(std::clamp(manager.approxSecondsToRefreshTime, -1.f, 1e9f));
    if (seconds != prevTimeLeftSeconds) {
        prevTimeLeftSeconds = seconds;
        ForEachLayout(&Elements::SetTimeLeftString, manager.GetTimeLeftString(true));
    }
}

void Hub::HandleLayoutChanged(const KRTLayout& argCurrentLayout) {
    KRTDimmableMultiLayoutUI::HandleLayoutChanged(argCurrentLayout);
    // The flight was aimed at a tab's position in the layout as it was, so the animation is
    // stopped and not carried over.
    ForEachLayout(&Elements::CancelBadgeEarnedAnimation);
    const auto tray = resultsScreenCrossPromoTray();
    if (tray && tray->IsResultScreenTrayReady() && tray->trayIsAttached()) {
        if (CurrentLayoutSupportsCrossPromoTray()) {
            tray->UpdateTrayOpenedPosition(false);
            MoveContentsAboveTray();
        }
        // Called for layouts without room as well, which is how an attached tray learns that it
        // must hide.
        tray->UpdateCrossPromoTrayVisibility(CurrentLayoutSupportsCrossPromoTray());
    }
}

void Hub::ViewWillBeDismissed() {
    // Set before anything is stopped, so that a journey or badge callback arriving from here on
    // returns at once and starts nothing new.
    isClosing = true;
    ForEachLayout(&Elements::HandleViewWillBeDismissed);
    if (const auto tray = resultsScreenCrossPromoTray()) {
        tray->DetachCrossPromoTray();
    }
}

void Hub::ViewWasDismissed() {
    // Taken off before the scene object is destroyed, so the limiter isn't left with a callback to
    // a hub that is gone.
    KRTAppManager::instance()->frameRateLimiter().RemoveFrameRateLimiterBlocker(
        Bind(this, &Hub::WeeklyEventsFrameRateBlocker));
    sceneObject().Destroy();
}
