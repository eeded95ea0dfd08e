/*
 * Decides when each of the four daily challenge boxes may appear, shows it and acts on the answer.
 * An attempt checks the box's conditions against the clock, its own saved dates and the manager's
 * state, then shows the box and records the showing, which holds back the next one. Accepting
 * leads through the manager to a game or to switching on notifications. The expiration warning
 * also delays the notification prompt, so the boxes are not fully independent.
 */
#include "events/daily/WBNDailyChallengePrompts.h"

#include "core/app/KRTAppSessionInfo.h"
#include "core/time/KRTDateTime.h"
#include "core/time/KRTUtilDates.h"
#include "events/daily/WBNDailyChallengeManager.h"
#include "ui/text/KRTLocalization.h"
#include "ui/text/LocString.h"
#include "ui/views/KRTMessageBoxConfig.h"
#include "ui/views/KRTUIManager.h"

namespace {

using LocStringExtentions::Get;
using Reminder = WBNDailyChallengeInGameReminder;
using NotificationPrompt = WBNDailyChallengeNotificationPrompt;
using IntroPrompter = WBNDailyChallengesIntroPrompter;
using Expiration = WBNDailyChallengeMonthExpirationNotification;

constexpr int EXPIRATION_WARNING_DAYS = 7;
constexpr int DAYS_BETWEEN_EXPIRATION_WARNINGS = 10;

// Needs a live manager, as there is no null check.
WBNDailyChallengeManager& Manager() {
    return *WBNDailyChallengeManager::instance();
}

void Play(DateTime argDate) {
    KRTUIManager::instance()->DismissAllViewsImmediately();
    Manager().PlayDailyChallengeGame(argDate);
}

// Starts from the earliest playable day, which on 25 March is 1 February, and picks the best day
// in that month. If the day found is already solved, nothing is left to play there and the button
// starts no game.
void PlayInOldestMonth() {
    const DateTime day = Manager().GetBestAvailableDailyChallengeDateInMonth(
        Manager().GetFurthestPlayableDateInThePast(KRTDateTime::Now()));
    if (!Manager().HasChallengeBeenCompleted(day)) {
        Play(day);
    }
}

}  // namespace

bool Reminder::AttemptToShow() {
    if (!ShouldShow()) {
        return false;
    }
    Show();
    return true;
}

// Stands in for today's notification, so one must be scheduled for today and its time must not
// have passed: with the default 20:00, a check at 15:00 can succeed and one at 20:01 cannot.
// Having opened the daily challenge screen today also rules it out. A solved today is no obstacle
// while later days are playable.
bool Reminder::ShouldShow() const {
    const auto& manager = Manager();
    const DateTime today = KRTDateTime::Today();
    return lastDisplayedDate != today && manager.uiLastShown.date() != today &&
           manager.IsNotificationScheduledForDate(today) &&
           KRTDateTime::Now() <= manager.GetNotificationTimeForDate(today) &&
           (!manager.HasChallengeBeenCompleted(today) || manager.GetFurthestPlayableDateInTheFuture() != today);
}

void Reminder::Show() {
    // The date to play is worked out when the button is pressed, not when the box opens. It is the
    // furthest playable day, which is today unless future days are open.
    KRTUIManager::instance()->ShowMessageBox(
        {.headerText = Get(LocKey::WBN_DAILY_CHALLENGE_IN_GAME_REMINDER_TITLE),
         .bodyText = Manager().jeweledCrownReminderMessageBoxBodyText(),
         .iconResourceName = Manager().jeweledCrownMessageBoxIcon(),
         .button1Text = Get(LocKey::WBN_DAILY_CHALLENGE_IN_GAME_REMINDER_NO),
         .button1Color = KRTMessageBoxConfig::GREY,
         .button2Text = Get(LocKey::WBN_DAILY_CHALLENGE_IN_GAME_REMINDER_YES),
         .button2Color = KRTMessageBoxConfig::GREEN,
         .button2Action = [] { Play(Manager().GetFurthestPlayableDateInTheFuture()); }});
    // Recorded on showing, whatever the player answers.
    lastDisplayedDate = KRTDateTime::Today();
}

void Reminder::SaveMyData(KRTIStorageWriter& argWriter) {
    argWriter.SetDateTime(LAST_DISPLAYED_DATE_KEY, lastDisplayedDate);
}

void Reminder::LoadMyData(KRTIStorageReader& argReader) {
    lastDisplayedDate = argReader.GetDateTime(LAST_DISPLAYED_DATE_KEY, {});
}

// Takes all its inputs as arguments, so the rule can be evaluated without a manager or a clock.
// The gap runs from the moment of the last showing: a box shown on 1 March at 15:00 may return
// from 8 March at 15:00, up to three showings in total.
bool NotificationPrompt::ShouldShow(int argNumTimesDisplayed, bool argNotificationsEnabled, DateTime argCurrTime,
                                    DateTime argEarliestDisplayDate, DateTime argLastTimeDisplayed) {
    return argNumTimesDisplayed < MAX_NUM_TIMES_SHOWN && !argNotificationsEnabled &&
           argCurrTime >= argEarliestDisplayDate &&
           (argCurrTime - argLastTimeDisplayed).totalDays() >= MIN_DAYS_BETWEEN_PROMPTS;
}

