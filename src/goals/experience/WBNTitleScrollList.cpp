/*
 * Shows the player's titles in a recycling list, with a toggle for the gender of their wording.
 * GenerateListData builds the cell data from the progression manager, ReloadListData has the
 * scroller show it, and GetCellView ties recycled cells to it. Clicks change the cell data here
 * and are announced through titleSelected and genderSelected, whose listeners store the choice.
 * Init must run before the list is shown, and GenerateListData before ReloadListData whenever the
 * titles may have changed.
 */
#include "goals/experience/WBNTitleScrollList.h"

#include "metaui/WBNWidgets.h"
#include "platform/base/Strings.h"
#include "ui/widgets/KRTToggleGroup.h"

REGISTER_COMPONENT(WBNTitleScrollListCell);
REGISTER_COMPONENT(WBNTitleScrollList);

using TitleState = WBNTitleScrollListCell::TitleState;

void WBNTitleScrollListCell::Fields(FieldVisitor& argField) {
    ListCell::Fields(argField);
    argField("selectedCheck", selectedCheck);
    argField("newBadge", newBadge);
    argField("selectedCellBG", selectedCellBG);
    argField("buttonCell", buttonCell);
    argField("titleName", titleName);
    argField("titleLvl", titleLvl);
    argField("normalBGColor", normalBGColor);
    argField("selectedBGColor", selectedBGColor);
    argField("textColorNormal", textColorNormal);
    argField("textColorLocked", textColorLocked);
}

// Shares the data with the list, so changes made there show up at the next refresh of the cell.
void WBNTitleScrollListCell::setData(std::shared_ptr<CellViewData> argData) {
    _data = std::move(argData);
    RefreshCellView();
}

// Cells are reused for other rows, so each part is set for both cases. Anything set in one case
// alone would linger from the row before.
void WBNTitleScrollListCell::RefreshCellView() {
    const bool isLocked = _data->cellStatus == TitleState::Locked;
    const bool isSelected = _data->cellStatus == TitleState::Selected;
    titleName->setText(_data->titleName);
    titleName->setColor(isLocked ? textColorLocked : textColorNormal);
    titleLvl->setText(_data->lvlUnlock);
    WBNWidgets::SetActive(titleLvl, isLocked);
    newBadge->SetActive(_data->isNew);
    selectedCheck->SetActive(isSelected);
    selectedCellBG->setColor(isSelected ? selectedBGColor : normalBGColor);
    // Keeps clicks off locked titles, so HandleCellClicked can select whatever it is given.
    buttonCell->setInteractable(!isLocked);
}

std::string WBNTitleScrollList::ObfuscateLockedTitleName(std::string_view argName, std::string_view argLockedChar) {
    constexpr std::u32string_view WHITE_SPACE = U" \t\r\n\u00A0\u2009\u202F\u3000";
    std::string masked;
    for (const char32_t character : Strings::ToUtf32(argName)) {
        masked += WHITE_SPACE.find(character) == WHITE_SPACE.npos ? argLockedChar : " ";
    }
    return masked;
}

void WBNTitleScrollList::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("tabAreaParent", tabAreaParent);
    argField("toggleGender", toggleGender);
    argField("scrollAreaParent", scrollAreaParent);
    argField("scroller", scroller);
    argField("cellTemplate", cellTemplate);
    argField("resizeTransform", resizeTransform);
    argField("minimumHeight", minimumHeight);
    argField("tabAreaHeight", tabAreaHeight);
    argField("maxItemsBeforeScrolling", maxItemsBeforeScrolling);
    argField("nextItemTeasePercentage", nextItemTeasePercentage);
}

void WBNTitleScrollList::Init() {
    // The labels have to stand in the order that the two index conversions for gender use.
    toggleGender->Populate({LocStringExtentions::Get(LocKey::WBN_PROGRESSION_FEMALE),
                            LocStringExtentions::Get(LocKey::WBN_PROGRESSION_MALE)},
                           GetToggleIndexForGender(WBNProgressionManager::instance()->shownGender()));
    // Comes before GenerateListData, which adds the rows to this height.
    RecomputeMinimumHeight();
    GenerateListData();
    scroller->setDataSource(this);
    scroller->onScrolled +=
        Bind(this, [this](float argPosition) { scrollPercentChanged.Trigger(argPosition / totalHeight()); });
    // Attached after Populate, so that filling the toggle is not taken for a choice.
    toggleGender->onSelectionChanged =
        Callback<void(int)>(Bind(this, &WBNTitleScrollList::HandleGenderToggleChanged)).Weak();
}

