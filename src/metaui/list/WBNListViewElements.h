#pragma once

#include <map>
#include <typeindex>

#include "ads/KRTAdManager.h"
#include "metaui/list/WBNListViewEntryBase.h"
#include "ui/views/KRTMultiLayoutElementBase.h"

namespace platform {
class Button;
class ScrollView;
class Text;
}  // namespace platform
class KRTBannerAd;
class KRTTMPButton;

/// A list's widgets and rows for one layout.
class WBNListViewElements : public KRTMultiLayoutElementBase {
public:
    void Fields(FieldVisitor& argField) override;
    void OnEnable() override { Refresh(); }

    virtual bool areBannerAdsSupported() const { return _areBannerAdsSupported; }
    /// In the order of the models. A slot is empty where the list has no template for the model.
    const std::vector<Ref<WBNListViewEntryBase>>& entryViews() const { return _entryViews; }
    const Ref<ScrollView>& scrollRect() const { return _scrollRect; }

    void SetDoneButtonCallback(const Action& argCallback);
    /// It is only called while the list is long enough to scroll.
    void SetScrollRectValueChangedCallback(const Callback<void(Vector2)>& argCallback);
    void SetLabelStrings(const std::string& argTitleString, const std::string& argDoneButtonString);
    void ConfigureResetButton(const std::string& argButtonTitle, Action argOnPressed);

    /// Rows that were not cleared stay on screen, but are forgotten.
    void AddEntries(const WBNListViewEntries& argEntries);
    void ClearEntries();
    void Refresh();
    /// Skips the empty slots.
    void ForEachEntryView(const std::function<void(WBNListViewEntryBase&)>& argAction) const;

    void ResetScrollRect();
    /// Scrolls just far enough to show the row; with `argAlignWithTop`, a row that is below comes to the top.
    void FocusOnEntry(const WBNListViewEntryBase& argView, float argTweenDuration, bool argAlignWithTop);
    void FocusOnEntry(const WBNListViewEntryModelPtr& argModel, float argTweenDuration, bool argAlignWithTop);

    void OnBannerAdShown() { FitListBelowHeader(); }
    void OnBannerAdHidden() { FitListBelowHeader(); }

    KRTAdManager::BannerAdPosition bannerAdPosition = KRTAdManager::BannerAdPosition::TopCenter;
    Ref<KRTBannerAd> bannerAd;

private:
    void IndexViewPrefabs();
    Ref<WBNListViewEntryBase> CreateView(const WBNListViewEntryModelBase& argModel);
    void FitListBelowHeader();

    bool _areBannerAdsSupported = false;
    std::vector<Template<WBNListViewEntryBase>> viewElementPrefabs;
    Ref<Text> titleLabel;
    Ref<ScrollView> _scrollRect;
    Ref<RectTransform> headerArea;
    Ref<RectTransform> scrollArea;
    Ref<Button> doneButton;
    Ref<Text> doneButtonLabel;
    Ref<KRTTMPButton> resetButton;
    std::map<std::type_index, Template<WBNListViewEntryBase>> viewPrefabsByType;
    std::vector<Ref<WBNListViewEntryBase>> _entryViews;
};
