/*
 * Feeds a recycling list with title rows and reports what the player does there through events.
 * The list object is the data source: the scroller asks it for a row count, a row height and a
 * cell, and the count and height come from listData and the cell template. A cell shows one shared
 * CellViewData and passes a click up through viewClicked with itself as the argument. Rows all
 * have the template's height, so scroll offsets are worked out by multiplying instead of
 * measuring.
 */
#pragma once

#include "goals/progression/WBNProgressionManager.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RecyclingList.h"
#include "platform/scene/Template.h"
#include "ui/widgets/KRTButton.h"

class KRTToggleGroup;

/// One row of the title list.
class WBNTitleScrollListCell : public ListCell {
public:
    enum class TitleState { Unlocked, Selected, Locked };

    struct CellViewData {
        TitleState cellStatus = TitleState::Unlocked;
        std::string titleName;
        std::string lvlUnlock;
        WBNTitleData source;
        bool isNew = false;
    };

    void Fields(FieldVisitor& argField) override;
    // buttonCell must be set before this runs. A click goes from the button through OnCellClicked
    // to viewClicked, which carries the cell, so the receiver can read the row from data().
    void OnCreate() override { buttonCell->onClick += Bind(this, &WBNTitleScrollListCell::OnCellClicked); }
    void RefreshCellView() override;
    void OnCellClicked() { viewClicked(*this); }

    // Returns a reference to the cell's own pointer, so a caller that must keep the row beyond the
    // cell should copy the pointer.
    const std::shared_ptr<CellViewData>& data() const { return _data; }
    void setData(std::shared_ptr<CellViewData> argData);

    Callback<void(WBNTitleScrollListCell&)> viewClicked;

private:
    Ref<SceneObject> selectedCheck;
    Ref<SceneObject> newBadge;
    Ref<Image> selectedCellBG;
    Ref<KRTButton> buttonCell;
    Ref<Text> titleName;
    Ref<Text> titleLvl;
    Color normalBGColor{1, 1, 1, 1};
    Color selectedBGColor{1, 1, 1, 1};
    Color textColorNormal{1, 1, 1, 1};
    Color textColorLocked{1, 1, 1, 1};
    std::shared_ptr<CellViewData> _data;
};

/// The titles that the player can pick and, masked, the next one, under tabs for the two wordings.
class WBNTitleScrollList : public Component, public ListDataSource {
public:
    static constexpr int NUM_LOCKED_TITLES_TO_DISPLAY = 1;

    // Tab 1 is Male and tab 0 takes any other value. The reverse mapping gives Female for every
    // index but 1, so -1 also gives Female.
    static int GetToggleIndexForGender(KRTGender argGender) { return argGender == KRTGender::Male ? 1 : 0; }
    static KRTGender GetGenderForToggleIndex(int argIndex) {
        return argIndex == 1 ? KRTGender::Male : KRTGender::Female;
    }
    static std::string ObfuscateLockedTitleName(std::string_view argName, std::string_view argLockedChar);

    void Fields(FieldVisitor& argField) override;
    void Init();
    void GenerateListData();
    void ReloadListData();
    void SetTabAreaVisible(bool argIsVisible);
    void RecomputeMinimumHeight();

    void ScrollToSelectedItem();
    // argPercent is a fraction of the full content height: with ten rows of 80 units, 0.25 scrolls
    // to 200.
    void ScrollToPercent(float argPercent) { scroller->setScrollPosition(totalHeight() * argPercent); }
    void StopScrolling() { scroller->velocity = Vector2(0); }
    bool TitlesListFrameRateBlocker() const { return scroller->isScrolling(); }

    int GetNumberOfCells(RecyclingList&) override { return int(listData.size()); }
    float GetCellViewSize(RecyclingList&, int) override { return cellHeight(); }
    Ref<ListCell> GetCellView(RecyclingList& argList, int argDataIndex) override;

    KRTEvent<const WBNTitleData&> titleSelected;
    KRTEvent<KRTGender> genderSelected;
    KRTEvent<float> scrollPercentChanged;

private:
    using CellViewData = WBNTitleScrollListCell::CellViewData;

    float cellHeight() const { return cellTemplate->rectTransform().sizeDelta().y; }
    float totalHeight() const { return cellHeight() * float(listData.size()); }
    void HandleCellClicked(WBNTitleScrollListCell& argCell);
    void HandleGenderToggleChanged(int argIndex);

    Ref<RectTransform> tabAreaParent;
    Ref<KRTToggleGroup> toggleGender;
    Ref<RectTransform> scrollAreaParent;
    Ref<RecyclingList> scroller;
    Template<WBNTitleScrollListCell> cellTemplate;
    Ref<RectTransform> resizeTransform;
    float minimumHeight = 0;
    float tabAreaHeight = 0;
    int maxItemsBeforeScrolling = 5;
    /// The share of one more row that shows when the list scrolls.
    float nextItemTeasePercentage = 0.5f;

    float currMinHeight = 0;
    std::vector<std::shared_ptr<CellViewData>> listData;
    /// Null if the saved title is unknown.
    std::shared_ptr<CellViewData> selectedCellData;
};
