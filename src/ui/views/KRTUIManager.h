#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/app/KRTShellServices.h"
#include "core/events/KRTEvent.h"
#include "core/singletons/KRTSingletonManagerBehaviour.h"
#include "platform/render/Camera.h"
#include "platform/scene/Template.h"
#include "ui/tween/KRTTweenerBase.h"
#include "ui/views/KRTCanvasScaler.h"
#include "ui/views/KRTIUIView.h"
#include "ui/views/KRTLayout.h"
#include "ui/views/KRTMessageBoxConfig.h"
#include "ui/views/KRTPresentationParams.h"

namespace platform {
class EventSystem;
}
class KRTBackgroundDimmerShared;
class KRTStringBackedAsset;

/// Keeps the stack of views, in drawing order, and adapts the canvas to the screen. Views are shown and dismissed only
/// through it; it switches them on and off but never destroys them. An override calls its base first.
class KRTUIManager : public KRTSingletonManagerBehaviour<KRTUIManager>, public KRTIUIService {
public:
    using View = Ref<KRTIPresentableUIView>;

    static constexpr float FOUR_THREE_ASPECT_RATIO = 1.3333334f;
    static constexpr float SIXTEEN_NINE_ASPECT_RATIO = 1.7777778f;
    /// A view that is off the canvas has its centre its size divided by this beyond the edge.
    static constexpr float GAP_FROM_ANCHOR_FACTOR = 1.5f;
    static constexpr int STANDARD_DPI = 160;

    void Fields(FieldVisitor& argField) override;
    void OnDestroy() override;
    void DoFirstUpdate() override;
    void DoUpdate(KRTTimeVals argTimeVals) override;

    // The stack.

    /// Does nothing for a view that is on the stack, even one that is leaving it. Without a tweener, the view's own
    /// transition is used if `argAddTweenIfMissing`.
    virtual void ShowView(View argViewToPush, KRTTweenerPtr argTweener = nullptr, Action argOnViewTweenComplete = {},
                          bool argAddTweenIfMissing = true, bool argPlayDefaultSound = true);
    /// False for a view that is not on the stack or is already leaving; without `argIgnoreViewState`, also for one
    /// that is not on top.
    bool DismissView(View argViewToDismiss, KRTTweenerPtr argTweener = nullptr, Action argOnViewTweenComplete = {},
                     bool argAddTweenIfMissing = true, bool argIgnoreViewState = true, bool argPlayDefaultSound = true);
    /// Also finishes a dismissal that is under way.
    void DismissViewImmediately(View argViewToDismiss, bool argPlayDefaultSound = true);
    virtual void DismissAllViewsImmediately();
    /// Switches the views on from the top down to the first that covers the screen, and the rest off. True if none
    /// covers.
    bool CheckForUIVisibility() { return CheckForUIVisibility(static_cast<int>(displayedViews.size()) - 1); }
    virtual bool CheckForUIVisibility(int argStartingIndex);
    bool OnAndroidBackButtonPressed() override;

    void SetBackgroundDimmerColor(Color argCustomEndColor);
    void ResetBackgroundDimmerColor();

    /// Makes a controller under the root canvas and initialises it; the caller then shows it.
    template <typename T>
    Ref<T> InstantiateMultiLayoutUI(const Template<T>& argTemplate) {
        Ref<T> controller = argTemplate.Instantiate(uiRootCanvas.item1->transform());
        InitMultiLayoutUI(*controller);
        return controller;
    }
    /// Empty for a path that is not set, and, after an error, for one that names no template.
    template <typename T>
    Ref<T> InstantiateMultiLayoutUI(const KRTStringBackedAsset& argAssetDefinitions) {
        const Template<T> found(FindTemplateName(argAssetDefinitions));
        return found ? InstantiateMultiLayoutUI(found) : nullptr;
    }

    virtual void ShowMessageBox(const KRTMessageBoxConfig& argConfig) = 0;
    virtual void ShowInternetConnectionRequired(Action argOnDismissCallback = {}) = 0;
    virtual void ShowAdNotAvailableMessage(Action argOnConfirm = {}) = 0;
    virtual void ShowNoSkippingAdMessage(Action argOnConfirm = {}) = 0;
    /// A box that says what the game could not do, with one button to read it away.
    virtual void ShowWarning(const std::string& argTitle, const std::string& argBody);
    /// Say that this computer could not open a page, or write a mail to the address (empty when the player was to
    /// give one), that the player asked for.
    void ShowLinkNotOpened();
    void ShowMailNotOpened(const std::string& argAddress);
    /// Says so, where there is a UI manager, when a page that the player asked for did not open. Passes on whether it
    /// did.
    static bool TellIfNotOpened(bool argOpened);
    /// Opens a page for the player, and says so when this computer could not. Whether it opened.
    static bool OpenLink(const std::string& argUrl);