bool NotificationPrompt::ShouldShow() const {
    return ShouldShow(numTimesDisplayed, Manager().notificationsEnabled, KRTDateTime::Now(), earliestDisplayDate,
                      lastTimeDisplayed);
}

bool NotificationPrompt::AttemptToShow() {
    if (!ShouldShow()) {
        return false;
    }
    // Must come before `Show`, which raises the count. Here the count is still the zero-based
    // number of this showing, so the first one reports `NotificationPrompt1`.
    ReportShowing(AnalyticType::NotificationPrompt1, numTimesDisplayed);
    Show();
    return true;
}

// Counts the showing whatever the answer. The counters are private, so an override that does not
// call this version leaves its showing uncounted and the limits without effect.
void NotificationPrompt::Show() {
    KRTUIManager::instance()->ShowMessageBox({.headerText = Get(LocKey::WBN_DAILY_CHALLENGE_NOTIFICATION_PROMPT_TITLE),
                                              .bodyText = Get(LocKey::WBN_DAILY_CHALLENGE_NOTIFICATION_PROMPT_TEXT),
                                              .iconResourceName = "img_messagebox_thumbs_up",
                                              .button1Text = Get(LocKey::WBN_DAILY_CHALLENGE_NOTIFICATION_PROMPT_NO),
                                              .button1Color = KRTMessageBoxConfig::GREY,
                                              .button2Text = Get(LocKey::WBN_DAILY_CHALLENGE_NOTIFICATION_PROMPT_YES),
                                              .button2Color = KRTMessageBoxConfig::BLUE,
                                              .button2Action = Bind(&Manager(), [this] { Accept(); })});
    lastTimeDisplayed = KRTDateTime::Now();
    ++numTimesDisplayed;
}

void NotificationPrompt::Accept() {
    Manager().EnableNotifications({}, "Intro", true);
    // `Show` has already raised the count, hence the minus one: accepting the first box gives 1 -
    // 1 = 0 and reports `NotificationYes1`. This reports the press of the button, even if the
    // system permission is then refused.
    ReportShowing(AnalyticType::NotificationYes1, numTimesDisplayed - 1);
}

// Relies on each group of `AnalyticType` having `MAX_NUM_TIMES_SHOWN` consecutive values.
// `NotificationYes1` is 3, so showing 2 gives 5, `NotificationYes3`. Without the range check, a
// fourth showing would turn `NotificationPrompt1` into `NotificationYes1`.
void NotificationPrompt::ReportShowing(AnalyticType argFirst, int argShowing) const {
    if (argShowing >= 0 && argShowing < MAX_NUM_TIMES_SHOWN) {
        sendAnalytic.Trigger(AnalyticType(int(argFirst) + argShowing));
    }
}

void NotificationPrompt::SaveMyData(KRTIStorageWriter& argWriter) {
    argWriter.SetInt(NUM_TIMES_DISPLAYED_KEY, numTimesDisplayed);
    argWriter.SetDateTime(LAST_TIME_DISPLAYED_KEY, lastTimeDisplayed);
    argWriter.SetDateTime(EARLIEST_DISPLAY_DATE_KEY, earliestDisplayDate);
}

void NotificationPrompt::LoadMyData(KRTIStorageReader& argReader) {
    numTimesDisplayed = argReader.GetInt(NUM_TIMES_DISPLAYED_KEY, 0, 0, Ranges::MOST_COUNT);
    lastTimeDisplayed = argReader.GetDateTime(LAST_TIME_DISPLAYED_KEY, {});
    earliestDisplayDate = argReader.GetDateTime(EARLIEST_DISPLAY_DATE_KEY, {});
}

bool IntroPrompter::AttemptToShowDailyChallengeIntroPrompt(int argNumGamesWon) {
    // A single challenge played ends this prompt for good, as long as the archives remember it.
    if (argNumGamesWon < NORMAL_GAMES_WON_REQ || Manager().archives().HasPlayedAnyChallenge() ||
        KRTDateTime::UtcNow() < nextShowDateTime) {
        return false;
    }
    ShowDailyChallengeIntroPrompt();
    return true;
}

void IntroPrompter::ShowDailyChallengeIntroPrompt() {
    // Set before the box opens, so the wait starts even if the player never answers.
    SetNextShowDateTime();
    triggerAnalytic.Trigger(IntroAnalytic::Prompted);
    KRTUIManager::instance()->ShowMessageBox(
        {.headerText = Get(LocKey::WBN_DAILY_CHALLENGE_INTRO_TITLE),
         .bodyText = Get(LocKey::WBN_DAILY_CHALLENGE_INTRO_BODY),
         .iconResourceName = Manager().jeweledCrownMessageBoxIcon(),
         .button1Text = Get(LocKey::WBN_DAILY_CHALLENGE_INTRO_NO),
         .button1Color = KRTMessageBoxConfig::GREY,
         .button1Action = Bind(&Manager(), [this] { triggerAnalytic.Trigger(IntroAnalytic::Dismissed); }),
         .button2Text = Get(LocKey::WBN_DAILY_CHALLENGE_INTRO_YES),
         .button2Color = KRTMessageBoxConfig::GREEN,
         .button2Action = Bind(&Manager(), [this] {
             // Reported before the views are dismissed and the game is dealt.
             triggerAnalytic.Trigger(IntroAnalytic::Play);
             PlayDailyChallenge();
         })});
}

