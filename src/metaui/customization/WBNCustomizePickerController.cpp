/*
 * Shows categories as tabs and the chosen category's options as a grid, and passes each pick to a
 * callback. The controller keeps the categories and the selected one, wires its handlers into
 * every layout, and fills the grid only of the layout on display; a layout change fills the newly
 * shown one. Filling a grid creates the items and then starts a two-step pass: the first step
 * scrolls to the target, the second places the selector frame and starts an animated scroll that
 * was waiting. Configure must run before tab changes or picks can reach the controller, since it
 * sets those handlers.
 */
#include "metaui/customization/WBNCustomizePickerController.h"

#include "core/app/KRTAppManager.h"
#include "core/logging/KRTLogger.h"
#include "core/scene/ScrollRectExtensions.h"
#include "metaui/audio/WBNAudioHooks.h"
#include "metaui/customization/WBNCustomizationOption.h"
#include "metaui/customization/WBNCustomizeItem.h"
#include "metaui/manager/WBNStandardUIManager.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/ScrollView.h"
#include "ui/text/KRTLocalization.h"
#include "ui/tween/Tweens.h"
#include "ui/widgets/KRTBadge.h"
#include "ui/widgets/KRTButton.h"
#include "ui/widgets/KRTToggleGroup.h"

REGISTER_COMPONENT(WBNCustomizeSelector);
REGISTER_COMPONENT(WBNCustomizePickerElements);
REGISTER_COMPONENT(WBNCustomizePickerController);

namespace {

// Each scroll change resets the limiter's timer to this value, so the window is renewed for as
// long as the content moves.
constexpr float SCROLL_FULL_FRAME_RATE_SECONDS = 0.1f;

bool HasId(const Ref<WBNCustomizeItem>& argItem, int argId) {
    return argItem && argItem->option() && argItem->option()->uniqueId() == argId;
}

}  // namespace

void WBNCustomizeSelector::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("standardSelector", standardSelector);
    argField("border", border);
    argField("selectorSizeIncrease", selectorSizeIncrease);
}

void WBNCustomizeSelector::SetCorrectSelectorBorder() {
    border->setSprite(standardSelector);
}

void WBNCustomizeSelector::TargetSelection(const RectTransform& argTarget) {
    SetCorrectSelectorBorder();
    RectTransform& frame = rectTransform();
    frame.SetSizeWithCurrentAnchors(0, argTarget.rect().width + selectorSizeIncrease.x);
    frame.SetSizeWithCurrentAnchors(1, argTarget.rect().height + selectorSizeIncrease.y);
    frame.setPosition(argTarget.position());
}

// The width runs from the first item's left edge to the last one's right edge: with offsets 10 and
// 310 and an increase of 8, the frame is 308 wide. Offsets are measured from the anchors, so both
// items need the same parent and anchors for the difference to be a real distance.
void WBNCustomizeSelector::TargetSelectionRow(const RectTransform& argFirst, const RectTransform& argLast) {
    SetCorrectSelectorBorder();
    RectTransform& frame = rectTransform();
    frame.SetSizeWithCurrentAnchors(0,
                                    std::abs(argLast.offsetMax().x - argFirst.offsetMin().x) + selectorSizeIncrease.x);
    frame.SetSizeWithCurrentAnchors(1,
                                    std::abs(argLast.offsetMax().y - argFirst.offsetMin().y) + selectorSizeIncrease.y);
    frame.setPosition((argFirst.position() + argLast.position()) * 0.5f);
}

void WBNCustomizePickerElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("tabView", tabView);
    argField("noTabView", noTabView, Optional);
    argField("scrollRect", scrollRect);
    argField("selector", selector);
    argField("optionsLayout", optionsLayout);
    argField("cancelButton", cancelButton);
}

void WBNCustomizePickerElements::OnCreate() {
    // Scrolling runs at the full frame rate.
    scrollRect->onValueChanged += [](Vector2) {
        if (const auto app = KRTAppManager::instance()) {
            app->frameRateLimiter().ResetTimer(SCROLL_FULL_FRAME_RATE_SECONDS);
        }
    };
}

// Starts the layout pass from its first step. This also serves content loaded while the object was
// inactive, when PerformFrameDelayLayout returns without doing anything. The selector stays hidden
// until FinishLayout has an item to put it on.
void WBNCustomizePickerElements::OnEnable() {
    activeLayoutCoroutine.Stop();
    activeLayoutCoroutine = {};
    selector->sceneObject().SetActive(false);
    PerformFrameDelayLayout();
}

