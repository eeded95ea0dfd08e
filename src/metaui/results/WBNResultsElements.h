#pragma once

#include <vector>

#include "metaui/results/WBNResultsData.h"
#include "ui/views/KRTMultiLayoutElementBase.h"

namespace platform {
class Text;
}
class KRTButton;
class KRTHotSwapImage;
class KRTImageFlasher;
class KRTTMPButton;
class WBNResultsElementsRow;

/// The results screen's widgets for one layout: header, sub-headers, the table, the icons and the two buttons.
class WBNResultsElements : public KRTMultiLayoutElementBase {
public:
    void Fields(FieldVisitor& argField) override;

    /// Takes the flasher from button two when none is set, and hides the optional blocks.
    virtual void Init();
    virtual void SetNextDealButtonFlashing(bool argFlashing);
    /// Lifts the contents to that height, for the promotion tray below them.
    virtual void AdjustResultsScreenPositionForCrossPromoTray(float argNewPosition);

    void SetHeaderText(const std::string& argHeaderText);
    void SetSubHeaderText(const std::string& argSubHeaderText, bool argNewHighScore);
    void SetInfoText(const std::string& argInfoText);
    /// Rows beyond the table's row views are not shown; only this layout's first row ticks, and only if it is showing.
    void InsertTableEntries(const WBNResultsData& argData);
    void SetButtonOneText(const std::string& argText);
    void SetButtonTwoText(const std::string& argText);
    void SetResultIcon(WBNResultIcons argIconToShow);
    /// Puts the leaderboard block at the end of the contents.
    void PositionLeaderboardButton();

    const Ref<KRTTMPButton>& GetButtonOne() const { return buttonOne; }
    const Ref<KRTTMPButton>& GetButtonTwo() const { return buttonTwo; }
    const Ref<KRTButton>& GetLeaderboardButton() const { return leaderboardButton; }
    const std::vector<Ref<WBNResultsElementsRow>>& GetResultRows() const { return resultRows; }

private:
    Ref<Text> headerLabel;
    Ref<RectTransform> contentsContainer;
    Ref<RectTransform> leaderboardContainer;
    Ref<KRTButton> leaderboardButton;
    Ref<KRTHotSwapImage> leaderboardButtonView;
    Ref<Text> leaderboardSubheaderLabel;
    Ref<Text> subHeaderLabel;
    Ref<SceneObject> subHeaderParentObject;
    std::vector<Ref<Text>> subHeaderLabelsBlue;
    Ref<Text> leftColumnTitle;
    Ref<Text> rightColumnTitle;
    std::vector<Ref<WBNResultsElementsRow>> resultRows;
    Ref<KRTTMPButton> buttonOne;
    Ref<KRTTMPButton> buttonTwo;
    Ref<KRTImageFlasher> nextDealFlasher;
    std::vector<Ref<SceneObject>> resultIcons;
};
