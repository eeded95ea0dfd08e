/*
 * Declares the calendar screen as a set of interchangeable layouts under one controller. The
 * controller stores the game's callbacks and applies each selection to all layouts, so that any of
 * them can take over the display without losing state. Each layout owns its widgets and keeps its
 * selected day inside its calendar view. Init has to run before a day is selected, because the
 * layouts hold only pointers to the clock and the archives.
 */
#pragma once

#include "ads/KRTAdManager.h"
#include "ads/banner/KRTIBannerAdDisplayer.h"
#include "events/daily/WBNDailyChallengeCalendarView.h"
#include "metaui/help/WBNPaginatedPopupController.h"

namespace platform {
class EventTrigger;
class Text;
class Toggle;
}  // namespace platform

class KRTBannerAd;
class KRTButtonVisualDisable;
class KRTImageFlasher;
class KRTTMPButton;
class WBNTrophyMeterView;

/// One layout of the calendar screen.
class WBNDailyChallengeElements : public KRTMultiLayoutElementBase {
public:
    void Fields(FieldVisitor& argField) override;

    // Read by the controller from the displayed layout, so support for banners can differ from one
    // layout to another.
    virtual bool areBannerAdsSupported() const { return _areBannerAdsSupported; }
    // Called by UpdateChallengeDetails on each redraw of the selected day. An override takes over
    // both the text and the colour.
    virtual void SetDateStatusLabel(const WBNDailyChallengeDayRecord& argRecord);

    void Init(const KRTITimeProvider& argTimeProvider, const WBNDailyChallengeArchives& argDailyChallengeArchives);
    void Refresh();
    // Selects the best day of the month, or does nothing if the manager says that the month can't
    // be viewed.
    void SelectMonth(DateTime argMonth);
    void SelectPreviousMonth();
    void SelectNextMonth();
    // Leaves the theme unchanged; a caller that may cross into another month calls UpdateTheme
    // afterwards.
    void SelectDay(DateTime argDay);
    void UpdateTheme();
    void UpdateNavigationButtons();
    void UpdateChallengeDetails(DateTime argDay);
    // Redraws the same day, for use when its record has changed but the selection has not.
    void RefreshChallengeDetails() { UpdateChallengeDetails(selectedDay()); }
    void SetNotificationsToggleChecked(bool argIsChecked);
    /// Changes made through `SetNotificationsToggleChecked` do not reach the listener.
    void SetCheckBoxOnValueChangedListener(Callback<void(bool)> argListener);
    static void ShowMonthMessageBox(const std::string& argBody);
    void UnloadResources();

    // Called only when the button does not look disabled; a press on a disabled one shows a
    // message instead. A drag to the right takes the same path.
    void SetPreviousMonthButtonCallback(const Action& argCallback) { previousMonthButtonCallback = argCallback; }
    void SetNextMonthButtonCallback(const Action& argCallback) { nextMonthButtonCallback = argCallback; }
    void SetDaySelectedCallback(const Callback<void(DateTime)>& argCallback) {
        calendar->SetDaySelectedCallback(argCallback);
    }
    void SetDoneButtonCallback(const Action& argCallback);
    void SetHelpButtonCallback(const Action& argCallback);
    void SetPlayButtonCallback(const Action& argCallback);
    void SetLeaderboardButtonVisible(bool argIsVisible);
    void SetLeaderboardButtonCallback(const Action& argCallback);

    // The calendar view holds the selected day and this class keeps no copy, so the two can't
    // drift apart.
    DateTime selectedDay() const { return calendar->selectedDay(); }
    /// The first day of the selected day's month.
    DateTime selectedMonth() const;
    const Ref<WBNTrophyMeterView>& trophyMeter() const { return _trophyMeter; }
    const Ref<WBNDailyChallengesCalendarView>& calendarView() const { return calendar; }
    const Ref<KRTBannerAd>& bannerAd() const { return _bannerAd; }
    KRTAdManager::BannerAdPosition bannerAdPosition = KRTAdManager::BannerAdPosition::TopCenter;

private:
    void HandleDrag(const PointerEvent& argEvent);
    void ForwardNotificationsToggled(bool argIsOn);
    void HandlePreviousMonthClicked();
    void HandleNextMonthClicked();

