/*
 * Runs a carousel of avatars in each layout of one view and keeps all the layouts on the same
 * avatar. The controller passes avatars, texts and callbacks to the layouts, and ViewWillBeShown
 * then initialises them and jumps to the starting index. After that, each update of an active
 * layout reads the cell at its centre. A new index goes to the controller, which hands it to every
 * layout. That last known index is what the arrows, the done button and the return after a
 * disabling work from, so SetData has to come before the view is shown.
 */
#include "metaui/carousel/WBNAvatarSelectorController.h"

#include "core/app/KRTAppManager.h"
#include "core/logging/KRTLogger.h"
#include "core/scene/RectTransformExtensions.h"
#include "core/timers/KRTTimerManager.h"
#include "metaui/audio/WBNAudioHooks.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/text/Text.h"
#include "ui/views/KRTBackgroundDimmer.h"
#include "ui/views/KRTUIManager.h"
#include "ui/widgets/KRTButton.h"

REGISTER_COMPONENT(WBNAvatarSelectorCell);
REGISTER_COMPONENT(WBNAvatarSelectorElements);
REGISTER_COMPONENT(WBNAvatarSelectorController);

namespace {

// A carousel that moves no faster than this does not by its speed alone block the frame rate
// limiter.
constexpr float BLOCKING_VELOCITY = 0.1f;

// The tolerance grows with the larger value: near 1000, a gap below about 0.001 counts as equal.
// The tiny second term is there for zero, because 0 < 0 would make two zeros differ.
bool IsApproximately(float argA, float argB) {
    return std::abs(argA - argB) <
           std::max(1e-6f * std::max(std::abs(argA), std::abs(argB)), 8 * std::numeric_limits<float>::denorm_min());
}

// The remainder in C++ keeps the sign of the value, so the count is added and the remainder taken
// again: -1 with 5 gives 4. The count must not be zero.
int Modulo(int argValue, int argCount) {
    return (argValue % argCount + argCount) % argCount;
}

template <typename Item>
void SetTextIfPresent(const Ref<Item>& argLabel, const std::string& argText) {
    if (argLabel) {
        argLabel->setText(argText);
    }
}

}  // namespace

void WBNAvatarDefinition::Fields(FieldVisitor& argField) {
    argField("avatar", avatar);
    argField("uniqueId", uniqueId);
}

void WBNAvatarSelectorCell::Fields(FieldVisitor& argField) {
    WBNCarouselScrollerCellView::Fields(argField);
    argField("avatarImage", avatarImage);
    argField("cellBgImage", cellBgImage);
    argField("canvasGroup", canvasGroup);
}

void WBNAvatarSelectorCell::SetImage(const std::shared_ptr<Sprite>& argSprite) {
    avatarImage->setSprite(argSprite);
}

void WBNAvatarSelectorCell::SetScale(float argScale) {
    cellBgImage->transform().setLocalScale({argScale, argScale, 1});
}

void WBNAvatarSelectorCell::SetAlpha(float argAlpha) {
    canvasGroup->setAlpha(Clamp01(argAlpha));
}

void WBNAvatarSelectorElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("cellPrefab", cellPrefab);
    argField("carousel", carousel);
    argField("titleText", titleText, Optional);
    argField("headerText", headerText, Optional);
    argField("editNameContainer", editNameContainer, Optional);
    argField("editNameText", editNameText);
    argField("doneButton", doneButton);
    argField("editNameButtonContainer", editNameButtonContainer);
    argField("editNameButton", editNameButton);
    argField("sideTouchAreaSizeRatio", sideTouchAreaSizeRatio);
    argField("cellScaleCurve", cellScaleCurve);
    argField("cellAlphaCurve", cellAlphaCurve);
    argField("carouselSlideTweenTime", carouselSlideTweenTime);
    argField("carouselSlideTweenType", carouselSlideTweenType);
}

void WBNAvatarSelectorElements::OnEnable() {
    // Before its first showing the carousel has no place to go back to: showing will put it there.
    if (!std::exchange(currentlyDisabled, false) || !carousel || !carouselCanvasGroup) {
        return;
    }
    // JumpToDataIndex does not move a carousel that has no visible size, so in that case the
    // return to the last index waits for a frame.
    if (carousel->visibleSize() > 0) {
        ResyncCarouselWithLastKnownDataIndex();
    } else {
        DelayResyncCarousel(1);
    }
}

