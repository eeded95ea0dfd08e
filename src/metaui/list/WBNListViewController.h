#pragma once

#include "ads/banner/KRTIBannerAdDisplayer.h"
#include "metaui/list/WBNListViewElements.h"
#include "ui/tween/KRTEasing.h"
#include "ui/views/KRTMultiLayoutUI.h"

namespace platform {
class CanvasGroup;
}

/// A menu: a title, rows built from models, and a done button. It fills a phone, and is a popup on a tablet. It never
/// dismisses itself; its owner does, from `delOnDoneButtonPressed`.
class WBNListViewController : public KRTDimmableMultiLayoutUI<WBNListViewElements>,
                              public KRTIBannerAdDisplayer,
                              public KRTIFullScreenCover {
public:
    static constexpr float TABLET_ALPHA_DURATION = 0.25f;
    static constexpr TweenEasing SLIDE_IN_OUT_ANIMATION_EASING = TweenEasing::SineOut;
    static constexpr float SLIDE_IN_OUT_ANIMATION_DURATION = 0.4f;
    static constexpr float TABLET_DIM_ALPHA_IN_DURATION = 0.12f;
    static constexpr float TABLET_DIM_ALPHA_OUT_DURATION = 0.25f;

    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    void HandleLayoutChanged(const KRTLayout& argCurrentLayout) override;

    bool onlyDimTablet() const override { return true; }
    bool clickingDimmerDismissesView() const override { return IsTabletLayout(); }
    void ViewDismissedByClickingDimmer() override { OnDoneButtonPressed(); }
    void ViewWillBeShown() override;
    void ViewWasShown() override { viewWasShown = true; }
    void ViewWillBeDismissed() override;
    void ViewWasDismissed() override;
    bool HandleBackButtonPressed() override;
    bool IsCovering() override { return currentlyDisplayedElement()->isCovering(); }

    bool ShouldShowBannerAd() override { return currentlyDisplayedElement()->areBannerAdsSupported(); }
    KRTAdManager::BannerAdPosition GetBannerAdPosition() override {
        return currentlyDisplayedElement()->bannerAdPosition;
    }
    void ShowBannerAd(const std::shared_ptr<KRTInternalBannerAdDefinition>& argInternalAd) override;
    void HideBannerAd() override;

    void SetLabelStrings(const std::string& argTitleString, const std::string& argDoneButtonString);
    void ConfigureResetButton(const std::string& argButtonTitle, const Action& argOnPressed);
    /// To rebuild a list, call `ClearEntries` first.
    void AddEntries(const WBNListViewEntries& argEntries) {
        ForEachLayout(&WBNListViewElements::AddEntries, argEntries);
    }
    void ClearEntries() { ForEachLayout(&WBNListViewElements::ClearEntries); }
    void Refresh() { ForEachLayout(&WBNListViewElements::Refresh); }

    /// Once for each model, however many layouts show it.
    void ForEachEntryModel(const std::function<void(WBNListViewEntryModelBase&)>& argAction) const;
    /// Those of every layout.
    std::vector<Ref<WBNListViewEntryBase>> GetAllListViewEntriesForID(const std::string& argID) const;
    void UpdateEntrySettingName(const std::string& argEntryID, const std::string& argNewName);
    void UpdateEntrySettingDescription(const std::string& argEntryID, const std::string& argNewDescription);
    /// Shows or hides rows.
    void ToggleEntrySetting(const std::string& argEntryID, bool argIsActive);
    void ToggleHeaderCollapseState(const std::string& argEntryID, bool argCollapse);
    void SetAllHeadersCollapseState(bool argCollapse);
    void CollapseAllHeaders() { SetAllHeadersCollapseState(true); }
    void ExpandAllHeaders() { SetAllHeadersCollapseState(false); }

    void OnDoneButtonPressed() { delOnDoneButtonPressed(); }
    void OnScrollRectValueChanged(Vector2 argPosition);

    /// For the done button, the back key and a tap beside a tablet's list.
    Action delOnDoneButtonPressed;
    /// Once for each showing.
    Action delOnFirstScrolled;
    bool destroyOnDismiss = false;

private:
    bool IsTabletLayout() const;
    std::vector<Ref<WBNListViewEntryBase>> GetAllEntryViews() const;

    Ref<CanvasGroup> rootGroup;
    bool viewWasScrolled = false;
    bool viewWasShown = false;
};
