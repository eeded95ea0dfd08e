/*
 * Draws the daily challenge calendar screen and links its controls to the manager. Each Elements
 * object drives one layout, while the controller sends month changes, day picks and switch changes
 * to all layouts so that they show the same state. A click or drag in one layout goes through a
 * callback to the controller, which applies the selection everywhere, and each layout then redraws
 * its labels from the archives. The selected day lives in each layout's calendar view, so code
 * that reads it has to run after the calendar has been updated. Init comes first, since the redraw
 * methods use the clock and archives it stores.
 */
#include "events/daily/WBNDailyChallengeController.h"

#include "core/device/KRTUtilDevice.h"
#include "core/time/KRTUtilDates.h"
#include "events/daily/WBNDailyChallengeBanners.h"
#include "events/daily/WBNDailyChallengeManager.h"
#include "events/daily/WBNTrophyViews.h"
#include "metaui/audio/WBNAudioHooks.h"
#include "platform/canvas/EventTrigger.h"
#include "platform/canvas/Toggle.h"
#include "platform/text/Text.h"
#include "services/network/KRTServerTimeManager.h"
#include "ui/text/KRTLocalization.h"
#include "ui/text/LocString.h"
#include "ui/views/KRTMessageBoxConfig.h"
#include "ui/views/KRTUIManager.h"
#include "ui/widgets/KRTButton.h"
#include "ui/widgets/KRTButtonVisualDisable.h"
#include "ui/widgets/KRTImageFlasher.h"

REGISTER_COMPONENT(WBNDailyChallengeElements);
REGISTER_COMPONENT(WBNDailyChallengeController);
REGISTER_COMPONENT(WBNDailyChallengeFTUEController);

namespace {

using Status = WBNDailyChallengeDayStatus;
using Elements = WBNDailyChallengeElements;
using LocStringExtentions::Get;

// The result is dereferenced without a test, so the manager has to exist while the screen is in
// use. ViewWasDismissed asks for the instance itself because it allows for a manager that is
// already gone.
WBNDailyChallengeManager& Manager() {
    return *WBNDailyChallengeManager::instance();
}

// Clears the button before adding the action, so setting a callback twice leaves one action, not
// two. It also drops listeners that other code had put on the button.
void ReplaceClick(const Ref<KRTTMPButton>& argButton, const Action& argAction) {
    argButton->onClick.Clear();
    argButton->onClick += argAction;
}

}  // namespace

// References registered without Optional are dereferenced by Init and the update methods without a
// null test, so a layout has to supply them.
void Elements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("doneButton", doneButton);
    argField("helpButton", helpButton);
    argField("themedElements", themedElements);
    argField("headerLabel", headerLabel);
    argField("leaderboardVisibility", leaderboardVisibility, Optional);
    argField("leaderboardButton", leaderboardButton, Optional);
    argField("previousMonthButton", previousMonthButton, Optional);
    argField("nextMonthButton", nextMonthButton, Optional);
    argField("calendar", calendar);
    argField("draggableCalendarRegion", draggableCalendarRegion);
    argField("changeMonthDragThreshold", changeMonthDragThreshold);
    argField("totalCrownsEarnedLabel", totalCrownsEarnedLabel);
    argField("trophyMeter", _trophyMeter);
    argField("todayLabel", todayLabel, Optional);
    argField("dateLabel", dateLabel);
    argField("solvedStateLabel", solvedStateLabel);
    argField("notificationsToggle", notificationsToggle);
    argField("solvedOnTimeLabelColor", solvedOnTimeLabelColor);
    argField("unsolvedLabelColor", unsolvedLabelColor);
    argField("solvedIcon", solvedIcon, Optional);
    argField("playButtonParent", playButtonParent);
    argField("playButton", playButton);
    argField("areBannerAdsSupported", _areBannerAdsSupported);
    argField("bannerAdPosition", bannerAdPosition);
    argField("bannerAd", _bannerAd, Optional);
}

