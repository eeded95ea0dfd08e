#pragma once

#include <memory>
#include <vector>

#include "metaui/customization/WBNCustomizationCategory.h"
#include "ui/views/KRTMultiLayoutUI.h"

namespace platform {
class GridLayoutGroup;
class Image;
class ScrollView;
class Sprite;
}  // namespace platform
class KRTToggleGroup;
class KRTTMPButton;
class WBNCustomizeItem;

using WBNCustomizationCategoryPtr = std::shared_ptr<WBNCustomizationCategory>;

/// The frame around the chosen option, or around a whole row of them.
class WBNCustomizeSelector : public Component {
public:
    void Fields(FieldVisitor& argField) override;
    void TargetSelection(const RectTransform& argTarget);
    void TargetSelectionRow(const RectTransform& argFirst, const RectTransform& argLast);
    void SetCorrectSelectorBorder();

private:
    std::shared_ptr<Sprite> standardSelector;
    Ref<Image> border;
    Vector2 selectorSizeIncrease{0};
};

/// The picker's widgets for one layout: the tabs, and the grid of the shown category's options.
class WBNCustomizePickerElements : public KRTMultiLayoutElementBase {
public:
    using CustomizationTabChangedDelegate = Callback<void(int)>;
    using SelectedItemChangedDelegate = Callback<void(WBNCustomizeItem&)>;

    static constexpr float ANIMATED_SCROLL_DURATION = 1.5f;
    static constexpr float ANIMATED_SCROLL_DELAY = 0.25f;

    void Fields(FieldVisitor& argField) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override { CleanupResources(); }

    /// A single category shows no tabs.
    void LoadTabsForPage(const std::vector<WBNCustomizationCategoryPtr>& argCategories,
                         const WBNCustomizationCategoryPtr& argSelected);
    void SetCancelButtonCB(const Action& argOnCancel);
    /// Fills the grid with the category's options by sort number, marking the active one.
    void LoadContentForType(const WBNCustomizationCategoryPtr& argCategory);
    void CleanupResources();
    void SetScrollToId(int argId);
    /// After the layout pass, if one is running.
    void SetAnimateScrollToId(int argId);
    void SetTabIndex(int argIndex);
    /// Does nothing for a tab that is not there.
    void SetTabBadgeEnabled(int argIndex, bool argShowBadge);
    void SetSelectedItemWithOption(const std::shared_ptr<WBNCustomizationOption>& argOption);
    Ref<WBNCustomizeItem> GetItemForActiveOption() const;
    void SelectItem(const Ref<WBNCustomizeItem>& argItem);
    void HandleItemPressed(WBNCustomizeItem& argItem);
    void MoveSelectorToItem(const Ref<WBNCustomizeItem>& argItem);
    /// Lays the grid out over the next two frames and brings the chosen item into view.
    void PerformFrameDelayLayout();
    void SetTabChangedCB(CustomizationTabChangedDelegate argOnTabChanged) { tabChanged = std::move(argOnTabChanged); }
    void SetItemSelectedCB(SelectedItemChangedDelegate argOnSelected) { itemSelectedCB = std::move(argOnSelected); }

    const std::vector<Ref<WBNCustomizeItem>>& GetActiveItemViews() const { return activeItemViews; }
    const Ref<WBNCustomizeItem>& GetSelectedItemView() const { return selectedItemView; }
    const Ref<ScrollView>& GetScrollRect() const { return scrollRect; }
    const Ref<KRTToggleGroup>& GetTabView() const { return tabView; }
    bool isLayingOut() const { return activeLayoutCoroutine.isRunning(); }

private:
    Ref<WBNCustomizeItem> FindItemWithId(int argId) const;
    void HandleTabChanged(int argIndex);
    void BringTargetIntoView();
    void FinishLayout();
    void AnimateScrollToItem(const Ref<WBNCustomizeItem>& argItem);

    Ref<KRTToggleGroup> tabView;
    Ref<SceneObject> noTabView;
    Ref<ScrollView> scrollRect;
    Ref<WBNCustomizeSelector> selector;
    Ref<GridLayoutGroup> optionsLayout;
    Ref<KRTTMPButton> cancelButton;
    std::vector<Ref<WBNCustomizeItem>> activeItemViews;
    WBNCustomizationOptions currentOptions;
    Ref<WBNCustomizeItem> scrollToItem;
    Ref<WBNCustomizeItem> postLayoutAnimateScrollItem;
    Ref<WBNCustomizeItem> selectedItemView;
    bool needsToScrollToActiveItem = true;
    WBNCustomizationCategoryPtr currentCategory;
    Routine activeLayoutCoroutine;
    CustomizationTabChangedDelegate tabChanged;
    SelectedItemChangedDelegate itemSelectedCB;
};

/// The customization picker: a tab for each category and a grid of the chosen one's options. It reports each pick and
/// applies nothing. A game makes it from its own template for each use; it destroys itself once dismissed.
class WBNCustomizePickerController : public KRTPresentableMultiLayoutUI<WBNCustomizePickerElements>,
                                     public KRTIFullScreenCover {
public:
    using OnItemSelected = Callback<void(const WBNCustomizationCategoryPtr& category,
                                         const std::shared_ptr<WBNCustomizationOption>& item)>;

    void Configure(std::vector<WBNCustomizationCategoryPtr> argCategories,
                   WBNCustomizationCategoryPtr argSelectedCategory);
    void SetCancelButtonCB(Action argOnCancelPressed) { onCancelCB = std::move(argOnCancelPressed); }
    void SetSelectionCB(OnItemSelected argOnItemSelected) { onSelectedCB = std::move(argOnItemSelected); }
    void OnCancelButtonPressed();
    void OnTabChanged(int argIndex);
    void OnCustomizationItemSelected(WBNCustomizeItem& argItem);
    void ScrollToItemWithId(int argCustomizationId);
    void AnimateScrollToItemWithId(int argCustomizationId);

    void HandleLayoutChanged(const KRTLayout& argCurrentLayout) override;
    void ViewWasDismissed() override;
    bool HandleBackButtonPressed() override;
    bool IsCovering() override { return currentlyDisplayedElement()->isCovering(); }

    const WBNCustomizationCategoryPtr& GetSelectedCategory() const { return selectedCategory; }

private:
    Action onCancelCB;
    OnItemSelected onSelectedCB;
    std::vector<WBNCustomizationCategoryPtr> categories;
    WBNCustomizationCategoryPtr selectedCategory;
};