void WBNTitleScrollList::GenerateListData() {
    const WBNProgressionManager& progression = *WBNProgressionManager::instance();
    // Titles are matched by address further down, so the loop has to go over the manager's own
    // objects by reference. With copies, all but the selected title would count as locked.
    const auto unlocked = progression.GetTitlesAvailableForLevel(progression.GetDeltaCurrentLevel());
    listData.clear();
    // Belongs to the list just cleared and stays null if the title in use is not found.
    selectedCellData = nullptr;
    int numLocked = 0;
    for (const WBNTitleData& title : progression.GetAllTitles()) {
        const auto cell = listData.emplace_back(std::make_shared<CellViewData>());
        cell->source = title;
        cell->titleName = progression.GetPlayerTitleForData(title);
        cell->isNew = progression.IsTitleNew(title);
        // Tested before the lock, so the title in use is shown as selected even if the level would
        // not allow it.
        if (title.titleId == progression.titleId) {
            cell->cellStatus = TitleState::Selected;
            selectedCellData = cell;
        } else if (std::ranges::count(unlocked, &title) == 0) {
            cell->cellStatus = TitleState::Locked;
            cell->titleName = ObfuscateLockedTitleName(
                cell->titleName, LocStringExtentions::Get(LocKey::WBN_PROGRESSION_LOCKED_TITLE_CHAR));
            cell->lvlUnlock = LocStringExtentions::Format(LocKey::WBN_PROGRESSION_BAR_LEVEL, title.levelEarned);
            // The list ends with the last locked title allowed, so it depends on the manager's
            // order that nothing the player can use comes later.
            if (++numLocked == NUM_LOCKED_TITLES_TO_DISPLAY) {
                break;
            }
        }
    }
    // A long list shows part of one more row as a hint that it scrolls. With a maximum of 5, a
    // tease of 0.3 and cells of 40, 8 titles give 5.3 rows or 212, and 3 titles give 120.
    const float rows = std::ssize(listData) < maxItemsBeforeScrolling
                           ? float(listData.size())
                           : float(maxItemsBeforeScrolling) + nextItemTeasePercentage;
    resizeTransform->setSizeDelta({resizeTransform->sizeDelta().x, currMinHeight + cellHeight() * rows});
}

void WBNTitleScrollList::ReloadListData() {
    // Showing the wording in use is no choice of the player's.
    const auto listener = std::exchange(toggleGender->onSelectionChanged, {});
    toggleGender->SetToggleActive(GetToggleIndexForGender(WBNProgressionManager::instance()->shownGender()));
    toggleGender->onSelectionChanged = listener;
    scroller->ReloadData();
}

// The new minimum height reaches resizeTransform with the next GenerateListData.
void WBNTitleScrollList::SetTabAreaVisible(bool argIsVisible) {
    tabAreaParent->sceneObject().SetActive(argIsVisible);
    // With the tabs shown, the scroll area starts below them: 60 high and 10 from the top gives
    // 70. When they are hidden, its top margin copies its bottom one.
    const float inset =
        argIsVisible ? tabAreaParent->rect().size().y - tabAreaParent->offsetMax().y : scrollAreaParent->offsetMin().y;
    scrollAreaParent->setOffsetMax({scrollAreaParent->offsetMax().x, -inset});
    // Reads whether the tab area is active, so it has to follow the switch above.
    RecomputeMinimumHeight();
}

void WBNTitleScrollList::RecomputeMinimumHeight() {
    currMinHeight = minimumHeight + (tabAreaParent->sceneObject().activeSelf() ? tabAreaHeight : 0);
}

void WBNTitleScrollList::ScrollToSelectedItem() {
    // Without a selected title the list goes to its top.
    const int index = selectedCellData ? int(std::ranges::find(listData, selectedCellData) - listData.begin()) : 0;
    // Puts the selection near the middle: row 7 with a maximum of 5 jumps to row 5. Rows near the
    // top are held at 0.
    scroller->JumpToDataIndex(std::max(index - maxItemsBeforeScrolling / 2, 0));
}

Ref<ListCell> WBNTitleScrollList::GetCellView(RecyclingList& argList, int argDataIndex) {
    const auto cell = argList.GetCellView(cellTemplate.prototype()).As<WBNTitleScrollListCell>();
    // Assigned and not added, so a recycled cell does not collect handlers.
    cell->viewClicked = decltype(cell->viewClicked)(Bind(this, &WBNTitleScrollList::HandleCellClicked)).Weak();
    cell->setData(listData.at(argDataIndex));
    return cell;
}

// Clicking the selected title leaves it selected and still raises the event, which the bar takes
// as a wish to close the list.
void WBNTitleScrollList::HandleCellClicked(WBNTitleScrollListCell& argCell) {
    if (selectedCellData) {
        selectedCellData->cellStatus = TitleState::Unlocked;
    }
    // The local copy keeps the data alive for the event, even if a listener rebuilds the list.
    const auto picked = selectedCellData = argCell.data();
    picked->cellStatus = TitleState::Selected;
    picked->isNew = false;
    scroller->RefreshActiveCells();
    titleSelected.Trigger(picked->source);
}

void WBNTitleScrollList::HandleGenderToggleChanged(int argIndex) {
    const WBNProgressionManager& progression = *WBNProgressionManager::instance();
    const KRTGender gender = GetGenderForToggleIndex(argIndex);
    // Ignores the toggle while its tabs are hidden, and a choice that changes nothing.
    if (!tabAreaParent->sceneObject().activeSelf() || gender == progression.titleGender) {
        return;
    }
    // Comes before the names are read again, because the listener stores the gender on which their
    // wording depends.
    genderSelected.Trigger(gender);
    for (const auto& cell : listData) {
        // Locked names stay masked; writing them afresh would reveal them.
        if (cell->cellStatus != TitleState::Locked) {
            cell->titleName = progression.GetPlayerTitleForData(cell->source);
        }
    }
    scroller->RefreshActiveCells();
}