// Keeps plain pointers to the clock and the archives and hands both on to the calendar. Until this
// has run Refresh does nothing, and UpdateChallengeDetails must not be called because it uses both
// pointers untested.
void Elements::Init(const KRTITimeProvider& argTimeProvider,
                    const WBNDailyChallengeArchives& argDailyChallengeArchives) {
    timeProvider = &argTimeProvider;
    dailyChallengeArchives = &argDailyChallengeArchives;
    calendar->Init(argTimeProvider, argDailyChallengeArchives);
    _trophyMeter->Init(argDailyChallengeArchives);
    draggableCalendarRegion->onDrag += Bind(this, &Elements::HandleDrag);
    // Ending the drag lets the next one change the month again; without this reset one swipe would
    // be the last that worked.
    draggableCalendarRegion->onEndDrag += Bind(this, [this](const PointerEvent&) { changedMonthOnDrag = false; });
    // Both month buttons may be absent, so each is tested before it is wired. Clearing first
    // leaves this layout's handler as the sole click listener.
    for (const auto& [button, handler] : {std::pair{previousMonthButton, &Elements::HandlePreviousMonthClicked},
                                          std::pair{nextMonthButton, &Elements::HandleNextMonthClicked}}) {
        if (button) {
            button->targetButton()->onClick.Clear();
            button->targetButton()->onClick += Bind(this, handler);
        }
    }
    // The play button may have no flasher, so the result can be null and is tested before use.
    playButtonFlasher = playButton->GetComponentInChildren<KRTImageFlasher>(true);
}

// Reducing the day to the first of its month lets two selections be compared as months: 3 May and
// 20 May give the same value.
DateTime Elements::selectedMonth() const {
    return KRTUtil::GetFirstDayOfMonth(selectedDay());
}

// Redraws what depends on the archives and the manager without choosing another day. It does not
// itself call UpdateChallengeDetails or UpdateNavigationButtons; those run from SelectDay.
void Elements::Refresh() {
    if (!dailyChallengeArchives) {
        return;
    }
    const auto& manager = Manager();
    calendar->Refresh();
    _trophyMeter->SetStateImmediate(selectedMonth(), 0);
    // The status and flag are the ones GetNumCrownsEarnedInMonth uses for a single month, so a
    // change to what counts as a crown has to be made in both places.
    totalCrownsEarnedLabel->setText(": " +
                                    ToText(manager.GetTotalNumberOfChallengesWithStatus(Status::CompletedLate, true),
                                           "N0", KRTLocalization::currentCulture()));
    // The saved setting is shown through the silent setter; otherwise drawing the screen would
    // count as the player moving the switch.
    SetNotificationsToggleChecked(manager.notificationsEnabled);
    UpdateTheme();
}

// A month that can't be viewed leaves the selection as it was, and the controller's
// HandleMonthChange relies on this to tell that nothing changed. The theme comes last because
// UpdateTheme reads the newly selected day.
void Elements::SelectMonth(DateTime argMonth) {
    const auto& manager = Manager();
    if (manager.CanViewMonth(argMonth)) {
        SelectDay(manager.GetBestAvailableDailyChallengeDateInMonth(argMonth));
        UpdateTheme();
    }
}

// Only the month of the result matters here, since SelectMonth chooses the day itself.
void Elements::SelectPreviousMonth() {
    SelectMonth(selectedDay().AddMonths(-1));
}

void Elements::SelectNextMonth() {
    SelectMonth(selectedMonth().AddMonths(1));
}

// Moves the calendar to a day and redraws what hangs on it. The old day has to be read before the
// calendar changes, or the month comparison would find no difference. The navigation buttons come
// after the calendar because they work from selectedMonth(). The theme is left to the caller.
void Elements::SelectDay(DateTime argDay) {
    const DateTime previous = selectedDay();
    // The year is compared as well, since May of one year and May of the next share a month number
    // but have separate trophies.
    if (previous.year() != argDay.year() || previous.month() != argDay.month()) {
        headerLabel->setText(KRTLocalization::GetMonthName(argDay.month(), true));
        _trophyMeter->SetStateImmediate(argDay, 0);
    }
    calendar->SelectDay(argDay);
    UpdateNavigationButtons();
    UpdateChallengeDetails(argDay);
}

// Themes are chosen by month number alone, so the same month in two years gets the same theme.
void Elements::UpdateTheme() {
    themedElements->SetTheme(selectedDay().month());
}

// The disabled look set here is also what the click handlers test. A disabled button therefore
// still answers a click, with a message saying why there is no further month.
void Elements::UpdateNavigationButtons() {
    const auto& manager = Manager();
    if (previousMonthButton) {
        previousMonthButton->setShowDisabled(!manager.CanViewMonth(selectedMonth().AddMonths(-1)));
    }
    if (nextMonthButton) {
        nextMonthButton->setShowDisabled(!manager.CanViewMonth(selectedMonth().AddMonths(1)));
    }
}