// UTC keeps a change of time zone from shortening or lengthening the seven days.
void IntroPrompter::SetNextShowDateTime() {
    nextShowDateTime = KRTDateTime::UtcNow().AddDays(DAYS_BETWEEN_PROMPTS);
}

// Unlike `Play`, this leaves the choice of day to the game.
void IntroPrompter::PlayDailyChallenge() {
    KRTUIManager::instance()->DismissAllViewsImmediately();
    Manager().DealNextBestDailyChallengeGame();
}

void IntroPrompter::SaveMyData(KRTIStorageWriter& argWriter) {
    argWriter.SetDateTime(NEXT_SHOW_DATE_TIME_KEY, nextShowDateTime);
}

void IntroPrompter::LoadMyData(KRTIStorageReader& argReader) {
    // With nothing saved, the date is the time of loading, so the prompt is not held back by it.
    nextShowDateTime = argReader.GetDateTime(NEXT_SHOW_DATE_TIME_KEY, KRTDateTime::UtcNow());
}

bool Expiration::AttemptToShow() {
    return AttemptToShow(KRTDateTime::Today());
}

bool Expiration::AttemptToShow(DateTime argCurrentDateTime) {
    if (!ShouldShow(argCurrentDateTime)) {
        return false;
    }
    // Not saved, so it limits the warning to one per run; `lastDayShown` carries the longer gap
    // across runs.
    wasShown = true;
    Show();
    return true;
}

// The five crowns are counted in the current month, as a sign of regular play, while the trophy
// looked at is last month's, the one about to be closed. No warning comes if that is already Gold,
// or while another popup is open.
bool Expiration::ShouldShow(DateTime argCurrDate) const {
    const auto& manager = Manager();
    // Today is not counted: 24 March gives 31 - 24 = 7, the first day that qualifies, and the last
    // of the month gives 0. That window of eight days is shorter than the ten-day gap, so one
    // month's end gets one warning at most.
    const int daysLeft = DateTime::DaysInMonth(argCurrDate.year(), argCurrDate.month()) - argCurrDate.day();
    return !wasShown && !KRTAppSessionInfo::isFreshInstall() &&
           manager.GetNumCrownsEarnedInMonth(argCurrDate) >= MINIMUM_COMPLETED_CHALLENGES_FOR_WARNING &&
           daysLeft <= EXPIRATION_WARNING_DAYS && !KRTUIManager::instance()->IsShowingUI<KRTIPopup>() &&
           (argCurrDate - lastDayShown).totalDays() >= DAYS_BETWEEN_EXPIRATION_WARNINGS &&
           manager.GetTrophyTypeEarnedInMonth(argCurrDate.AddMonths(-1)) != WBNDailyChallengeTrophyType::Gold;
}

// Reads the clock itself rather than taking the date given to `AttemptToShow`. The text names the
// month that closes and the month whose start closes it: February and April when shown in March,
// December and February when shown in January.
void Expiration::Show() {
    const DateTime now = KRTDateTime::Now();
    lastDayShown = now;
    KRTUIManager::instance()->ShowMessageBox(
        {.headerText = Get(LocKey::WBN_DAILY_CHALLENGES_EXPIRATION_HEADER),
         .bodyText = LocStringExtentions::Format(LocKey::WBN_DAILY_CHALLENGES_EXPIRATION_MESSAGE,
                                                 KRTLocalization::GetMonthName(now.AddMonths(-1).month(), false),
                                                 KRTLocalization::GetMonthName(now.AddMonths(1).month(), false)),
         .iconResourceName = "img_messagebox_warning",
         .button1Text = Get(LocKey::WBN_DAILY_CHALLENGES_EXPIRATION_DISMISS_BUTTON),
         .button1Color = KRTMessageBoxConfig::GREY,
         .button2Text = Get(LocKey::WBN_DAILY_CHALLENGES_EXPIRATION_AFFIRM_BUTTON),
         .button2Color = KRTMessageBoxConfig::GREEN,
         .button2Action = &PlayInOldestMonth});
    // A full day from this moment: after a warning at 15:00, the notification prompt waits until
    // 15:00 tomorrow.
    Manager().notificationPrompt.ForbidPromptUntilDate(now.AddDays(1));
}

void Expiration::SaveMyData(KRTIStorageWriter& argWriter) {
    argWriter.SetDateTime(LAST_DAY_SHOWN_KEY, lastDayShown);
}

void Expiration::LoadMyData(KRTIStorageReader& argReader) {
    lastDayShown = argReader.GetDateTime(LAST_DAY_SHOWN_KEY, {});
}