    // What is showing.

    /// Whether it is on the stack and not leaving.
    bool IsViewDisplayed(const View& argView) const;
    /// Whether the stack holds anything, leaving or not.
    bool IsViewDisplayed() override { return !displayedViews.empty(); }
    /// Whether any view is not leaving.
    bool WillAnyViewBeShowing() const { return GetTopDisplayedView() != nullptr; }
    bool IsViewAnimating() override { return viewTweenerIn || !currentViewOutTweeners.empty(); }
    /// The highest view that is not leaving.
    View GetTopDisplayedView() const;
    /// The highest view, leaving or not.
    View GetTopmostUI() const { return displayedViews.empty() ? nullptr : displayedViews.back(); }
    /// Whether a view of exactly that class is on the stack, leaving or not.
    bool IsViewTypeDisplayed(const std::type_info& argViewType) const;
    /// -1 for a view that is not on the stack.
    int GetDisplayedViewIndex(const View& argViewToFind) const;

    /// The lowest view that is a `T` and is not leaving.
    template <typename T>
    Ref<T> GetShowingUI() const {
        for (const View& view : displayedViews) {
            if (Ref<T> match = view.As<T>(); match && IsViewDisplayed(view)) {
                return match;
            }
        }
        return nullptr;
    }
    template <typename T>
    bool IsShowingUI() const {
        return GetShowingUI<T>() != nullptr;
    }

    // Transitions, also for popups that move their own parts. They are not started. One of a clip is null without a
    // clip.

    KRTTweenerPtr CreateTweener(const View& argTarget, const KRTPresentationParameter& argParam,
                                bool argUseCurrentValues = false, Action argCB = {});
    KRTTweenerPtr CreateTweener(const Ref<Transform>& argTarget, const KRTPresentationParameter& argParam,
                                bool argUseCurrentValues = false, Action argCB = {});
    KRTTweenerPtr CreateUIMovementTweener(const Ref<Transform>& argTarget, KRTAnchor argFromDirection,
                                          KRTAnchor argToDirection, bool argUseCurrentPos = false,
                                          float argDuration = KRTPresentationParameter::DEFAULT_DURATION,
                                          Action argCB = {}, TweenEasing argEasing = TweenEasing::Linear,
                                          AnimationCurve argCurve = {});
    /// Gives the target an `Animation` if it has none.
    KRTTweenerPtr CreateEngineAnimationTweener(const Ref<Transform>& argTarget,
                                               std::shared_ptr<AnimationClip> argClipToPlay, Action argCB = {},
                                               TweenEasing argEasing = TweenEasing::Linear,
                                               AnimationCurve argCurve = {});
    KRTTweenerPtr CreateEngineAnimationTweener(const Ref<Animation>& argTarget,
                                               std::shared_ptr<AnimationClip> argClipToPlay, Action argCB = {},
                                               TweenEasing argEasing = TweenEasing::Linear,
                                               AnimationCurve argCurve = {});

    // The canvas. Lengths are in its units.

    Ref<Camera> GetUiCamera() const { return uiCamera; }
    Ref<RectTransform> GetUiRoot() const { return uiRoot; }
    const KRTCanvasPair& GetUIRootCanvas() const { return uiRootCanvas; }
    /// The long side of the reference resolution.
    float TargetWidth() const { return _targetWidth; }
    /// The canvas's short side, on every screen.
    float TargetHeight() const { return _targetHeight; }
    Vector2 GetCanvasSize() const;
    virtual Vector2 GetCanvasSizeForOrientation(bool argIsPortrait) const;
    /// Screen pixels to a unit.
    Vector2 GetCanvasScaleFactor() const;
    /// From the canvas's centre; the offset leads outwards from an edge.
    Vector2 GetCanvasPosition(KRTAnchor argAnchor, Vector2 argOffset = {}) const;
    /// Around the view and its children, in the space of `argRelativeTo` or else of the UI root.
    Rect CalculateViewBounds(const Ref<Transform>& argView, const Ref<Transform>& argRelativeTo = nullptr) const;
    Vector2 CalculateViewSize(const Ref<Transform>& argView, const Ref<Transform>& argRelativeTo = nullptr) const {
        return CalculateViewBounds(argView, argRelativeTo).size();
    }
    /// From the canvas's centre.
    Vector2 WorldToUISpace(Vector3 argWorldPoint, const Ref<Camera>& argCamera) const;
    /// Converts a size or an offset; the origin does not move.
    Vector2 UIToScreenSpace(Vector2 argUISpace) const { return argUISpace * GetCanvasScaleFactor(); }
    bool IsPointInRectTransform(Vector2 argScreenPointInPixels, const Ref<RectTransform>& argRectTransform) const;