// Works on whole days, with the time cut off both values, so that a day compares equal to today at
// any hour.
void Elements::UpdateChallengeDetails(DateTime argDay) {
    const DateTime day = argDay.date();
    const DateTime today = timeProvider->currentTime().date();
    if (todayLabel) {
        // With today at 10 May, the 10th reads as today and the 12th as future. The 9th also gets
        // the future text, but the label is hidden for past days, so the text and the visibility
        // belong together.
        todayLabel->setText(
            Get(day == today ? LocKey::WBN_DAILY_CHALLENGES_TODAY : LocKey::WBN_DAILY_CHALLENGES_FUTURE));
        todayLabel->sceneObject().SetActive(day >= today);
    }
    const Culture& culture = KRTLocalization::currentCulture();
    // The month is the first format argument and the day the second, so each translation can put
    // them in its own order. Title case is applied because some cultures write month abbreviations
    // in lower case.
    dateLabel->setText(Format(Get(LocKey::KRT_MONTH_AND_DATE),
                              culture.ToTitleCase(KRTLocalization::GetMonthAbbreviation(day.month())), day.day()));
    const WBNDailyChallengeDayRecord record = dailyChallengeArchives->GetRecordForDay(day);
    SetDateStatusLabel(record);
    if (solvedIcon) {
        solvedIcon->SetStatus(record);
    }
    // A solved day or one with a game in progress offers a redeal. A day that was attempted but
    // has no game in progress still offers play.
    const bool canResume = record.status > Status::Attempted || Manager().IsDailyChallengeInProgress(day);
    playButton->label->setText(Get(canResume ? LocKey::WBN_REDEAL : LocKey::WBN_PLAY));
    playButtonParent->SetActive(true);
    if (playButtonFlasher) {
        playButtonFlasher->SetFlashing(true, 0.9f, 1.5f, 0.2f, true);
    }
}

// The text and the colour follow different tests. A day completed late reads as solved but keeps
// the unsolved colour; the on-time colour needs CompletedOnTime exactly.
void Elements::SetDateStatusLabel(const WBNDailyChallengeDayRecord& argRecord) {
    solvedStateLabel->setText(Get(argRecord.status > Status::Attempted ? LocKey::WBN_SOLVED : LocKey::WBN_UNSOLVED));
    solvedStateLabel->setColor(argRecord.status == Status::CompletedOnTime ? solvedOnTimeLabelColor
                                                                           : unsolvedLabelColor);
}

// Shows a value that the code has decided, without telling the listener. The manager would
// otherwise be asked to enable or disable notifications again each time the screen corrects its
// own switch.
void Elements::SetNotificationsToggleChecked(bool argIsChecked) {
    if (notificationsToggle->isOn() == argIsChecked) {
        return;
    }
    // The flag must be down while setIsOn runs, because the switch's change event leads to
    // ForwardNotificationsToggled. The previous value is put back rather than true, so a switch
    // that has no listener yet stays silent afterwards.
    const bool wasEnabled = std::exchange(notificationsToggleListenerEnabled, false);
    notificationsToggle->setIsOn(argIsChecked);
    notificationsToggleListenerEnabled = wasEnabled;
}

// Runs on every show of the screen. Removing the binding before adding it keeps a single one, so a
// second show does not report each change twice.
void Elements::SetCheckBoxOnValueChangedListener(Callback<void(bool)> argListener) {
    notificationsListener = std::move(argListener);
    // Only the screen's own listener is replaced: the switch keeps the one with which it draws its value.
    notificationsToggle->onValueChanged -= Bind(this, &Elements::ForwardNotificationsToggled);
    notificationsToggle->onValueChanged += Bind(this, &Elements::ForwardNotificationsToggled);
    notificationsToggleListenerEnabled = true;
}

// Passes on a change only when it came from the player and a listener has been set.
void Elements::ForwardNotificationsToggled(bool argIsOn) {
    if (notificationsToggleListenerEnabled && notificationsListener) {
        notificationsListener(argIsOn);
    }
}

void Elements::ShowMonthMessageBox(const std::string& argBody) {
    KRTUIManager::instance()->ShowMessageBox({.headerText = Get(LocKey::WBN_DAILY_CHALLENGES),
                                              .bodyText = argBody,
                                              .button1Text = Get(LocKey::WBN_OK),
                                              .button1Color = KRTMessageBoxConfig::BLUE});
}

