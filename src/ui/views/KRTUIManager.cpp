// The stack of views and their dimmers.

#include "ui/views/KRTUIManager.h"

#include "core/logging/KRTLogger.h"
#include "core/screen/KRTAppScreenManager.h"
#include "platform/assets/Resources.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/EventSystem.h"
#include "platform/device/Device.h"
#include "ui/assets/KRTStringBackedAsset.h"
#include "ui/text/LocString.h"
#include "ui/views/KRTBackgroundDimmer.h"
#include "ui/views/KRTMultiLayoutUI.h"

namespace {

// The stack holds views by interface, so the scene object is reached through a cast; a view that
// is no component is left alone.
void SetViewActive(const Ref<KRTIUIView>& argView, bool argActive) {
    if (const auto component = argView.As<Component>()) {
        component->sceneObject().SetActive(argActive);
    }
}

// Works through the view's own `CanvasGroup`; without one the call changes nothing.
void SetViewInteractable(const Ref<KRTIUIView>& argView, bool argInteractable) {
    const auto component = argView.As<Component>();
    if (const auto group = component ? component->GetComponent<CanvasGroup>() : nullptr) {
        group->setInteractable(argInteractable);
    }
}

}  // namespace

// `sharedSafeAreaDimmer` is not listed, since it is cloned from `sharedBackgroundDimmer` the first
// time a view needs it.
void KRTUIManager::Fields(FieldVisitor& argField) {
    KRTSingletonManagerBehaviour::Fields(argField);
    argField("targetWidth", _targetWidth);
    argField("targetHeight", _targetHeight);
    argField("uiCamera", uiCamera);
    argField("uiRoot", uiRoot);
    argField("uiRootCanvas", uiRootCanvas, Required);
    argField("secondaryCanvases", secondaryCanvases);
    argField("eventSystem", eventSystem);
    argField("defaultDragThreshold", defaultDragThreshold);
    argField("sharedBackgroundDimmer", sharedBackgroundDimmer);
}

void KRTUIManager::OnDestroy() {
    if (const auto screenManager = KRTAppScreenManager::instance()) {
        screenManager->onScreenSizeChanged -= Bind(this, &KRTUIManager::HandleScreenResize);
    }
    // A transition's completion holds the manager, which holds the transition.
    viewTweenerIn = nullptr;
    currentViewOutTweeners.clear();
}

void KRTUIManager::ShowWarning(const std::string& argTitle, const std::string& argBody) {
    ShowMessageBox({.headerText = argTitle,
                    .bodyText = argBody,
                    .iconResourceName = "img_messagebox_warning",
                    .button1Text = LocStringExtentions::Get(LocKey::WBN_OK),
                    .button1Color = KRTMessageBoxConfig::BLUE});
}

void KRTUIManager::ShowLinkNotOpened() {
    ShowWarning(LocStringExtentions::Get(LocKey::LINK_NOT_OPENED_TITLE),
                LocStringExtentions::Get(LocKey::LINK_NOT_OPENED_BODY));
}

void KRTUIManager::ShowMailNotOpened(const std::string& argAddress) {
    ShowWarning(LocStringExtentions::Get(LocKey::MAIL_NOT_OPENED_TITLE),
                argAddress.empty() ? LocStringExtentions::Get(LocKey::MAIL_PROGRAM_MISSING_BODY)
                                   : LocStringExtentions::Format(LocKey::MAIL_NOT_OPENED_BODY, argAddress));
}

bool KRTUIManager::TellIfNotOpened(bool argOpened) {
    if (const auto ui = instance(); ui && !argOpened) {
        ui->ShowLinkNotOpened();
    }
    return argOpened;
}

bool KRTUIManager::OpenLink(const std::string& argUrl) {
    return TellIfNotOpened(Device::OpenUrl(argUrl));
}

void KRTUIManager::DoUpdate(KRTTimeVals argTimeVals) {
    if (needsToTriggerSizeChange) {
        onLayoutChanged.Trigger(currentLayout());
        UpdateDisplayedUILayout(displayedViews, currentLayout());
        needsToTriggerSizeChange = false;
    }
    // Goes by index and reads the size afresh each time, because a view's update may show or
    // dismiss views, which would invalidate iterators into the vector.
    for (size_t i = 0; i < displayedViews.size(); ++i) {
        if (KRTIPresentableUIView* view = displayedViews[i].get()) {
            view->DoUpdate(argTimeVals);
        }
    }
}