void WBNCustomizePickerElements::LoadTabsForPage(const std::vector<WBNCustomizationCategoryPtr>& argCategories,
                                                 const WBNCustomizationCategoryPtr& argSelected) {
    // The handler is detached while the tabs are filled, so that Populate cannot report its
    // initial selection as a tab change.
    tabView->onSelectionChanged = nullptr;
    const bool hasTabs = argCategories.size() != 1;
    tabView->sceneObject().SetActive(hasTabs);
    if (noTabView) {
        noTabView->SetActive(!hasTabs);
    }
    if (hasTabs) {
        std::vector<std::string> labels;
        // Index 0 stays selected when argSelected is not in the list.
        int selected = 0;
        for (size_t i = 0; i < argCategories.size(); ++i) {
            labels.push_back(KRTLocalization::GetTranslatedValue(argCategories[i]->nameKey));
            if (argCategories[i] == argSelected) {
                selected = static_cast<int>(i);
            }
        }
        tabView->Populate(labels, selected, 0);
    }
    tabView->onSelectionChanged = Bind(this, &WBNCustomizePickerElements::HandleTabChanged);
}

void WBNCustomizePickerElements::HandleTabChanged(int argIndex) {
    if (const auto changed = tabChanged) {
        changed(argIndex);
    }
    // BringTargetIntoView reads this on a later frame, so the pass that tabChanged has just
    // started still sees it. The new tab is then scrolled to its target even if that is already
    // visible.
    needsToScrollToActiveItem = true;
}

void WBNCustomizePickerElements::SetCancelButtonCB(const Action& argOnCancel) {
    cancelButton->onClick += argOnCancel;
}

void WBNCustomizePickerElements::LoadContentForType(const WBNCustomizationCategoryPtr& argCategory) {
    currentOptions = argCategory->options;
    // The sort is stable, so options with equal sort numbers keep their order: 2a, 1, 2b becomes
    // 1, 2a, 2b.
    std::ranges::stable_sort(currentOptions, {}, &WBNCustomizationOption::sortNumber);
    currentCategory = argCategory;
    scrollToItem = nullptr;

    const WBNCustomizePickerLayoutParams& grid = argCategory->GetLayoutParams(layoutType());
    optionsLayout->setCellSize(grid.gridCellSize);
    optionsLayout->setSpacing(grid.gridCellSpacing);
    optionsLayout->setColumns(std::max(grid.columnCount, 0));

    // Clamped keeps the content within its bounds while the grid is rebuilt; FinishLayout sets
    // Elastic again.
    scrollRect->movementType = ScrollView::MovementType::Clamped;
    selector->sceneObject().SetActive(false);
    CleanupResources();

    const auto active = argCategory->activeOption();
    selectedItemView = nullptr;
    for (const auto& option : currentOptions) {
        const Ref<WBNCustomizeItem> item = argCategory->CreateOptionUiItem();
        item->SetOption(option, grid.gridCellSize);
        item->transform().SetParent(optionsLayout->transform(), false);
        item->itemClicked = Bind(this, &WBNCustomizePickerElements::HandleItemPressed);
        activeItemViews.push_back(item);
        if (active && option->uniqueId() == active->uniqueId()) {
            selectedItemView = item;
        }
    }
    PerformFrameDelayLayout();
}

void WBNCustomizePickerElements::CleanupResources() {
    // The list is emptied before the first Destroy, so nothing called from there can find an item
    // that is going away.
    for (const Ref<WBNCustomizeItem>& item : std::exchange(activeItemViews, {})) {
        if (item) {
            item->sceneObject().Destroy();
        }
    }
}

Ref<WBNCustomizeItem> WBNCustomizePickerElements::FindItemWithId(int argId) const {
    const auto found =
        std::ranges::find_if(activeItemViews, [&](const auto& argItem) { return HasId(argItem, argId); });
    return found != activeItemViews.end() ? *found : nullptr;
}

void WBNCustomizePickerElements::SetScrollToId(int argId) {
    if (const auto item = FindItemWithId(argId)) {
        // The target lasts until LoadContentForType clears it, so later passes over the same
        // content also favour it over the selected item. An unknown id leaves the previous target
        // in place.
        scrollToItem = item;
        PerformFrameDelayLayout();
    }
}

void WBNCustomizePickerElements::SetAnimateScrollToId(int argId) {
    const auto item = FindItemWithId(argId);
    if (!item) {
        return;
    }
    // A running pass may still move the content, so the item waits for FinishLayout. A second
    // request before then replaces the first.
    if (activeLayoutCoroutine.isRunning()) {
        postLayoutAnimateScrollItem = item;
    } else {
        AnimateScrollToItem(item);
    }
}