// Reached from the button and from a drag to the right. The callback leads to the controller,
// which moves all layouts; calling SelectPreviousMonth here would move this one alone.
void Elements::HandlePreviousMonthClicked() {
    if (previousMonthButton->showDisabled()) {
        ShowMonthMessageBox(Get(LocKey::WBN_DAILY_CHALLENGE_NO_PAST_MONTH));
    } else if (previousMonthButtonCallback) {
        previousMonthButtonCallback();
    }
}

void Elements::HandleNextMonthClicked() {
    if (nextMonthButton->showDisabled()) {
        ShowMonthMessageBox(Get(LocKey::WBN_DAILY_CHALLENGE_NO_FUTURE_MONTH));
    } else if (nextMonthButtonCallback) {
        nextMonthButtonCallback();
    }
}

// Turns a sideways drag into one month change. The threshold scales with screen density: 40 gives
// 40 pixels at 160 dpi and 80 at 320 dpi. At 320 dpi a move of 90 across and 30 down passes, while
// 90 across and 100 down is ignored as mostly vertical.
void Elements::HandleDrag(const PointerEvent& argEvent) {
    const float threshold = changeMonthDragThreshold * KRTUtil::GetScreenDPI() / 160;
    const Vector2 move = argEvent.delta;
    if (changedMonthOnDrag || std::abs(move.x) < threshold || std::abs(move.x) < std::abs(move.y)) {
        return;
    }
    // Set before the handler runs and kept until the drag ends, so the drag events that follow
    // cannot skip several months or open the message box again.
    changedMonthOnDrag = true;
    // Dragging right pulls the earlier month into view, and dragging left the later one.
    if (move.x >= 0) {
        HandlePreviousMonthClicked();
    } else {
        HandleNextMonthClicked();
    }
}

// Releases what the layout loaded when the screen is dismissed. The Refresh made on the next show
// sets the theme and the trophy meter again.
void Elements::UnloadResources() {
    themedElements->UnloadCurrentTheme();
    if (solvedIcon) {
        solvedIcon->UnloadResources();
    }
    _trophyMeter->UnloadResources();
}

void Elements::SetDoneButtonCallback(const Action& argCallback) {
    ReplaceClick(doneButton, argCallback);
}

void Elements::SetHelpButtonCallback(const Action& argCallback) {
    ReplaceClick(helpButton, argCallback);
}

void Elements::SetPlayButtonCallback(const Action& argCallback) {
    playButtonAction = argCallback;
    ReplaceClick(playButton, argCallback);
}

// A layout without this object ignores the call, so the controller can make it for all layouts
// alike.
void Elements::SetLeaderboardButtonVisible(bool argIsVisible) {
    if (leaderboardVisibility) {
        leaderboardVisibility->SetActive(argIsVisible);
    }
}

void Elements::SetLeaderboardButtonCallback(const Action& argCallback) {
    if (leaderboardButton) {
        ReplaceClick(leaderboardButton, argCallback);
    }
}

void WBNDailyChallengeController::Fields(FieldVisitor& argField) {
    KRTDimmableMultiLayoutUI::Fields(argField);
    argField("onlyDimTablet", _onlyDimTablet);
}

// Wires each layout's buttons to actions that read the controller's own callbacks at the moment of
// the press. The game can therefore set or replace those callbacks before or after this call, and
// an empty one makes the press do nothing.
void WBNDailyChallengeController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts,
                                       const KRTITimeProvider& argTimeProvider,
                                       const WBNDailyChallengeArchives& argDailyChallengeArchives) {
    KRTMultiLayoutUIBase::Init(argCurrentLayout, argSupportedLayouts);
    ForEachLayout([&](Elements& argLayout) {
        argLayout.Init(argTimeProvider, argDailyChallengeArchives);
        // The month step is passed as a method pointer so that HandleMonthChange can run it on all
        // layouts, not just the one that was clicked.
        argLayout.SetPreviousMonthButtonCallback(
            Bind(this, [this] { HandleMonthChange(&Elements::SelectPreviousMonth); }));
        argLayout.SetNextMonthButtonCallback(Bind(this, [this] { HandleMonthChange(&Elements::SelectNextMonth); }));
        argLayout.SetDaySelectedCallback(Bind(this, &WBNDailyChallengeController::HandleDayPicked));
        argLayout.SetDoneButtonCallback(Bind(this, [this] {
            if (delOnDoneButtonPressed) {
                delOnDoneButtonPressed();
            }
        }));
        argLayout.SetHelpButtonCallback(Bind(this, [this] {
            if (delOnHelpButtonPressed) {
                delOnHelpButtonPressed();
            }
        }));
        argLayout.SetPlayButtonCallback(Bind(this, [this] {
            if (onPlayButtonPressedCB) {
                // The day is read when the button is pressed, so the game gets the current
                // selection and not the one at the time of wiring.
                onPlayButtonPressedCB(selectedDay());
            }
        }));
    });
}