void KRTUIManager::ShowView(View argViewToPush, KRTTweenerPtr argTweener, Action argOnViewTweenComplete,
                            bool argAddTweenIfMissing, bool argPlayDefaultSound) {
    // For a view already on the stack the completion callback is dropped, not called.
    if (GetDisplayedViewIndex(argViewToPush) >= 0) {
        return;
    }
    // `wasAnimating` is used twice: it decides whether another view's show transition is finished
    // first, and it lets the view's own transition start from its current values instead of its
    // start anchor.
    const bool wasAnimating = RemoveUITweenerForView(argViewToPush, true);
    if (!wasAnimating) {
        FinishViewTweenerIn();
    }
    // Runs before the view joins the stack, so inside `ViewWillBeShown` the view does not yet
    // count as displayed.
    HandlePushedView(argViewToPush);
    displayedViews.push_back(argViewToPush);

    // Runs at the end of the transition, or at once without one. The slot is emptied first, so the
    // hooks and the callback no longer see this transition as running and may show another view.
    // The reference is tested because the view may be gone by then; the callback runs all the
    // same.
    const Action onShown = Bind(this, [=, this] {
        viewTweenerIn = nullptr;
        if (argViewToPush) {
            HandleShownView(argViewToPush);
        }
        argOnViewTweenComplete();
    });
    if (const auto params = !argTweener && argAddTweenIfMissing ? argViewToPush->GetPresentationParams() : nullptr) {
        argTweener = CreateTweener(argViewToPush, params->presentParameters(), wasAnimating);
    }
    if (argTweener) {
        HandleViewPushAnimationStarted(argPlayDefaultSound);
        argTweener->SetOnTweenCompleted(onShown);
        // Stored before `Start`, so that a transition that completes inside `Start` has its slot
        // cleared by `onShown` and is not left there as if still running.
        viewTweenerIn = argTweener;
        argTweener->Start();
    } else {
        onShown();
    }

    // A view that is still leaving counts here. If B is pushed while A slides out, the size is 2
    // and nothing is raised; when A is popped, `HandlePoppedView` finds B showing and raises
    // nothing either.
    if (displayedViews.size() == 1) {
        onViewBlocked.Trigger();
    }
}

bool KRTUIManager::DismissView(View argViewToDismiss, KRTTweenerPtr argTweener, Action argOnViewTweenComplete,
                               bool argAddTweenIfMissing, bool argIgnoreViewState, bool argPlayDefaultSound) {
    std::erase(displayedViews, nullptr);
    // `IsViewDisplayed` comes first, so `back()` is not reached with an empty stack. Empty entries
    // were erased above, so the last one is a real view.
    if (!IsViewDisplayed(argViewToDismiss) || (!argIgnoreViewState && argViewToDismiss != displayedViews.back())) {
        return false;
    }
    const bool wasAnimating = RemoveUITweenerForView(argViewToDismiss, false);
    if (!IsViewDisplayed(argViewToDismiss)) {
        // The end of its show transition dismissed it.
        return false;
    }
    // From here `IsViewDisplayed` is false for the view, so a second dismissal from one of its
    // hooks is refused, and it no longer counts as a cover, though it keeps its place on the
    // stack.
    dismissingViews.push_back(argViewToDismiss);
    HandleViewThatWillBeDismissed(argViewToDismiss);

    if (const auto params = !argTweener && argAddTweenIfMissing ? argViewToDismiss->GetPresentationParams() : nullptr) {
        argTweener = CreateTweener(argViewToDismiss, params->dismissParameters(), wasAnimating);
    }
    // The transition is captured as a bare pointer and used only to find its entry. A shared
    // pointer would make the tweener own itself through its completion. The callback comes last,
    // when the view is off both lists and can be shown again.
    const Action onDismissed = Bind(this, [=, this, transition = argTweener.get()] {
        std::erase_if(currentViewOutTweeners,
                      [&](const KRTTweenerPtr& argOther) { return argOther.get() == transition; });
        CompleteDismissal(argViewToDismiss);
        argOnViewTweenComplete();
    });
    if (argTweener) {
        HandleViewPopAnimationStarted(argPlayDefaultSound);
        DropFinishedOutTweeners();
        currentViewOutTweeners.push_back(argTweener);
        argTweener->SetOnTweenCompleted(onDismissed);
        argTweener->Start();
    } else {
        onDismissed();
    }
    return true;
}

// The view is off the stack before `ViewWasDismissed` runs, but stays marked as leaving until that
// returns. If the reference has become empty, the hook is skipped and the two erases clear out the
// empty entries.
void KRTUIManager::CompleteDismissal(const View& argView) {
    std::erase(displayedViews, argView);
    if (argView) {
        HandlePoppedView(argView);
    }
    std::erase(dismissingViews, argView);
}