void WBNCustomizePickerElements::AnimateScrollToItem(const Ref<WBNCustomizeItem>& argItem) {
    RectTransform& content = *scrollRect->content;
    const Vector2 start = content.anchoredPosition();
    Vector2 target = ScrollRectExtensions::AutoPositionToItem(*scrollRect, argItem->rectTransform(), {}, false);
    // The end position stops at the last full view: content 1000 high in a viewport of 400 allows
    // 600 at most, so 750 becomes 600.
    target.y = std::min(target.y, content.rect().height - scrollRect->viewport->rect().height);
    content.setAnchoredPosition(start);
    KRTAnchoredPositionTweener::GetPooledTween(start, target, scrollRect->content,
                                               {ANIMATED_SCROLL_DURATION, ANIMATED_SCROLL_DELAY, TweenEasing::CubeOut})
        ->Start();
}

void WBNCustomizePickerElements::SetTabIndex(int argIndex) {
    tabView->SetToggleActive(argIndex);
}

void WBNCustomizePickerElements::SetTabBadgeEnabled(int argIndex, bool argShowBadge) {
    const Ref<KRTToggle> tab = tabView->GetToggleAtIndex(argIndex);
    if (!tab) {
        return;
    }
    if (!argShowBadge) {
        KRTBadge::Remove(tab);
    } else if (!tab->GetComponentInChildren<KRTBadge>(true)) {
        if (const auto manager = WBNStandardUIManager::wbnInstance()) {
            KRTBadge::Attach(manager->badgePrefab, tab);
        }
    }
}

void WBNCustomizePickerElements::SetSelectedItemWithOption(const std::shared_ptr<WBNCustomizationOption>& argOption) {
    for (const Ref<WBNCustomizeItem>& item : activeItemViews) {
        if (argOption && HasId(item, argOption->uniqueId())) {
            selectedItemView = item;
            MoveSelectorToItem(item);
        }
    }
}

Ref<WBNCustomizeItem> WBNCustomizePickerElements::GetItemForActiveOption() const {
    const auto active = currentCategory ? currentCategory->activeOption() : nullptr;
    // The selected view is returned when there is nothing to correct: no active option, no
    // selection, or a match. Otherwise the active option's view wins if there is one, so a pass
    // ends with the frame on the active option even if another item was picked meanwhile.
    if (!active || !selectedItemView || HasId(selectedItemView, active->uniqueId())) {
        return selectedItemView;
    }
    const auto item = FindItemWithId(active->uniqueId());
    return item ? item : selectedItemView;
}

void WBNCustomizePickerElements::SelectItem(const Ref<WBNCustomizeItem>& argItem) {
    selectedItemView = argItem;
    if (argItem) {
        MoveSelectorToItem(argItem);
    }
}

void WBNCustomizePickerElements::HandleItemPressed(WBNCustomizeItem& argItem) {
    SelectItem(argItem);
    if (const auto selected = itemSelectedCB) {
        selected(argItem);
    }
}

void WBNCustomizePickerElements::MoveSelectorToItem(const Ref<WBNCustomizeItem>& argItem) {
    if (!argItem) {
        selector->sceneObject().SetActive(false);
        return;
    }
    selector->sceneObject().SetActive(true);
    selector->TargetSelection(argItem->rectTransform());
}

void WBNCustomizePickerElements::PerformFrameDelayLayout() {
    if (!sceneObject().activeInHierarchy()) {
        return;
    }
    // One pass runs at a time, and a new one starts over. Movement is stopped so that leftover
    // scrolling does not fight the new position, and the canvases are updated so that the heights
    // read in the first step are current.
    activeLayoutCoroutine.Stop();
    scrollRect->StopMovement();
    Canvas::ForceUpdateCanvases();
    // The counter is shared so that it outlives this call. The first run sees 0, scrolls and
    // returns true to be called again; the second sees 1, finishes and returns false.
    auto step = std::make_shared<int>(0);
    activeLayoutCoroutine = StartRoutine([this, step] {
        if ((*step)++ == 0) {
            BringTargetIntoView();
            return true;
        }
        FinishLayout();
        return false;
    });
}

