/*
 * Passes the calls of a menu's owner on to the elements of every layout, so that each holds the
 * same rows and labels whichever is on display. Input goes the other way: `Init` binds each
 * layout's done button and scrolling to this controller, which reports them through its two
 * callbacks. Changes to a row find it by its model's ID in all layouts and alter the model or the
 * view there. Tablet layouts also fade as the view is shown and dismissed.
 */
#include "metaui/list/WBNListViewController.h"

#include "ads/banner/KRTBannerAd.h"
#include "metaui/list/WBNListViewEntryViewHeader.h"
#include "platform/canvas/CanvasGroup.h"
#include "ui/tween/KRTPropertyTweeners.h"

REGISTER_COMPONENT(WBNListViewController);

namespace {

// The member pointer picks the text to change, such as the name or the description. Views in
// several layouts can share one model, so it may be written more than once with the same value,
// but each view still has to be refreshed. Rows whose model is not a setting are left alone.
void UpdateSettings(const std::vector<Ref<WBNListViewEntryBase>>& argViews,
                    std::string WBNListViewEntryModelSettingBase::*argField, const std::string& argValue) {
    for (const auto& view : argViews) {
        if (auto* setting = dynamic_cast<WBNListViewEntryModelSettingBase*>(view->dataModel.get())) {
            setting->*argField = argValue;
            view->Refresh();
        }
    }
}

void SetHeadersCollapsed(const std::vector<Ref<WBNListViewEntryBase>>& argViews, bool argCollapse) {
    for (const auto& view : argViews) {
        if (const auto header = view.As<WBNListViewEntryViewHeader>()) {
            header->SetCollapsibleContainerState(argCollapse);
            header->Refresh();
        }
    }
}

}  // namespace

void WBNListViewController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    KRTDimmableMultiLayoutUI::Init(argCurrentLayout, argSupportedLayouts);
    ForEachLayout([this](WBNListViewElements& argLayout) {
        argLayout.SetDoneButtonCallback(Bind(this, &WBNListViewController::OnDoneButtonPressed));
        argLayout.SetScrollRectValueChangedCallback(Bind(this, &WBNListViewController::OnScrollRectValueChanged));
    });
    rootGroup = GetComponent<CanvasGroup>();
}

void WBNListViewController::HandleLayoutChanged(const KRTLayout& argCurrentLayout) {
    // Read before the base class handles the change, because that can switch the element. The list
    // goes back to the top only if it did, so a change within the same element keeps the player's
    // place.
    const auto previous = currentlyDisplayedElement();
    KRTDimmableMultiLayoutUI::HandleLayoutChanged(argCurrentLayout);
    if (const auto target = GetPresentationTarget()) {
        target->setLocalPosition(Vector3(0));
    }
    if (currentlyDisplayedElement() != previous) {
        currentlyDisplayedElement()->ResetScrollRect();
    }
}

bool WBNListViewController::IsTabletLayout() const {
    const auto element = currentlyDisplayedElement();
    // False too while no element is displayed.
    return element && element->layoutType().device == LayoutDevices::Tablet;
}

void WBNListViewController::ViewWillBeShown() {
    ForEachLayout(&WBNListViewElements::ResetScrollRect);
    if (IsTabletLayout()) {
        KRTCanvasGroupAlphaTweener::GetPooledTween(0, 1, rootGroup, {TABLET_ALPHA_DURATION})->Start();
    }
}

void WBNListViewController::ViewWillBeDismissed() {
    if (IsTabletLayout()) {
        KRTCanvasGroupAlphaTweener::GetPooledTween(1, 0, rootGroup, {TABLET_ALPHA_DURATION, 0, TweenEasing::QuadOut})
            ->Start();
    }
}

void WBNListViewController::ViewWasDismissed() {
    // Lets `delOnFirstScrolled` fire again at the next showing.
    viewWasScrolled = false;
    if (destroyOnDismiss) {
        sceneObject().Destroy();
    }
}

bool WBNListViewController::HandleBackButtonPressed() {
    // Whether the view closes is up to the owner, but the key is reported as handled either way.
    OnDoneButtonPressed();
    return true;
}