// The presented element goes back to its origin after a layout change. A layout may have no
// presentation target, so it is tested first.
void WBNDailyChallengeController::HandleLayoutChanged(const KRTLayout& argCurrentLayout) {
    KRTDimmableMultiLayoutUI::HandleLayoutChanged(argCurrentLayout);
    if (const Ref<Transform> target = currentlyDisplayedElement()->GetPresentationTarget()) {
        target->setLocalPosition(Vector3(0));
    }
}

// Refreshes before attaching the switch listener, so the listener starts from the saved value.
// Layouts that are not on display are put straight into their presented state, ready for a later
// change of layout. The subscription to the manager is undone in ViewWasDismissed, so the two must
// stay paired.
void WBNDailyChallengeController::ViewWillBeShown() {
    ForEachLayout(&Elements::Refresh);
    ForEachLayout([this](Elements& argLayout) {
        if (&argLayout != &*currentlyDisplayedElement()) {
            argLayout.ForceElementsToPresented();
        }
        argLayout.SetCheckBoxOnValueChangedListener(
            Bind(this, &WBNDailyChallengeController::HandleNotificationsToggled));
    });
    Manager().onNotificationsDisabledExternally +=
        Bind(this, &WBNDailyChallengeController::HandleNotificationsDisabledExternally);
}

// The first visit opens the help, and later visits may get the month expiration popup instead, so
// the two never compete on one show. The flag is set before the help callback runs, so a show
// caused by that callback is no longer a first visit.
void WBNDailyChallengeController::ViewWasShown() {
    auto& manager = Manager();
    if (!manager.hasViewedDailyChallengeMenu) {
        manager.hasViewedDailyChallengeMenu = true;
        if (delOnHelpButtonPressed) {
            delOnHelpButtonPressed();
        }
        manager.onFTUEDaily.Trigger();
    } else {
        manager.AttemptDisplayDailyChallengeMonthExpirationPopup();
    }
}

// Undoes the subscription made in ViewWillBeShown; without this the next show would add it again.
// The manager may already be gone by now, hence the null test.
void WBNDailyChallengeController::ViewWasDismissed() {
    ForEachLayout(&Elements::UnloadResources);
    if (const auto manager = WBNDailyChallengeManager::instance()) {
        manager->onNotificationsDisabledExternally -=
            Bind(this, &WBNDailyChallengeController::HandleNotificationsDisabledExternally);
    }
}

// Going back acts like the done button. The result is true even when no done callback has been
// set.
bool WBNDailyChallengeController::HandleBackButtonPressed() {
    if (delOnDoneButtonPressed) {
        delOnDoneButtonPressed();
    }
    return true;
}

bool WBNDailyChallengeController::ShouldShowBannerAd() {
    return ShouldShowDailyChallengeBanner(currentlyDisplayedElement()->areBannerAdsSupported());
}

void WBNDailyChallengeController::ShowBannerAd(const std::shared_ptr<KRTInternalBannerAdDefinition>& argInternalAd) {
    ShowDailyChallengeBanner(*this, argInternalAd);
}

void WBNDailyChallengeController::HideBannerAd() {
    HideDailyChallengeBanner(*this);
}

void WBNDailyChallengeController::SetLeaderboardButtonVisible(bool argIsVisible) {
    ForEachLayout(&Elements::SetLeaderboardButtonVisible, argIsVisible);
}

void WBNDailyChallengeController::SetLeaderboardButtonCallback(const Action& argCallback) {
    ForEachLayout(&Elements::SetLeaderboardButtonCallback, argCallback);
}