    Ref<KRTTMPButton> doneButton, helpButton;
    Ref<WBNThemedDailyChallengeUI> themedElements;
    Ref<Text> headerLabel;
    Ref<SceneObject> leaderboardVisibility;
    Ref<KRTTMPButton> leaderboardButton;
    Ref<KRTButtonVisualDisable> previousMonthButton, nextMonthButton;
    Action previousMonthButtonCallback, nextMonthButtonCallback;
    Ref<WBNDailyChallengesCalendarView> calendar;
    Ref<EventTrigger> draggableCalendarRegion;
    // Measured at 160 dpi and scaled to the screen, so the default of 40 means 120 pixels at 480
    // dpi.
    float changeMonthDragThreshold = 40;
    Ref<Text> totalCrownsEarnedLabel;
    Ref<WBNTrophyMeterView> _trophyMeter;
    Ref<Text> todayLabel, dateLabel, solvedStateLabel;
    Ref<Toggle> notificationsToggle;
    Color solvedOnTimeLabelColor = Color::WHITE;
    // Also used for a day that was solved late.
    Color unsolvedLabelColor = Color::WHITE;
    Ref<WBNDailyChallengeSolvedIcon> solvedIcon;
    Ref<SceneObject> playButtonParent;
    Ref<KRTTMPButton> playButton;
    bool _areBannerAdsSupported = false;
    Ref<KRTBannerAd> _bannerAd;
    // Looked up under the play button in Init rather than registered in Fields; null when there is
    // none.
    Ref<KRTImageFlasher> playButtonFlasher;
    // Neither this clock nor the archives below are owned. Both are null until Init.
    const KRTITimeProvider* timeProvider = nullptr;
    const WBNDailyChallengeArchives* dailyChallengeArchives = nullptr;
    Action playButtonAction;
    // True from the moment a drag has changed the month until that drag ends, which limits a drag
    // to one change.
    bool changedMonthOnDrag = false;
    // False until a listener is set, and again while the code itself moves the switch.
    bool notificationsToggleListenerEnabled = false;
    Callback<void(bool)> notificationsListener;
};

/// The daily challenge's calendar: a month of days, the selected day's status and play button, the month's trophy
/// meter and the reminders switch. The game wires the buttons to its own actions.
class WBNDailyChallengeController : public KRTDimmableMultiLayoutUI<WBNDailyChallengeElements>,
                                    public KRTIFullScreenCover,
                                    public KRTIBannerAdDisplayer {
public:
    // Passed with both requests to enable notifications, the first one and the one made from the
    // refusal box.
    static constexpr const char* NOTIFICATIONS_ENABLED_ANALYTIC_TYPE = "Clicks";

    void Fields(FieldVisitor& argField) override;
    using KRTMultiLayoutUIBase::Init;
    /// The clock and the archives must outlive the view.
    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts,
              const KRTITimeProvider& argTimeProvider, const WBNDailyChallengeArchives& argDailyChallengeArchives);
    void HandleLayoutChanged(const KRTLayout& argCurrentLayout) override;
    // Questions about cover and banners are answered by the layout on display, so the answer can
    // change when the layout does.
    bool IsCovering() override { return currentlyDisplayedElement()->isCovering(); }
    bool onlyDimTablet() const override { return _onlyDimTablet; }
    bool clickingDimmerDismissesView() const override { return true; }
    void ViewWillBeShown() override;
    void ViewWasShown() override;
    void ViewWasDismissed() override;
    bool HandleBackButtonPressed() override;
    bool ShouldShowBannerAd() override;
    KRTAdManager::BannerAdPosition GetBannerAdPosition() override {
        return currentlyDisplayedElement()->bannerAdPosition;
    }
    void ShowBannerAd(const std::shared_ptr<KRTInternalBannerAdDefinition>& argInternalAd) override;
    void HideBannerAd() override;

    // These setters only store the callback. The buttons look it up when pressed, so it may be set
    // at any time, and an empty one is ignored.
    void SetDoneButtonCallback(const Action& argCallback) { delOnDoneButtonPressed = argCallback; }
    void SetHelpButtonCallback(const Action& argCallback) { delOnHelpButtonPressed = argCallback; }
    void SetPlayButtonCallback(const Callback<void(DateTime)>& argCallback) { onPlayButtonPressedCB = argCallback; }
    void SetLeaderboardButtonVisible(bool argIsVisible);
    void SetLeaderboardButtonCallback(const Action& argCallback);
    void SetTrophyMeterButtonCallback(const Action& argCallback);
    /// Shows that month with its best day selected.
    void PopulateCalendar(DateTime argMonth);
    // Selects the day in all layouts but does not change the theme, which PopulateCalendar does as
    // well.
    void SelectDay(DateTime argDay);
    void RefreshCalendar() { ForEachLayout(&WBNDailyChallengeElements::Refresh); }
    // The first layout speaks for all of them, which holds as long as selections go through the
    // controller. At least one layout must exist.
    DateTime selectedDay() const { return instancedLayouts.front()->selectedDay(); }

    // Triggered by the month buttons and drags, with the first day of the new month, and only if
    // the month really changed. PopulateCalendar, SelectDay and a day picked in the calendar do
    // not trigger it.
    Signal<DateTime> onMonthSelected;

private:
    // Takes the step as a method of the layout, so that going back and going forward share the
    // comparison, the sound and the signal.
    void HandleMonthChange(void (WBNDailyChallengeElements::*argChange)());
    void HandleDayPicked(DateTime argDay);
    void HandleNotificationsToggled(bool argIsOn);
    void SetAllToggles(bool argIsOn);
    // The change came from the manager, so the switches move without calling it back.
    void HandleNotificationsDisabledExternally() { SetAllToggles(false); }

    Action delOnDoneButtonPressed;
    Action delOnHelpButtonPressed;
    Callback<void(DateTime)> onPlayButtonPressedCB;
    Action trophyMeterCallback;
    bool _onlyDimTablet = true;
};

/// The pages of help that the calendar shows on its first visit.
class WBNDailyChallengeFTUEController : public WBNPaginatedPopupController {};