// Connects the layout to its carousel and buttons. The handlers are added to those already there,
// so this belongs to a single showing; the view is destroyed when it is dismissed.
void WBNAvatarSelectorElements::Init(Callback<void(int)> argOnLastKnownIndexChanged) {
    doneButton->onClick += Bind(this, &WBNAvatarSelectorElements::OnDoneButtonPressed);
    editNameButton->onClick += Bind(this, &WBNAvatarSelectorElements::OnEditNameButtonPressed);
    onLastKnownIndexChanged = std::move(argOnLastKnownIndexChanged);
    savedCellViewSize = cellPrefab->rectTransform().sizeDelta().x;
    carouselTransform = carousel->rectTransform();
    // The delegate comes before ReloadData, because the cells are obtained from it.
    carousel->setCarouselDelegate(Ref<WBNICarouselScrollerDelegate>(this));
    carousel->content->setAnchoredPosition({0, 0});
    carousel->ReloadData(0);
    // OnEnable takes a missing group as a sign that the layout is not initialised yet, and
    // DelayResyncCarousel uses the group to hide the carousel.
    carouselCanvasGroup = carousel->GetComponent<CanvasGroup>();
    if (!carouselCanvasGroup) {
        carouselCanvasGroup = carousel->sceneObject().AddComponent<CanvasGroup>();
    }
    carousel->onDragEndedAction += Bind(this, [this] { carousel->Snap(); });
    carousel->onPointerClickAction += Bind(this, &WBNAvatarSelectorElements::OnCarouselClicked);
}

void WBNAvatarSelectorElements::DoUpdate() {
    if (!sceneObject().activeInHierarchy() || carousel->visibleSize() <= 0) {
        return;
    }
    // Counts down to a new decoration of the cells. When the carousel has moved, the count is set
    // to 2. The next two updates lower it to 1 and 0, and the third finds 0, stores the position
    // and decorates. Further movement does not restart a running count, so the cells are also
    // refreshed during a long scroll. Below zero nothing is pending.
    const int count = pendingScrollPosUpdateCount--;
    if (count == 0) {
        pendingScrollPosUpdateCount = -1;
        lastKnownScrollPosition = carousel->scrollPosition();
        carousel->DecorateActiveCells();
    }
    if (pendingScrollPosUpdateCount < 0 && !IsApproximately(carousel->scrollPosition(), lastKnownScrollPosition)) {
        pendingScrollPosUpdateCount = 2;
    }
    // While a tween runs, the centre passes over the cells on the way. Reading it then would
    // replace the target index, which JumpToDataIndex has stored already.
    if (!carousel->isTweening()) {
        SetLastKnownDataIndex(GetCurrDataIndexFromCarousel(), true);
    }
}

int WBNAvatarSelectorElements::CenteredDataIndex() const {
    const int count = carousel->cellCount();
    if (count == 0) {
        // Stands for no cell. The callers that need an avatar or a position check for a negative
        // index.
        return -1;
    }
    // The centre lies half a width beyond the scroll position: at 300 with a width of 400, the
    // cell at 500 is looked up. An index outside the data is folded back, so 7 of 5 cells becomes
    // 2.
    return Modulo(carousel->GetCellIndexAtPosition(carousel->scrollPosition() + carouselTransform->rect().width * 0.5f),
                  count);
}

int WBNAvatarSelectorElements::GetCurrDataIndexFromCarousel() const {
    return CenteredDataIndex();
}

void WBNAvatarSelectorElements::SetLastKnownDataIndex(int argNewIndex, bool argPlayUpdateSound) {
    const int count = GetNumberOfCells(*carousel);
    // With five cells, 5 becomes 0, while -1 stays -1 and still stands for no cell.
    const int index = count > 0 ? argNewIndex % count : argNewIndex;
    if (index == lastKnownDataIndex) {
        return;
    }
    // Stored before the callback, because the controller answers it by calling this method on
    // every layout, this one included. The comparison above then ends the round; with the old
    // index still in place it would go on without end.
    lastKnownDataIndex = index;
    if (const auto changed = onLastKnownIndexChanged) {
        changed(index);
    }
    if (argPlayUpdateSound) {
        WBNAudioHooks::Play(&WBNAudioHooks::carouselScrollTick);
    }
}