// The layouts get an action that looks up trophyMeterCallback when pressed. The badges are updated
// after the callback has run, and in all layouts, so that they reflect whatever it changed.
void WBNDailyChallengeController::SetTrophyMeterButtonCallback(const Action& argCallback) {
    trophyMeterCallback = argCallback;
    ForEachLayout([this](Elements& argLayout) {
        argLayout.trophyMeter()->SetInteractionCallback(Bind(this, [this] {
            if (trophyMeterCallback) {
                trophyMeterCallback();
            }
            ForEachLayout([](Elements& argEach) { argEach.trophyMeter()->UpdateButtonBadge(); });
        }));
    });
}

// Chooses the day once and gives it to all layouts. Unlike SelectMonth it does not check that the
// month can be viewed, so the caller has to pass a suitable one. It also leaves onMonthSelected
// untriggered.
void WBNDailyChallengeController::PopulateCalendar(DateTime argMonth) {
    const DateTime day = Manager().GetBestAvailableDailyChallengeDateInMonth(argMonth);
    ForEachLayout([&](Elements& argLayout) {
        argLayout.SelectDay(day);
        argLayout.UpdateTheme();
    });
}

void WBNDailyChallengeController::SelectDay(DateTime argDay) {
    ForEachLayout(&Elements::SelectDay, argDay);
}

// Runs the step on all layouts and compares the first layout's month before and after. If the
// target month can't be viewed the two are equal and no signal goes out, though the tap sound
// still plays.
void WBNDailyChallengeController::HandleMonthChange(void (Elements::*argChange)()) {
    const DateTime before = instancedLayouts.front()->selectedMonth();
    ForEachLayout(argChange);
    WBNAudioHooks::Play(&WBNAudioHooks::defaultButtonTapSound);
    const DateTime after = instancedLayouts.front()->selectedMonth();
    if (onMonthSelected.count() > 0 && after != before) {
        onMonthSelected.Trigger(after);
    }
}

// The pick comes from one layout's calendar and is copied to all of them, so that changing layout
// keeps the selected day.
void WBNDailyChallengeController::HandleDayPicked(DateTime argDay) {
    ForEachLayout(&Elements::SelectDay, argDay);
    WBNAudioHooks::Play(&WBNAudioHooks::defaultButtonTapSound);
}

// Uses the silent setter, so correcting the switches here does not lead back into
// HandleNotificationsToggled.
void WBNDailyChallengeController::SetAllToggles(bool argIsOn) {
    ForEachLayout(&Elements::SetNotificationsToggleChecked, argIsOn);
}

// Switching on asks the manager first and lets its answer set the switches; switching off takes
// effect at once. Either way the other layouts' switches are brought into line with the one the
// player touched.
void WBNDailyChallengeController::HandleNotificationsToggled(bool argIsOn) {
    auto& manager = Manager();
    if (argIsOn) {
        manager.EnableNotifications(
            Bind(this,
                 [this](bool argIsGranted) {
                     // A refusal turns the switches back off before the message box appears, so
                     // declining the box needs no further action.
                     SetAllToggles(argIsGranted);
                     if (argIsGranted) {
                         return;
                     }
                     KRTUIManager::instance()->ShowMessageBox({.headerText = Get(LocKey::WBN_ALLOW_NOTIFICATIONS_TITLE),
                                                               .bodyText = Get(LocKey::WBN_ALLOW_NOTIFICATIONS_MESSAGE),
                                                               .iconResourceName = "img_messagebox_warning",
                                                               .button1Text = Get(LocKey::WBN_NO_THANKS),
                                                               .button1Color = KRTMessageBoxConfig::GREY,
                                                               .button2Text = Get(LocKey::WBN_YES),
                                                               .button2Color = KRTMessageBoxConfig::GREEN,
                                                               .button2Action = Bind(this, [this] {
                                                                   // The empty callback means that this second request
                                                                   // cannot open the refusal box again. The switches
                                                                   // are turned on here because no answer will come
                                                                   // back to do it, and then the system's notification
                                                                   // page opens.
                                                                   Manager().EnableNotifications(
                                                                       {}, NOTIFICATIONS_ENABLED_ANALYTIC_TYPE, false);
                                                                   SetAllToggles(true);
                                                                   KRTUtil::OpenAppNotificationsPage();
                                                               })});
                 }),
            NOTIFICATIONS_ENABLED_ANALYTIC_TYPE, true);
    } else {
        manager.DisableNotifications();
        SetAllToggles(false);
    }
    WBNAudioHooks::Play(&WBNAudioHooks::defaultSettingChangedSound);
}