    // The screen.

    static const KRTLayout& currentLayout() { return screen->layout; }
    /// What the game keeps for itself at the top of the safe area, such as a banner's room; windows stay below it.
    virtual float heightKeptAtTop() const { return 0; }
    /// The layout of the screen as it is now, which those who hear of a resize before this manager may read.
    static KRTLayout ScreenLayout();
    /// This device in every orientation and shape.
    const KRTLayout& supportedLayouts() const { return _supportedLayouts; }
    /// "phonePortrait", "padLandscape" and so on.
    virtual std::string GetCurrentDeviceAndOrientationString() const;

    static float safeAreaLeftOffset() { return screen->unsafeLowerLeft.x; }
    static float safeAreaBottomOffset() { return screen->unsafeLowerLeft.y; }
    static float safeAreaRightOffset() { return screen->unsafeUpperRight.x; }
    static float safeAreaTopOffset() { return screen->unsafeUpperRight.y; }
    Rect GetSafeAreaInUISpace() const;
    /// For a rectangle whose anchors span the whole canvas.
    void UpdateFullscreenRectTransformToSafeAreaSize(const Ref<RectTransform>& argRectTransform) const;

    virtual void HandleScreenResize(int argScreenWidth, int argScreenHeight);
    virtual void HandleHandednessChanged(KRTHandedness argUpdatedHandedness);
    virtual void UpdateUICanvasScaler();

    /// Raised on a screen change, and once more on the next frame.
    KRTEvent<const KRTLayout&> onLayoutChanged;
    /// The first view was pushed.
    KRTEvent<> onViewBlocked;
    /// A dismissal left no view showing.
    KRTEvent<> onViewUnblocked;

protected:
    /// Finishes every running transition.
    virtual void HandleUIChange();
    virtual void UpdateDisplayedUILayout(const std::vector<View>& argUIItems, const KRTLayout& argCurrLayout);

    // The steps of a push, in order. The second runs only with a transition.
    virtual void HandlePushedView(const View& argView);
    virtual void HandleViewPushAnimationStarted(bool /*argPlayDefaultSound*/) {}
    virtual void HandleShownView(const View& argView);
    // The steps of a dismissal, likewise.
    virtual void HandleViewThatWillBeDismissed(const View& argView);
    virtual void HandleViewPopAnimationStarted(bool /*argPlayDefaultSound*/) {}
    virtual void HandlePoppedView(const View& argView);

    /// Adds it to `persistentViews` unless it is there.
    void AddPersistentView(const Ref<KRTIPersistentUI>& argView);

    std::vector<Ref<KRTIPersistentUI>> persistentViews;
    /// Bottom first. A view stays here until its dismissal completes.
    std::vector<View> displayedViews;
    std::vector<View> dismissingViews;

    Ref<Camera> uiCamera;
    Ref<RectTransform> uiRoot;
    KRTCanvasPair uiRootCanvas;
    std::vector<KRTCanvasPair> secondaryCanvases;
    Ref<EventSystem> eventSystem;
    Ref<KRTBackgroundDimmerShared> sharedBackgroundDimmer;
    Ref<KRTBackgroundDimmerShared> sharedSafeAreaDimmer;

private:
    struct ScreenState {
        KRTLayout layout = KRTLayout::UNSET;
        Vector2 unsafeLowerLeft{0};
        Vector2 unsafeUpperRight{0};
    };

    static std::string FindTemplateName(const KRTStringBackedAsset& argAssetDefinitions);
    void InitMultiLayoutUI(Component& argController);

    bool IsDismissing(const View& argView) const;
    void CompleteDismissal(const View& argView);
    bool RemoveUITweenerForView(const View& argView, bool argTweenToEnd);
    void FinishViewTweenerIn();
    void FinishCurrOutTweener();
    void DropFinishedOutTweeners();

    void DimBackgroundForView(const View& argView);
    void ClearDimmerForView(const View& argView);
    Ref<KRTBackgroundDimmerShared> GetDimmerForView(const Ref<KRTIDimmableView>& argView);
    bool CreateSharedSafeAreaDimmerIfNeeded();

    void CheckCurrentLayout();
    void UpdateSafeAreaEdgeOffsets();

    static Static<ScreenState> screen;

    float _targetWidth = 2732;
    float _targetHeight = 2048;
    /// In pixels, at 240 dpi.
    int defaultDragThreshold = 15;
    KRTLayout _supportedLayouts = KRTLayout::UNSET;
    KRTTweenerPtr viewTweenerIn;
    std::vector<KRTTweenerPtr> currentViewOutTweeners;
    bool needsToTriggerSizeChange = false;
};
