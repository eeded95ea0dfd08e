#pragma once

#include "metaui/results/WBNResultsElements.h"
#include "ui/views/KRTMultiLayoutUI.h"

class WBNCrossPromoResultScreenTray;

/// The framework's end-of-deal results screen: a header, a sub-header, an info line, a table whose numbers count up,
/// a result icon and two buttons, of which the second starts the next deal and flashes. It is made once by the standard
/// UI manager and reused; it makes room for the results promotion tray, with other layouts for it if it has them.
class WBNResultsController : public KRTDimmableMultiLayoutUI<WBNResultsElements> {
public:
    static constexpr float CONGRATULATIONS_ANIMATION_DURATION = 0.55f;
    static constexpr float GAME_RESULTS_TRAY_SMALL_PHONE_CUTOFF = 1.75f;

    void Fields(FieldVisitor& argField) override;
    void OnDestroy() override;

    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    void HandleLayoutChanged(const KRTLayout& argCurrentLayout) override;

    void ViewWillBeShown() override;
    void ViewWasShown() override;
    void ViewWillBeDismissed() final;
    void ViewWasDismissed() override;
    /// Runs button one's action; the key is taken either way.
    bool HandleBackButtonPressed() override;

    void SetHeaderText(const std::string& argHeaderText);
    void SetSubHeaderText(const std::string& argSubHeaderText, bool argNewHighScore);
    void SetInfoText(const std::string& argInfoText);
    void InsertTableEntries(const WBNResultsData& argData);
    void SetupButtonOne(const std::string& argButtonText, Action argOnPressed);
    void SetupButtonTwo(const std::string& argButtonText, Action argOnPressed);
    void SetResultIcon(WBNResultIcons argIconToShow);
    void SetNextDealButtonFlashing(bool argFlashing);

    void OnButtonOnePressed();
    void OnButtonTwoPressed();
    bool ResultsFrameRateBlocker() const { return true; }

    /// The standard UI manager's; may be empty.
    static Ref<WBNCrossPromoResultScreenTray> resultsScreenCrossPromoTray();
    bool ShouldUseAlternateResultsForCrossPromoTray() const;
    bool CurrentLayoutSupportsCrossPromoTray(const KRTLayout& argLayout) const;
    bool isUsingAlternatePrefabs() const { return usingAlternatePrefabs; }

    Action delOnButtonOnePressed;
    Action delOnButtonTwoPressed;

private:
    void UseAlternatePrefabs();
    void LiftContentsForTray(WBNCrossPromoResultScreenTray& argTray);

    std::vector<Template<WBNResultsElements>> alternatePrefabsForCrossPromoTraySupport;
    bool usingAlternatePrefabs = false;
};