void KRTUIManager::DismissViewImmediately(View argViewToDismiss, bool argPlayDefaultSound) {
    // With no tweener and none to be added, the dismissal completes inside this call. If the view
    // was already leaving, the call is refused, and the next line brings the running transition to
    // its end.
    DismissView(argViewToDismiss, nullptr, {}, false, true, argPlayDefaultSound);
    RemoveUITweenerForView(argViewToDismiss, true);
}

void KRTUIManager::DismissAllViewsImmediately() {
    // Walks a copy, since each dismissal erases from `displayedViews`. Views already leaving are
    // refused here, which is why the running dismissals are finished afterwards.
    for (const View& view : std::vector(displayedViews)) {
        DismissView(view, nullptr, {}, false);
    }
    FinishCurrOutTweener();
}

void KRTUIManager::HandlePushedView(const View& argView) {
    SetViewActive(argView, true);
    if (const auto component = argView.As<Component>()) {
        component->transform().SetAsLastSibling();
    }
    // Undoes the switch-off made by an earlier dismissal; views are reused, so without this one
    // shown again would not react to input.
    SetViewInteractable(argView, true);
    DimBackgroundForView(argView);
    argView->ViewWillBeShown();
}

void KRTUIManager::HandleShownView(const View& argView) {
    // Left until the transition has ended, so that the views beneath a full-screen cover stay
    // visible while it moves in.
    CheckForUIVisibility();
    argView->ViewWasShown();
}

void KRTUIManager::HandleViewThatWillBeDismissed(const View& argView) {
    ClearDimmerForView(argView);
    argView->ViewWillBeDismissed();
    SetViewInteractable(argView, false);
    const int index = GetDisplayedViewIndex(argView);
    // Starts just below the leaving view. With A, B, C on the stack and B leaving, the index is 1
    // and the check starts at 0: A is switched on again and C is not touched. For the bottom view
    // it starts at -1, which reaches only the persistent views. If a hook has already taken the
    // view off, the whole stack is checked.
    CheckForUIVisibility((index < 0 ? static_cast<int>(displayedViews.size()) : index) - 1);
}

void KRTUIManager::HandlePoppedView(const View& argView) {
    SetViewActive(argView, false);
    argView->ViewWasDismissed();
    // Views that are still leaving do not count, so this can be raised while another one is
    // sliding out.
    if (!WillAnyViewBeShowing()) {
        onViewUnblocked.Trigger();
    }
}

// With A, B, C on the stack and B covering, C and B are switched on, A and the persistent views
// off, and the result is false. If B is leaving, A stays on as well. A start of -1 skips the
// stack; one beyond the top makes `at` throw.
bool KRTUIManager::CheckForUIVisibility(int argStartingIndex) {
    bool visible = true;
    // A copy, so that a view that reacts to being switched on or off can change the stack without
    // upsetting the loop.
    const std::vector<View> views = displayedViews;
    for (int i = argStartingIndex; i >= 0; --i) {
        SetViewActive(views.at(i), visible);
        const auto cover = views[i].As<KRTIFullScreenCover>();
        visible = visible && !(cover && cover->IsCovering() && !IsDismissing(views[i]));
    }
    for (const auto& view : std::vector(persistentViews)) {
        SetViewActive(view, visible);
    }
    return visible;
}

void KRTUIManager::UpdateDisplayedUILayout(const std::vector<View>&, const KRTLayout&) {
    CheckForUIVisibility();
}

void KRTUIManager::AddPersistentView(const Ref<KRTIPersistentUI>& argView) {
    std::erase(persistentViews, nullptr);
    if (std::ranges::find(persistentViews, argView) == persistentViews.end()) {
        persistentViews.push_back(argView);
    }
}

bool KRTUIManager::OnAndroidBackButtonPressed() {
    const View top = GetTopmostUI();
    // While any transition runs the press is not passed to the view, and false is returned.
    return top && !IsViewAnimating() && top->HandleBackButtonPressed();
}

bool KRTUIManager::IsViewDisplayed(const View& argView) const {
    return argView && GetDisplayedViewIndex(argView) >= 0 && !IsDismissing(argView);
}

bool KRTUIManager::IsDismissing(const View& argView) const {
    return std::ranges::find(dismissingViews, argView) != dismissingViews.end();
}

KRTUIManager::View KRTUIManager::GetTopDisplayedView() const {
    const auto top = std::find_if(displayedViews.rbegin(), displayedViews.rend(),
                                  [this](const View& argView) { return IsViewDisplayed(argView); });
    return top == displayedViews.rend() ? nullptr : *top;
}

bool KRTUIManager::IsViewTypeDisplayed(const std::type_info& argViewType) const {
    // `typeid` compares the exact class, so a derived view does not match, whereas `GetShowingUI`
    // accepts it.
    return std::ranges::any_of(displayedViews,
                               [&](const View& argView) { return argView && typeid(*argView) == argViewType; });
}

