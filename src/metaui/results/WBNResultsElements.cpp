/*
 * Fills and arranges the widgets of a single layout. Init hides the optional blocks, and the text
 * setters switch on the labels they fill, so a block that gets no text stays out of sight. The
 * table spreads its data over a fixed set of row views taken from the prefab. Because the screen
 * is reused, setters also hide whatever an earlier result may have left showing.
 */
#include "metaui/results/WBNResultsElements.h"

#include "metaui/results/WBNResultsElementsRow.h"
#include "platform/canvas/Layout.h"
#include "platform/text/Text.h"
#include "ui/widgets/KRTButton.h"
#include "ui/widgets/KRTHotSwappers.h"
#include "ui/widgets/KRTImageFlasher.h"

REGISTER_COMPONENT(WBNResultsElements);

namespace {

constexpr float FLASH_FULL_INTENSITY_VALUE = 0.8f;
constexpr float FLASH_CYCLE_LENGTH = 1.5f;
constexpr float FLASH_FULL_INTENSITY_TIME = 0.2f;

// Takes either a scene object or a component on one. The choice must be made at compile time,
// since the branch for the other kind need not compile for the given type.
template <typename Item>
void SetActiveIfPresent(const Ref<Item>& argItem, bool argActive) {
    if (argItem) {
        if constexpr (std::is_same_v<Item, SceneObject>) {
            argItem->SetActive(argActive);
        } else {
            argItem->sceneObject().SetActive(argActive);
        }
    }
}

// Switches the label on as well as setting it, because Init may have hidden it. Empty text gets no
// special treatment here; SetHeaderText deals with that itself.
void ShowText(const Ref<Text>& argLabel, const std::string& argText) {
    if (argLabel) {
        argLabel->sceneObject().SetActive(true);
        argLabel->setText(argText);
    }
}

}  // namespace

void WBNResultsElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("headerLabel", headerLabel);
    argField("contentsContainer", contentsContainer);
    // A prefab may leave the fields marked Optional unset, so code here that uses one tests it
    // first.
    argField("leaderboardContainer", leaderboardContainer, Optional);
    argField("leaderboardButton", leaderboardButton, Optional);
    argField("leaderboardButtonView", leaderboardButtonView, Optional);
    argField("leaderboardSubheaderLabel", leaderboardSubheaderLabel, Optional);
    argField("subHeaderLabel", subHeaderLabel, Optional);
    argField("subHeaderParentObject", subHeaderParentObject, Optional);
    argField("subHeaderLabelsBlue", subHeaderLabelsBlue);
    argField("leftColumnTitle", leftColumnTitle);
    argField("rightColumnTitle", rightColumnTitle);
    argField("resultRows", resultRows);
    argField("buttonOne", buttonOne);
    argField("buttonTwo", buttonTwo);
    argField("nextDealFlasher", nextDealFlasher, Optional);
    argField("resultIcons", resultIcons);
}

void WBNResultsElements::Init() {
    // A flasher set in the prefab takes precedence. Button two may have none either, which is why
    // SetNextDealButtonFlashing tests the field again.
    if (!nextDealFlasher) {
        nextDealFlasher = buttonTwo->GetComponent<KRTImageFlasher>();
    }
    SetActiveIfPresent(leaderboardContainer, false);
    SetActiveIfPresent(subHeaderLabel, false);
    SetActiveIfPresent(leaderboardSubheaderLabel, false);
    SetActiveIfPresent(subHeaderParentObject, false);
}

void WBNResultsElements::SetNextDealButtonFlashing(bool argFlashing) {
    if (nextDealFlasher) {
        nextDealFlasher->SetFlashing(argFlashing, FLASH_FULL_INTENSITY_VALUE, FLASH_CYCLE_LENGTH,
                                     FLASH_FULL_INTENSITY_TIME, true);
    }
}

void WBNResultsElements::AdjustResultsScreenPositionForCrossPromoTray(float argNewPosition) {
    // Replaces the height and keeps the horizontal position as it was.
    contentsContainer->setAnchoredPosition({contentsContainer->anchoredPosition().x, argNewPosition});
}

void WBNResultsElements::SetHeaderText(const std::string& argHeaderText) {
    if (argHeaderText.empty()) {
        headerLabel->sceneObject().SetActive(false);
    } else {
        ShowText(headerLabel, argHeaderText);
    }
}

void WBNResultsElements::SetSubHeaderText(const std::string& argSubHeaderText, bool argNewHighScore) {
    // The two forms exclude each other, and each branch hides the other's block. Otherwise a
    // record from one deal would still be on display beside the plain sub-header of the next.
    if (argNewHighScore) {
        SetActiveIfPresent(subHeaderParentObject, true);
        for (const Ref<Text>& label : subHeaderLabelsBlue) {
            label->setText(argSubHeaderText);
        }
        SetActiveIfPresent(leaderboardSubheaderLabel, false);
    } else {
        ShowText(leaderboardSubheaderLabel, argSubHeaderText);
        SetActiveIfPresent(subHeaderParentObject, false);
    }
}

void WBNResultsElements::SetInfoText(const std::string& argInfoText) {
    // The info line uses subHeaderLabel; the sub-header proper goes to leaderboardSubheaderLabel
    // or the blue labels.
    ShowText(subHeaderLabel, argInfoText);
}

void WBNResultsElements::InsertTableEntries(const WBNResultsData& argData) {
    leftColumnTitle->setText(argData.leftColumnTitle);
    rightColumnTitle->setText(argData.rightColumnTitle);
    const bool isShowing = sceneObject().activeSelf();
    // The loop runs over the row views, not the data. With three views and two results, the third
    // view is hidden, which also clears away a row left from an earlier table.
    for (size_t k = 0; k < resultRows.size(); ++k) {
        WBNResultsElementsRow& row = *resultRows[k];
        const bool hasData = k < argData.resultRows.size();
        row.SetVisible(hasData);
        if (hasData) {
            // One row is enough for the sound, since counted rows all run for the same time and
            // their ticks would overlap.
            row.Configure(argData.resultRows[k], k == 0 && isShowing);
        }
    }
}

void WBNResultsElements::SetButtonOneText(const std::string& argText) {
    buttonOne->label->setText(argText);
}

void WBNResultsElements::SetButtonTwoText(const std::string& argText) {
    buttonTwo->label->setText(argText);
}

void WBNResultsElements::SetResultIcon(WBNResultIcons argIconToShow) {
    for (size_t i = 0; i < resultIcons.size(); ++i) {
        // Every icon is set on each call, so the previous one goes off: JeweledCrown, which is 2,
        // lights the third alone. An index beyond the list leaves them all off.
        resultIcons[i]->SetActive(static_cast<int>(i) == static_cast<int>(argIconToShow));
    }
}

void WBNResultsElements::PositionLeaderboardButton() {
    if (!leaderboardContainer) {
        return;
    }
    // The rebuild comes first so that the block is moved from settled positions. Calling this
    // again leaves the block under the same parent and still last, which allows the controller to
    // repeat it after each layout change.
    Layout::RebuildNow(rectTransform());
    leaderboardContainer->SetParent(contentsContainer, true);
    leaderboardContainer->SetAsLastSibling();
}
