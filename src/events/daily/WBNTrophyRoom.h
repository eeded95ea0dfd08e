/*
 * Declares the views of a screen that shows a year of months and the trophy of one of them. The
 * controller holds the displayed year, the current date and twelve month buttons, while each
 * layout's widgets sit in a separate elements object. The elements take the buttons as an array
 * and the year and month as arguments, so a change of layout does not have to lose the selection.
 * A button reports a tap through a callback that carries an int, and leaves the drawing of its
 * trophy to its subclasses.
 */
#pragma once

#include <array>

#include "ads/KRTAdManager.h"
#include "ads/banner/KRTIBannerAdDisplayer.h"
#include "events/daily/WBNDailyChallengeConfigs.h"
#include "ui/views/KRTMultiLayoutUI.h"

namespace platform {
class Button;
class Image;
class ScrollView;
class Text;
}  // namespace platform

class KRTBannerAd;
class KRTITimeProvider;
class WBNSelectedTrophyOverview;
class WBNTrophyViewProxy;

/// One month of the trophy room: its name, its crowns and its trophy.
class WBNTrophyRoomMonthButton : public Component {
public:
    void Fields(FieldVisitor& argField) override;

    // The base class has no widget for the trophy itself. These two hooks let a subclass decide
    // how one is drawn.
    virtual void HideTrophyView() = 0;
    virtual void ShowTrophy(WBNDailyChallengeTrophyType argTrophy) = 0;

    /// The month runs from 1 to 12.
    void Init(int argUpdatedMonth, DateTime argCurrDateTime);
    void SetYear(int argUpdatedYear, bool argSelected);
    void UpdateInformation();
    void UpdateView();
    void MonthSelected();
    // There is one slot, so a later callback replaces the earlier one. Only the weak form is
    // stored, not the callback as passed.
    void SetSelectedCallback(Callback<void(int)> argCallback) { selectedCallback = argCallback.Weak(); }
    bool selected() const { return isSelected; }
    // Changes the flag and nothing else. The look of the button has to be refreshed by a separate
    // call.
    void setSelected(bool argSelected) { isSelected = argSelected; }
    int month() const { return _month; }
    bool itemMonthTileEnabled() const { return monthTileEnabled; }
    void setItemMonthTileEnabled(bool argEnabled);

protected:
    // Protected, unlike the other fields, so that the subclasses which draw the trophy can read
    // it.
    Color trophyTintColorNotSelected = Color::WHITE;

private:
    Ref<Button> button;
    Ref<Text> headerLabel;
    Color headerLabelColorSelected = Color::WHITE, headerLabelColorNotSelected = Color::WHITE;
    Ref<Text> countLabel;
    Color countLabelColorSelected = Color::WHITE, countLabelColorNotSelected = Color::WHITE;
    Ref<Image> bgImage;
    std::shared_ptr<Sprite> bgSelected, bgNotSelected;
    Ref<SceneObject> noTrophySelected, noTrophyNotSelected;
    int year = 1;
    int _month = 1;
    bool isSelected = false;
    bool monthTileEnabled = true;
    int completedDays = 0;
    WBNDailyChallengeTrophyType currTrophy = WBNDailyChallengeTrophyType::None;
    DateTime currDateTime;
    Callback<void(int)> selectedCallback;
};

// Keeps its trophy in a single image of its own, with no view to load for each month.
class WBNTrophyRoomImageButton : public WBNTrophyRoomMonthButton {
public:
    void Fields(FieldVisitor& argField) override;
    void HideTrophyView() override;
    void ShowTrophy(WBNDailyChallengeTrophyType argTrophy) override;

private:
    Ref<Image> trophyImage;
};

// Keeps its trophy in a proxy, which instantiates a whole view for the month and holds that view's
// assets until they are unloaded.
class WBNTrophyRoomProxyButton : public WBNTrophyRoomMonthButton {
public:
    void Fields(FieldVisitor& argField) override;
    void HideTrophyView() override;
    void ShowTrophy(WBNDailyChallengeTrophyType argTrophy) override;

private:
    Ref<WBNTrophyViewProxy> trophyProxy;
};

/// One layout of the trophy room.
class WBNTrophyRoomElements : public KRTMultiLayoutElementBase {
public:
    void Fields(FieldVisitor& argField) override;
    // Virtual, so a derived layout can answer by another rule than the stored flag.
    virtual bool areBannerAdsSupported() const { return _areBannerAdsSupported; }