void WBNAvatarSelectorElements::JumpToDataIndex(int argDataIndexToJumpTo, float argTweenTime, ListTween argTweenType,
                                                bool argPlayUpdateSound) {
    // Stored even if the carousel cannot move now. A hidden layout thus keeps the target, and
    // OnEnable takes it there later.
    SetLastKnownDataIndex(argDataIndexToJumpTo, false);
    if (!carousel->sceneObject().activeInHierarchy() || carousel->visibleSize() <= 0) {
        return;
    }
    // Speed left over from a drag would otherwise carry the list on during the jump.
    carousel->velocity = Vector2(0);
    carousel->JumpToDataIndex(argDataIndexToJumpTo,
                              {carousel->snapOffset,
                               carousel->snapOffset,
                               carousel->snapUseCellSpacing,
                               argTweenType,
                               argTweenTime,
                               {},
                               argPlayUpdateSound ? GetScrollTickSoundUpdateCallback() : nullptr});
}

Callback<void(float)> WBNAvatarSelectorElements::GetScrollTickSoundUpdateCallback() {
    // The callback has to remember the centred cell from one step of the tween to the next. The
    // index is shared, so copies of the callback do not each count for themselves, and a tick
    // sounds only when the cell changes.
    auto centred = std::make_shared<int>(CenteredDataIndex());
    return Bind(this, [this, centred](float) {
        if (const int now = CenteredDataIndex(); now != *centred) {
            *centred = now;
            WBNAudioHooks::Play(&WBNAudioHooks::carouselScrollTick);
        }
    });
}

bool WBNAvatarSelectorElements::ShouldBlockFrameRateLimiter() const {
    // Only the speed along the scrolling axis counts, in either direction.
    const float speed = carousel->horizontal ? carousel->velocity.x : carousel->velocity.y;
    return std::abs(speed) > BLOCKING_VELOCITY || carousel->isTweening() || carousel->isScrolling();
}

void WBNAvatarSelectorElements::OnCarouselClicked(const PointerEvent& argEvent) {
    // The release after a drag must not also count as a tap on a side; the handler for the end of
    // a drag snaps the carousel.
    if (argEvent.dragging) {
        return;
    }
    const Rect area =
        RectTransformExtensions::GetScreenSpaceRect(*carouselTransform, *KRTUIManager::instance()->GetUiCamera());
    // The place of the tap across the carousel, from 0 at the left to 1 at the right. With an area
    // from 100 to 500 and a ratio of 0.25, a tap at 180 gives 0.2 and moves left, 450 gives 0.875
    // and moves right, and 300 gives 0.5 and does nothing. An area without width would mean a
    // division by zero.
    const float at = area.width == 0 ? 0 : Clamp01((argEvent.position.x - area.xMin()) / area.width);
    if (at < sideTouchAreaSizeRatio) {
        OnMoveArrowTapped(MoveDirection::Left);
    } else if (at > 1 - sideTouchAreaSizeRatio) {
        OnMoveArrowTapped(MoveDirection::Right);
    }
}

void WBNAvatarSelectorElements::OnMoveArrowTapped(MoveDirection argDirection) {
    SlideCarouselToNextIndex(argDirection);
    WBNAudioHooks::Play(&WBNAudioHooks::carouselArrowTap);
}

void WBNAvatarSelectorElements::SlideCarouselToNextIndex(MoveDirection argDirection) {
    const int count = GetNumberOfCells(*carousel);
    // The number behind the direction is the step, so the values of the enum matter here. Adding
    // the count keeps a step back from going below zero: with five cells, a step of -1 from 0
    // gives 4, and +1 from 4 gives 0.
    const int sum = static_cast<int>(argDirection) + lastKnownDataIndex + count;
    // No ticks on the way, since the arrow has a sound of its own.
    JumpToDataIndex(count > 0 ? sum % count : sum, carouselSlideTweenTime, carouselSlideTweenType, false);
}

void WBNAvatarSelectorElements::ResyncCarouselWithLastKnownDataIndex() {
    // A running tween is left to finish, and a negative index gives no place to go to.
    if (carousel->isTweening() || lastKnownDataIndex < 0) {
        return;
    }
    JumpToDataIndex(lastKnownDataIndex, 0, ListTween::Immediate, false);
    carousel->RefreshActiveCells();
}

