#pragma once

#include <memory>
#include <vector>

#include "metaui/carousel/WBNCarouselScroller.h"
#include "platform/scene/AnimationCurve.h"
#include "platform/scene/Template.h"
#include "ui/views/KRTMultiLayoutUI.h"

namespace platform {
class CanvasGroup;
class Graphic;
class Image;
class Sprite;
class Text;
}  // namespace platform
class KRTBackgroundDimmer;
class KRTButton;
class KRTTMPButton;

/// One avatar that the player may choose.
struct WBNAvatarDefinition {
    void Fields(FieldVisitor& argField);
    const std::shared_ptr<Sprite>& GetAvatarSprite() const { return avatar; }
    int GetUniqueID() const { return uniqueId; }

    std::shared_ptr<Sprite> avatar;
    int uniqueId = 0;
};

using WBNAvatarDefinitions = std::vector<WBNAvatarDefinition>;

/// A cell of the avatar carousel, which shrinks and fades away from the middle.
class WBNAvatarSelectorCell : public WBNCarouselScrollerCellView {
public:
    void Fields(FieldVisitor& argField) override;
    void SetImage(const std::shared_ptr<Sprite>& argSprite);
    void SetScale(float argScale);
    void SetAlpha(float argAlpha);

private:
    Ref<Image> avatarImage;
    Ref<Graphic> cellBgImage;
    Ref<CanvasGroup> canvasGroup;
};

/// The avatar selector's widgets for one layout, and its carousel's data: the avatar in the middle is the choice.
class WBNAvatarSelectorElements : public KRTMultiLayoutElementBase,
                                  public WBNICarouselScrollerDelegate,
                                  public ListDataSource {
public:
    enum class MoveDirection { Left = -1, Right = 1 };

    void Fields(FieldVisitor& argField) override;
    void OnEnable() override;
    void OnDisable() override { currentlyDisabled = true; }

    void Init(Callback<void(int)> argOnLastKnownIndexChanged);
    void DoUpdate();
    void JumpToDataIndex(int argDataIndexToJumpTo, float argTweenTime, ListTween argTweenType, bool argPlayUpdateSound);
    void SetLastKnownDataIndex(int argNewIndex, bool argPlayUpdateSound);
    /// The avatar in the middle; -1 without avatars.
    int GetCurrDataIndexFromCarousel() const;
    void OnCarouselClicked(const PointerEvent& argEvent);
    void OnMoveArrowTapped(MoveDirection argDirection);
    /// The choice changes at once, before the slide is seen.
    void SlideCarouselToNextIndex(MoveDirection argDirection);
    void ResyncCarouselWithLastKnownDataIndex();
    /// Hides the carousel until the resync, so that it never shows a stale place.
    void DelayResyncCarousel(int argNumFrames);
    void SnapImmediately();
    void OnDoneButtonPressed();
    void OnEditNameButtonPressed();
    /// Ticks whenever another avatar comes to the middle during a jump.
    Callback<void(float)> GetScrollTickSoundUpdateCallback();
    bool ShouldBlockFrameRateLimiter() const;

    void DecorateCellView(RecyclingList& argScroller, ListCell& argCellView, float argDistance, int argDataIndex,
                          int argCellIndex) override;
    int GetNumberOfCells(RecyclingList&) override { return avatars ? static_cast<int>(avatars->size()) : 0; }
    float GetCellViewSize(RecyclingList&, int) override { return savedCellViewSize; }
    Ref<ListCell> GetCellView(RecyclingList& argList, int argDataIndex) override;

    void SetTitleText(const std::string& argText);
    void SetHeaderText(const std::string& argText);
    void SetEditNameText(const std::string& argNickname);
    void SetEditNameVisible(bool argIsVisible);
    void DisablePlayerNameEditBox();

    int lastKnownDataIndex = -1;
    Callback<void(int)> onDoneButtonPressed;
    Action onEditNameButtonPressed;
    /// Shared by the controller's layouts.
    std::shared_ptr<const WBNAvatarDefinitions> avatars;
    const Ref<WBNCarouselScroller>& GetCarousel() const { return carousel; }

private:
    int CenteredDataIndex() const;

    Template<WBNAvatarSelectorCell> cellPrefab;
    Ref<WBNCarouselScroller> carousel;
    Ref<RectTransform> carouselTransform;
    Ref<Text> titleText;
    Ref<Text> headerText;
    Ref<SceneObject> editNameContainer;
    Ref<Text> editNameText;
    Ref<KRTTMPButton> doneButton;
    Ref<RectTransform> editNameButtonContainer;
    Ref<KRTButton> editNameButton;
    float sideTouchAreaSizeRatio = 0.3f;
    AnimationCurve cellScaleCurve = AnimationCurve::Linear(0, 1, 1, 0);
    AnimationCurve cellAlphaCurve = AnimationCurve::Linear(0, 1, 1, 0);
    float carouselSlideTweenTime = 0.25f;
    ListTween carouselSlideTweenType = ListTween::EaseOutQuad;
    float lastKnownScrollPosition = std::numeric_limits<float>::lowest();
    int pendingScrollPosUpdateCount = -1;
    float savedCellViewSize = 0;
    bool currentlyDisabled = false;
    Ref<CanvasGroup> carouselCanvasGroup;
    Callback<void(int)> onLastKnownIndexChanged;
};

/// A popup that lets the player pick an avatar on a carousel and hands the choice, and name editing, to the game. A
/// game makes it from its template for each use; it destroys itself once dismissed.
class WBNAvatarSelectorController : public KRTDimmableMultiLayoutUI<WBNAvatarSelectorElements> {
public:
    void Fields(FieldVisitor& argField) override;
    void DoUpdate(KRTTimeVals argTimeVals) override;

    void LoadWithAvatarDefinitions(WBNAvatarDefinitions argAvatars);
    /// The avatar that the carousel shows first.
    void SetData(int argStartingDataIndex);
    void SetTitleText(const std::string& argText);
    void SetHeaderText(const std::string& argText);
    /// Receives the chosen avatar's unique id.
    void SetOnDoneButtonPressed(const Callback<void(int)>& argOnDone);
    void SetOnEditNameButtonPressed(const Action& argOnEditName);
    void SetOnBackButtonPressed(Action argOnBack) { onBackButtonPressed = std::move(argOnBack); }
    void SetEditNameText(const std::string& argNickname);
    void SetEditNameVisible(bool argIsVisible);
    void DisablePlayerNameEditBox();
    void OnBackButtonPressed();
    bool ShouldBlockFrameRateLimiter() const;

    void ViewWillBeShown() override;
    void ViewWasShown() override;
    void ViewWasDismissed() override;
    bool HandleBackButtonPressed() override;

    const Ref<KRTBackgroundDimmer>& dimmer() const { return _dimmer; }

private:
    void OnLastKnownDataIndexChanged(int argIndex);

    Ref<KRTBackgroundDimmer> _dimmer;
    Action onBackButtonPressed;
    int startingDataIndex = 0;
    bool hasDataBeenSet = false;
};