    void Init(DateTime argCurrDateTime);
    void SetSelectedMonth(int argYear, int argMonth, bool argResetScrollPosition);
    void SetSelectedYear(int argYear, bool argResetScrollPosition);
    void SetTrophyRoomButtons(const std::array<Ref<WBNTrophyRoomMonthButton>, 12>& argButtons);
    // Stops at the current year: if the current date is in 2024, 2023 gives true and 2024 gives
    // false. It depends on currDateTime, so the date must be set before the answer means anything.
    bool IsNextYearButtonEnabled(int argCurrentYear) const { return argCurrentYear < currDateTime.year(); }
    // Static, so the lower limit cannot depend on the layout's state, unlike the upper one.
    static bool IsPreviousYearButtonEnabled(int argCurrentYear);
    bool nextYearButtonEnabled() const;
    bool previousYearButtonEnabled() const;
    void SetNextYearButtonCallback(const Action& argCallback);
    void SetPreviousYearButtonCallback(const Action& argCallback);
    void SetCloseButtonCallback(const Action& argCallback);
    void SetHelpButtonCallback(const Action& argCallback);
    const Ref<KRTBannerAd>& bannerAd() const { return _bannerAd; }

    // Public because the controller reads it from the displayed layout, which lets each layout
    // place its banner differently.
    KRTAdManager::BannerAdPosition bannerAdPosition = KRTAdManager::BannerAdPosition::TopCenter;

private:
    bool _areBannerAdsSupported = false;
    Ref<KRTBannerAd> _bannerAd;
    Ref<Transform> monthTrophyParent;
    Ref<WBNSelectedTrophyOverview> selectedTrophyOverview;
    Ref<Text> yearText;
    Ref<Button> previousYearButton, nextYearButton, closeButton, helpButton;
    Ref<ScrollView> scrollRect;
    DateTime currDateTime;
};

/// A year of daily challenge months, newest first, and the selected month's trophy. The game creates one for each
/// visit.
class WBNTrophyRoomController : public KRTPresentableMultiLayoutUI<WBNTrophyRoomElements>,
                                public KRTIFullScreenCover,
                                public KRTIBannerAdDisplayer {
public:
    void Fields(FieldVisitor& argField) override;
    using KRTMultiLayoutUIBase::Init;
    /// The clock may be absent; the archives must outlive the view.
    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts,
              const KRTITimeProvider* argNetTimeProvider, const WBNDailyChallengeArchives& argDailyChallengeArchives,
              Action argDismiss);
    // Carries no clock, archives or dismiss action. Those come in through the longer overload, and
    // both pointers start as null.
    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    void HandleLayoutChanged(const KRTLayout& argCurrentLayout) override;
    bool IsCovering() override { return true; }
    bool ShouldShowBannerAd() override;
    // A layout must already be displayed, because its element is dereferenced here.
    KRTAdManager::BannerAdPosition GetBannerAdPosition() override {
        return currentlyDisplayedElement()->bannerAdPosition;
    }
    void ShowBannerAd(const std::shared_ptr<KRTInternalBannerAdDefinition>& argInternalAd) override;
    void HideBannerAd() override;
    void ViewWillBeShown() override;
    // Dismissal destroys the scene object along with this component, so a dismissed controller
    // cannot be shown again and references to it must not be used afterwards.
    void ViewWasDismissed() override { sceneObject().Destroy(); }
    bool HandleBackButtonPressed() override;

    void SetHelpButtonCallback(const Action& argCB);
    void ResetTrophyRoom();
    void SetYear(int argYear);
    void SelectMonth(int argMonth);
    DateTime GetServerDateTime() const;
    void SetTrophyRoomButtonsToLayout();
    int displayedYear() const { return currDisplayedYear; }
    const std::array<Ref<WBNTrophyRoomMonthButton>, 12>& monthButtons() const { return trophyMonthButtons; }

private:
    Action dismissCallback;
    DateTime currDateTime;
    int currDisplayedYear = 1;
    // Borrowed, not owned. Null is a valid state and means that there is no clock to ask.
    const KRTITimeProvider* serverTimeProvider = nullptr;
    Template<WBNTrophyRoomMonthButton> trophyMonthButtonPrefab;
    // Slots count from 0 while months count from 1, so use a button's month() to identify it, not
    // its position.
    std::array<Ref<WBNTrophyRoomMonthButton>, 12> trophyMonthButtons;
    const WBNDailyChallengeArchives* dailyChallengeArchives = nullptr;
};