void WBNAvatarSelectorElements::DelayResyncCarousel(int argNumFrames) {
    // Hides the carousel while it still stands in the wrong place.
    carouselCanvasGroup->setAlpha(0);
    KRTTimerManager::instance()->StartFrameTimer(argNumFrames, Bind(this, [this] {
                                                     if (sceneObject().activeInHierarchy()) {
                                                         ResyncCarouselWithLastKnownDataIndex();
                                                     }
                                                     // Outside the condition, so that a layout disabled
                                                     // during the wait is not left transparent for its
                                                     // next showing.
                                                     carouselCanvasGroup->setAlpha(1);
                                                 }));
}

void WBNAvatarSelectorElements::SnapImmediately() {
    // Snap takes its tween from the carousel, so the setting is swapped for this one call. Without
    // putting it back, later drags would snap without their movement.
    const ListTween usual = std::exchange(carousel->snapTween, ListTween::Immediate);
    carousel->Snap();
    carousel->snapTween = usual;
}

void WBNAvatarSelectorElements::OnDoneButtonPressed() {
    SnapImmediately();
    // With no avatars, or no cell at the centre, the press snaps the carousel and reports nothing.
    if (!avatars || lastKnownDataIndex < 0 || lastKnownDataIndex >= std::ssize(*avatars)) {
        return;
    }
    // Called through a local copy, which stays valid if the handler replaces the member.
    if (const auto done = onDoneButtonPressed) {
        done((*avatars)[lastKnownDataIndex].GetUniqueID());
    }
}

void WBNAvatarSelectorElements::OnEditNameButtonPressed() {
    if (const auto edit = onEditNameButtonPressed) {
        edit();
    }
}

void WBNAvatarSelectorElements::DecorateCellView(RecyclingList&, ListCell& argCellView, float argDistance, int, int) {
    auto* const cell = dynamic_cast<WBNAvatarSelectorCell*>(&argCellView);
    if (!cell) {
        KRTLogger::LogError("Invalid cell sent to DecorateCellView");
        return;
    }
    // Both curves are read at the same distance, so a cell's opacity and size change together.
    cell->SetAlpha(cellAlphaCurve.Evaluate(argDistance));
    cell->SetScale(cellScaleCurve.Evaluate(argDistance));
}

Ref<ListCell> WBNAvatarSelectorElements::GetCellView(RecyclingList& argList, int argDataIndex) {
    const Ref<ListCell> view = argList.GetCellView(cellPrefab.prototype());
    const auto cell = view.As<WBNAvatarSelectorCell>();
    if (!cell) {
        KRTLogger::LogError("Invalid cell sent to GetCellView");
        return nullptr;
    }
    // The cell is returned for an index outside the avatars too, with its image left as it was.
    if (avatars && argDataIndex >= 0 && argDataIndex < std::ssize(*avatars)) {
        cell->SetImage((*avatars)[argDataIndex].GetAvatarSprite());
    }
    return cell;
}

void WBNAvatarSelectorElements::SetTitleText(const std::string& argText) {
    SetTextIfPresent(titleText, argText);
}

void WBNAvatarSelectorElements::SetHeaderText(const std::string& argText) {
    SetTextIfPresent(headerText, argText);
}

void WBNAvatarSelectorElements::SetEditNameText(const std::string& argNickname) {
    editNameText->setText(argNickname);
}

void WBNAvatarSelectorElements::SetEditNameVisible(bool argIsVisible) {
    if (editNameContainer) {
        editNameContainer->SetActive(argIsVisible);
    }
}

void WBNAvatarSelectorElements::DisablePlayerNameEditBox() {
    editNameButtonContainer->sceneObject().SetActive(false);
}

void WBNAvatarSelectorController::Fields(FieldVisitor& argField) {
    KRTDimmableMultiLayoutUI::Fields(argField);
    argField("dimmer", _dimmer, Optional);
}

void WBNAvatarSelectorController::DoUpdate(KRTTimeVals argTimeVals) {
    KRTDimmableMultiLayoutUI::DoUpdate(argTimeVals);
    // Every layout is called, but one that is inactive returns at once and leaves the index alone.
    ForEachLayout(&WBNAvatarSelectorElements::DoUpdate);
}