void WBNListViewController::OnScrollRectValueChanged(Vector2 argPosition) {
    // A y of 1 is the top of the list, so 0.98 counts as scrolled. Movement before the first
    // showing is ignored, since the player cannot have caused it.
    if (viewWasShown && !viewWasScrolled && argPosition.y < 1) {
        viewWasScrolled = true;
        delOnFirstScrolled();
    }
}

void WBNListViewController::ShowBannerAd(const std::shared_ptr<KRTInternalBannerAdDefinition>& argInternalAd) {
    ForEachLayout([&](WBNListViewElements& argLayout) {
        if (argLayout.bannerAd && argLayout.areBannerAdsSupported()) {
            argLayout.bannerAd->Show(argInternalAd);
            argLayout.OnBannerAdShown();
        }
    });
}

void WBNListViewController::HideBannerAd() {
    ForEachLayout([](WBNListViewElements& argLayout) {
        if (argLayout.bannerAd) {
            argLayout.bannerAd->Hide(true);
            argLayout.OnBannerAdHidden();
        }
    });
}

void WBNListViewController::SetLabelStrings(const std::string& argTitleString, const std::string& argDoneButtonString) {
    ForEachLayout(&WBNListViewElements::SetLabelStrings, argTitleString, argDoneButtonString);
}

void WBNListViewController::ConfigureResetButton(const std::string& argButtonTitle, const Action& argOnPressed) {
    ForEachLayout(&WBNListViewElements::ConfigureResetButton, argButtonTitle, argOnPressed);
}

std::vector<Ref<WBNListViewEntryBase>> WBNListViewController::GetAllEntryViews() const {
    // The references are copied out, so a caller can change the lists while going through the
    // result.
    std::vector<Ref<WBNListViewEntryBase>> views;
    ForEachLayout(&WBNListViewElements::ForEachEntryView,
                  [&](WBNListViewEntryBase& argView) { views.push_back(argView); });
    return views;
}

void WBNListViewController::ForEachEntryModel(const std::function<void(WBNListViewEntryModelBase&)>& argAction) const {
    // With two layouts of three rows there are six views but three models, and each model is
    // passed on once, in the order first met. They are gathered before the first call, so the
    // action may rebuild the list.
    WBNListViewEntries models;
    for (const auto& view : GetAllEntryViews()) {
        if (std::ranges::count(models, view->dataModel) == 0) {
            models.push_back(view->dataModel);
        }
    }
    for (const auto& model : models) {
        argAction(*model);
    }
}

std::vector<Ref<WBNListViewEntryBase>> WBNListViewController::GetAllListViewEntriesForID(
    const std::string& argID) const {
    auto views = GetAllEntryViews();
    // Nothing here makes IDs unique, so one layout may give several rows. Every view must have its
    // model by now, since it is read without a check.
    std::erase_if(views, [&](const auto& argView) { return argView->dataModel->ID != argID; });
    return views;
}

void WBNListViewController::UpdateEntrySettingName(const std::string& argEntryID, const std::string& argNewName) {
    UpdateSettings(GetAllListViewEntriesForID(argEntryID), &WBNListViewEntryModelSettingBase::name, argNewName);
}

void WBNListViewController::UpdateEntrySettingDescription(const std::string& argEntryID,
                                                          const std::string& argNewDescription) {
    UpdateSettings(GetAllListViewEntriesForID(argEntryID), &WBNListViewEntryModelSettingBase::description,
                   argNewDescription);
}

void WBNListViewController::ToggleEntrySetting(const std::string& argEntryID, bool argIsActive) {
    for (const auto& view : GetAllListViewEntriesForID(argEntryID)) {
        // The row changes state first, so that its container works out the height afterwards. A
        // row outside a collapsible container needs no such step.
        view->sceneObject().SetActive(argIsActive);
        if (const auto container = view->GetComponentInParent<WBNListViewCollapsibleContainer>()) {
            container->RecalculateContainerHeight();
        }
    }
}

void WBNListViewController::ToggleHeaderCollapseState(const std::string& argEntryID, bool argCollapse) {
    SetHeadersCollapsed(GetAllListViewEntriesForID(argEntryID), argCollapse);
}

void WBNListViewController::SetAllHeadersCollapseState(bool argCollapse) {
    SetHeadersCollapsed(GetAllEntryViews(), argCollapse);
}