void WBNCustomizePickerElements::BringTargetIntoView() {
    const Ref<WBNCustomizeItem> target = scrollToItem ? scrollToItem : selectedItemView;
    bool bring = false;
    // Content that is shorter than the viewport is not scrolled to an item: at 300 in a viewport
    // of 400, bring stays false.
    if (scrollRect->content->rect().height >= scrollRect->viewport->rect().height) {
        bring = needsToScrollToActiveItem ||
                (target && !ScrollRectExtensions::isItemVisible(*scrollRect, target->rectTransform()));
    }
    // The request is used up here even if nothing is brought into view. Going to position 1 first
    // makes the result independent of where the previous content was scrolled.
    if (std::exchange(needsToScrollToActiveItem, false)) {
        scrollRect->setVerticalNormalizedPosition(1);
    }
    if (bring && target) {
        const RectTransform& sizer = *target->scrollToSizer();
        ScrollRectExtensions::AutoPositionToItem(*scrollRect, sizer, {0, sizer.rect().height * 0.5f}, false);
    }
}

void WBNCustomizePickerElements::FinishLayout() {
    SelectItem(GetItemForActiveOption());
    Canvas::ForceUpdateCanvases();
    scrollRect->movementType = ScrollView::MovementType::Elastic;
    // Cleared before the waiting scroll starts, so that isLayingOut() no longer reports this pass.
    activeLayoutCoroutine = {};
    if (const auto item = std::exchange(postLayoutAnimateScrollItem, nullptr)) {
        AnimateScrollToItem(item);
    }
}

void WBNCustomizePickerController::Configure(std::vector<WBNCustomizationCategoryPtr> argCategories,
                                             WBNCustomizationCategoryPtr argSelectedCategory) {
    categories = std::move(argCategories);
    selectedCategory = std::move(argSelectedCategory);
    ForEachLayout([this](WBNCustomizePickerElements& argLayout) {
        argLayout.LoadTabsForPage(categories, selectedCategory);
        argLayout.SetCancelButtonCB(Bind(this, &WBNCustomizePickerController::OnCancelButtonPressed));
        argLayout.SetTabChangedCB(Bind(this, &WBNCustomizePickerController::OnTabChanged));
        argLayout.SetItemSelectedCB(Bind(this, &WBNCustomizePickerController::OnCustomizationItemSelected));
    });
    if (selectedCategory) {
        currentlyDisplayedElement()->LoadContentForType(selectedCategory);
    }
}

void WBNCustomizePickerController::OnCancelButtonPressed() {
    if (const Action cancel = onCancelCB) {
        cancel();
    }
}

void WBNCustomizePickerController::OnTabChanged(int argIndex) {
    if (argIndex < 0 || argIndex >= std::ssize(categories)) {
        KRTLogger::LogErrorFormat("Unable to change customization category - index {0} is not in range [0, {1}].",
                                  argIndex, categories.size());
        return;
    }
    if (categories[argIndex] == selectedCategory) {
        return;
    }
    // Stored before SetTabIndex, so that a change reported by the tabs themselves meets the
    // equality check above and stops there instead of loading again.
    selectedCategory = categories[argIndex];
    ForEachLayout(&WBNCustomizePickerElements::SetTabIndex, argIndex);
    currentlyDisplayedElement()->LoadContentForType(selectedCategory);
    WBNAudioHooks::Play(&WBNAudioHooks::defaultButtonTapSound);
}

void WBNCustomizePickerController::OnCustomizationItemSelected(WBNCustomizeItem& argItem) {
    // The option is held here so that it stays alive even if the callback destroys the item.
    const std::shared_ptr<WBNCustomizationOption> option = argItem.option();
    ForEachLayout(&WBNCustomizePickerElements::SetSelectedItemWithOption, option);
    if (const auto selected = onSelectedCB) {
        selected(selectedCategory, option);
    }
}

void WBNCustomizePickerController::ScrollToItemWithId(int argCustomizationId) {
    currentlyDisplayedElement()->SetScrollToId(argCustomizationId);
}

void WBNCustomizePickerController::AnimateScrollToItemWithId(int argCustomizationId) {
    currentlyDisplayedElement()->SetAnimateScrollToId(argCustomizationId);
}

void WBNCustomizePickerController::HandleLayoutChanged(const KRTLayout& argCurrentLayout) {
    KRTPresentableMultiLayoutUI::HandleLayoutChanged(argCurrentLayout);
    // The base class handles the change first, so that the element asked for here is the new
    // layout's. The rebuilt grid marks the category's active option, so a pick that has not been
    // applied is not carried over.
    if (const auto shown = currentlyDisplayedElement(); shown && selectedCategory) {
        shown->LoadContentForType(selectedCategory);
    }
}

void WBNCustomizePickerController::ViewWasDismissed() {
    ForEachLayout(&WBNCustomizePickerElements::CleanupResources);
    sceneObject().Destroy();
}

bool WBNCustomizePickerController::HandleBackButtonPressed() {
    OnCancelButtonPressed();
    return true;
}