void WBNAvatarSelectorController::LoadWithAvatarDefinitions(WBNAvatarDefinitions argAvatars) {
    // The layouts share one constant list, which lives as long as any of them holds it.
    const auto shared = std::make_shared<const WBNAvatarDefinitions>(std::move(argAvatars));
    ForEachLayout([&](WBNAvatarSelectorElements& argLayout) { argLayout.avatars = shared; });
}

void WBNAvatarSelectorController::SetData(int argStartingDataIndex) {
    // Only stored here. ViewWillBeShown reads it, so a later call does not move the carousel.
    startingDataIndex = argStartingDataIndex;
    hasDataBeenSet = true;
}

void WBNAvatarSelectorController::SetTitleText(const std::string& argText) {
    ForEachLayout(&WBNAvatarSelectorElements::SetTitleText, argText);
}

void WBNAvatarSelectorController::SetHeaderText(const std::string& argText) {
    ForEachLayout(&WBNAvatarSelectorElements::SetHeaderText, argText);
}

void WBNAvatarSelectorController::SetOnDoneButtonPressed(const Callback<void(int)>& argOnDone) {
    ForEachLayout([&](WBNAvatarSelectorElements& argLayout) { argLayout.onDoneButtonPressed = argOnDone; });
}

void WBNAvatarSelectorController::SetOnEditNameButtonPressed(const Action& argOnEditName) {
    ForEachLayout([&](WBNAvatarSelectorElements& argLayout) { argLayout.onEditNameButtonPressed = argOnEditName; });
}

void WBNAvatarSelectorController::SetEditNameText(const std::string& argNickname) {
    ForEachLayout(&WBNAvatarSelectorElements::SetEditNameText, argNickname);
}

void WBNAvatarSelectorController::SetEditNameVisible(bool argIsVisible) {
    ForEachLayout(&WBNAvatarSelectorElements::SetEditNameVisible, argIsVisible);
}

void WBNAvatarSelectorController::DisablePlayerNameEditBox() {
    ForEachLayout(&WBNAvatarSelectorElements::DisablePlayerNameEditBox);
}

void WBNAvatarSelectorController::OnBackButtonPressed() {
    if (const Action back = onBackButtonPressed) {
        back();
    }
}

bool WBNAvatarSelectorController::ShouldBlockFrameRateLimiter() const {
    const auto shown = currentlyDisplayedElement();
    return shown && shown->ShouldBlockFrameRateLimiter();
}

void WBNAvatarSelectorController::ViewWillBeShown() {
    // The error is only logged, and the showing goes on with whatever starting index the
    // controller holds.
    if (!hasDataBeenSet) {
        KRTLogger::LogError("Avatar Selector Controller (v2) was shown before SetData() was called");
    }
    ForEachLayout([this](WBNAvatarSelectorElements& argLayout) {
        argLayout.Init(Bind(this, &WBNAvatarSelectorController::OnLastKnownDataIndexChanged));
    });
    // A separate pass, because the first jump can already reach every layout through the index
    // callback, and by then all of them have been initialised.
    ForEachLayout([this](WBNAvatarSelectorElements& argLayout) {
        argLayout.JumpToDataIndex(startingDataIndex, 0, ListTween::Immediate, false);
    });
}

void WBNAvatarSelectorController::OnLastKnownDataIndexChanged(int argIndex) {
    // Silent, because the layout where the change began plays the tick itself. Otherwise each
    // layout would add one.
    ForEachLayout(&WBNAvatarSelectorElements::SetLastKnownDataIndex, argIndex, false);
}

void WBNAvatarSelectorController::ViewWasShown() {
    KRTAppManager::instance()->frameRateLimiter().AddFrameRateLimiterBlocker(
        Bind(this, &WBNAvatarSelectorController::ShouldBlockFrameRateLimiter));
}

void WBNAvatarSelectorController::ViewWasDismissed() {
    // Names the same object and method as the blocker added in ViewWasShown, and comes before the
    // object is destroyed.
    KRTAppManager::instance()->frameRateLimiter().RemoveFrameRateLimiterBlocker(
        Bind(this, &WBNAvatarSelectorController::ShouldBlockFrameRateLimiter));
    sceneObject().Destroy();
}

bool WBNAvatarSelectorController::HandleBackButtonPressed() {
    OnBackButtonPressed();
    // The press counts as handled even if no back callback is set.
    return true;
}