int KRTUIManager::GetDisplayedViewIndex(const View& argViewToFind) const {
    const auto found = std::ranges::find(displayedViews, argViewToFind);
    return found == displayedViews.end() ? -1 : static_cast<int>(found - displayedViews.begin());
}

std::string KRTUIManager::FindTemplateName(const KRTStringBackedAsset& argAssetDefinitions) {
    if (!argAssetDefinitions.IsSet()) {
        return {};
    }
    const auto found = argAssetDefinitions.LoadFromResources<Template<>>();
    if (!found) {
        KRTLogger::LogErrorFormat("Unable to instantiate UI: there is no template at \"{0}\".",
                                  argAssetDefinitions.assetPath());
        return {};
    }
    return found->name();
}

void KRTUIManager::InitMultiLayoutUI(Component& argController) {
    // The cast is to a reference, so a controller that does not implement `KRTIMultiLayoutUI`
    // throws `std::bad_cast`.
    dynamic_cast<KRTIMultiLayoutUI&>(argController).Init(currentLayout(), _supportedLayouts);
}

void KRTUIManager::DimBackgroundForView(const View& argView) {
    const auto view = argView.As<KRTIDimmableView>();
    const auto dimmer = GetDimmerForView(view);
    if (!dimmer) {
        return;
    }
    KRTBackgroundDimmer::OnBackgroundDimmerClicked onTouch;
    // Only the shared dimmer gets a click handler; users of the safe area dimmer are added with an
    // empty one. A dimmer is returned only for a dimmable view, so `view` is set here.
    if (dimmer == sharedBackgroundDimmer && view->clickingDimmerDismissesView()) {
        onTouch = [view](KRTBackgroundDimmer&) { view->ViewDismissedByClickingDimmer(); };
    }
    dimmer->AddUser(view, onTouch);
}

void KRTUIManager::ClearDimmerForView(const View& argView) {
    // Both are asked, since a rotation may have changed which of them the view wants.
    const auto view = argView.As<KRTIDimmableView>();
    for (const auto& dimmer : {sharedBackgroundDimmer, sharedSafeAreaDimmer}) {
        if (view && dimmer && dimmer->HasUser(view)) {
            dimmer->RemoveUser(view);
        }
    }
}

Ref<KRTBackgroundDimmerShared> KRTUIManager::GetDimmerForView(const Ref<KRTIDimmableView>& argView) {
    if (!argView) {
        return nullptr;
    }
    // The safe area wish is tested first and has no fallback: on a device without a safe area such
    // a view gets no dimmer at all, and `onlyDimTablet` is not asked.
    if (argView->ShouldDoSafeAreaDim()) {
        return CreateSharedSafeAreaDimmerIfNeeded() ? sharedSafeAreaDimmer : nullptr;
    }
    return argView->onlyDimTablet() && !KRTAppScreenManager::instance()->isTablet() ? nullptr : sharedBackgroundDimmer;
}

bool KRTUIManager::CreateSharedSafeAreaDimmerIfNeeded() {
    // The device is asked only until the dimmer exists; after that the result is true on every
    // call.
    if (!sharedSafeAreaDimmer && KRTAppScreenManager::instance()->DeviceHasSafeArea()) {
        sharedSafeAreaDimmer = Instantiate(sharedBackgroundDimmer, sharedBackgroundDimmer->transform().parent());
        sharedSafeAreaDimmer->sceneObject().setName("DimmerSafeArea");
        sharedSafeAreaDimmer->SetupSafeAreaDim();
        // The original may be in use when it is cloned, so the copy is cleared and switched off
        // before its first user.
        sharedSafeAreaDimmer->Clear(true);
        sharedSafeAreaDimmer->sceneObject().SetActive(false);
    }
    return sharedSafeAreaDimmer != nullptr;
}

void KRTUIManager::SetBackgroundDimmerColor(Color argCustomEndColor) {
    sharedBackgroundDimmer->SetCustomEndColor(argCustomEndColor);
    // Does not create the second dimmer, which exists only once a view has asked for it.
    if (sharedSafeAreaDimmer && KRTAppScreenManager::instance()->DeviceHasSafeArea()) {
        sharedSafeAreaDimmer->SetCustomEndColor(argCustomEndColor);
    }
}

void KRTUIManager::ResetBackgroundDimmerColor() {
    sharedBackgroundDimmer->ResetCustomEndColor();
    if (sharedSafeAreaDimmer && KRTAppScreenManager::instance()->DeviceHasSafeArea()) {
        sharedSafeAreaDimmer->ResetCustomEndColor();
    }
}
