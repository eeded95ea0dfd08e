// How the goals manager gets the player's attention: toasts, the badge and reminders.

#include "core/app/KRTAppManager.h"
#include "core/app/KRTAppSessionInfo.h"
#include "core/device/KRTUtilDevice.h"
#include "core/timers/KRTTimer.h"
#include "goals/daily/WBNGoalsManager.h"
#include "goals/toasts/WBNGoalToastConfigs.h"
#include "metaui/manager/WBNStandardUIManager.h"
#include "metaui/messagebox/WBNMessageBoxController.h"
#include "metaui/toasts/WBNToastSystem.h"
#include "services/notifications/KRTNotificationManager.h"

namespace {

using LocStringExtentions::Get;

constexpr float TOAST_SECONDS = 4;
constexpr float NEW_GOALS_TOAST_DELAY = 0.1f;
constexpr float FRESH_INSTALL_TOAST_DELAY = 1.5f;
constexpr int CHANNEL_IMPORTANCE = 2;
// Runs parallel to NOTIFICATION_DAYS: the loop that schedules reminders uses one index for both,
// so index 3 pairs day 7 with the D7 text. A day added or moved in one array needs the same change
// in the other, and in the codes from GetNotificationRequestCodes.
constexpr std::array NOTIFICATION_DAY_BODY_KEYS = {
    LocKey::WBN_GOAL_NOTIFICATION_D1_BODY, LocKey::WBN_GOAL_NOTIFICATION_D2_BODY, LocKey::WBN_GOAL_NOTIFICATION_D3_BODY,
    LocKey::WBN_GOAL_NOTIFICATION_D7_BODY, LocKey::WBN_GOAL_NOTIFICATION_D30_BODY};

// Null while there is no UI manager, so callers test the result before using it.
Ref<WBNToastSystem> Toasts() {
    const auto ui = WBNStandardUIManager::wbnInstance();
    return ui ? ui->toastSystem : nullptr;
}

// Returns false both when there is no toast system and when the system turns the toast down.
// ShowNewGoalsToast relies on that answer to bring the badge back.
bool Enqueue(const WBNToastSystem::Config& argToast) {
    argToast->canBeDismissedEarly = false;
    return Toasts() && Toasts()->EnqueueToast(argToast);
}

void RefreshSettingsMenu() {
    WBNStandardUIManager::wbnInstance()->RefreshSettingsMenu();
}

}  // namespace

// The field is set first because the badge update reads it. With animations off the badge
// condition below fails, so switching off clears the badge as well as the toasts. Listeners hear
// of the change last, once both are done.
void WBNGoalsManager::SetGoalAnimationsEnabled(bool argEnabled) {
    _goalAnimationsEnabled = argEnabled;
    if (!argEnabled) {
        UpdateGoalsButtonBadgeIfNeeded();
        DismissGoalToasts();
    }
    animationsToggled.Trigger(argEnabled);
}

void WBNGoalsManager::UpdateGoalsButtonBadgeIfNeeded() {
    // A queued new-goals toast holds the badge back. With animations on and old goals waiting, the
    // badge is off while isNewGoalsToastQueued is true and on once it is false. Until the tutorial
    // has been shown, the badge needs no old goals.
    SetGoalsButtonBadged(_goalAnimationsEnabled && (hasOldGoals() || !hasEverShownGoalsTutorial) &&
                         !isNewGoalsToastQueued);
}

// Works by unhooking the handler that EnableNewGoalsToast adds, so onNewGoalsReady still fires for
// its other listeners.
void WBNGoalsManager::PreventNewGoalsToast() {
    onNewGoalsReady -= Bind(this, &WBNGoalsManager::AttemptShowNewGoalsToast);
}

void WBNGoalsManager::EnableNewGoalsToast() {
    onNewGoalsReady += Bind(this, &WBNGoalsManager::AttemptShowNewGoalsToast);
}

void WBNGoalsManager::DismissGoalToasts() {
    if (const auto toasts = Toasts()) {
        toasts->DismissToastsOfType<WBNNewGoalsToastConfig>();
        toasts->DismissToastsOfType<WBNGoalsProgressToastConfig>();
    }
}

// The toast appears after a delay, longer on a fresh install. The queued flag goes up now rather
// than when the toast shows, so a badge update during the wait already leaves the badge off.
void WBNGoalsManager::AttemptShowNewGoalsToast() {
    if (_goalAnimationsEnabled) {
        const float delay = KRTAppSessionInfo::isFreshInstall() ? FRESH_INSTALL_TOAST_DELAY : NEW_GOALS_TOAST_DELAY;
        KRTCountdownTimer::StartNew(delay, Bind(this, &WBNGoalsManager::ShowNewGoalsToast));
        isNewGoalsToastQueued = true;
    }
}

void WBNGoalsManager::ShowNewGoalsToast() {
    // The check mark's target is asked for here, after the delay, and not when the toast was
    // queued. The last callback lowers the queued flag, which lets later badge updates show the
    // badge again.
    const auto toast = std::make_shared<WBNNewGoalsToastConfig>(
        Get(LocKey::WBN_NEW_GOALS_TOAST), uiCheckmarkCallback(), nullptr, TOAST_SECONDS,
        Bind(this, [this] { onToastTapped.Trigger(); }), Bind(this, &WBNGoalsManager::OnNewGoalsToastDismissed), true,
        Bind(this, [this] { isNewGoalsToastQueued = false; }));
    if (!Enqueue(toast)) {
        // No toast will bring the badge.
        isNewGoalsToastQueued = false;
        // Must follow the lowering of the flag, or the update would still find a toast queued and
        // keep the badge off.
        UpdateGoalsButtonBadgeIfNeeded();
    }
}

void WBNGoalsManager::ShowGoalsProgressToast(WBNGoal& argGoal) {
    // Goals that are judged only at game over show no progress, and neither does any goal while
    // animations are off.
    if (!ShouldShowGoalsProgressToast(argGoal)) {
        return;
    }
    // Finds the slot by the goal's address, not by its content. A goal in the third slot gives
    // slot 2, and the toast is passed 3, as its number counts from one.
    const auto found = std::ranges::find(currentGoals, &argGoal, &WBNGoalPtr::get);
    const int slot = found == currentGoals.end() ? 1 : int(found - currentGoals.begin());
    Enqueue(std::make_shared<WBNGoalsProgressToastConfig>(GetGoalProgressToastTextForIndex(slot), slot + 1,
                                                          currentGoals[slot], TOAST_SECONDS,
                                                          Bind(this, [this] { onToastTapped.Trigger(); }), Action(),
                                                          Bind(this, [this] { audioHooks().progressToast.Play(); })));
}

// The order matters: the eligibility check may clear the flag that RefreshNotifications reads. If
// it does, the refresh still cancels the earlier reminders and schedules none.
void WBNGoalsManager::InitializeNotifications() {
    KRTNotificationManager::instance()->RegisterNotificationChannel(std::make_shared<KRTNotificationChannel>(
        NOTIFICATION_CHANNEL_ID, Get(LocKey::WBN_GOALS), Get(LocKey::WBN_DAILY_GOALS), CHANNEL_IMPORTANCE,
        GetNotificationRequestCodes()));
    VerifyNotificationsEligibility();
    RefreshNotifications();
}

void WBNGoalsManager::VerifyNotificationsEligibility() {
    // Permission can be withdrawn outside the game, so a stored "on" is checked against the
    // platform. The settings menu is refreshed only if the setting changed.
    if (_goalNotificationsEnabled && !KRTNotificationManager::instance()->localNotificationsEnabled()) {
        _goalNotificationsEnabled = false;
        RefreshSettingsMenu();
    }
}

// Switching on leaves the flag alone until the permission answer arrives; switching off takes
// effect at once.
void WBNGoalsManager::SetGoalNotificationsEnabled(bool argEnabled) {
    if (argEnabled) {
        EnableDailyGoalNotifications({}, true);
    } else {
        DoSetGoalNotificationsEnabled(false);
    }
}

void WBNGoalsManager::DoSetGoalNotificationsEnabled(bool argEnabled) {
    _goalNotificationsEnabled = argEnabled;
    RefreshNotifications();
}

void WBNGoalsManager::EnableDailyGoalNotifications(Callback<void(bool)> argCallback,
                                                   bool argOnlyEnableIfPermissionGranted) {
    // The caller's callback is captured by value because the answer may come after this method has
    // returned. If reminders are already on, the answer changes nothing and opens no prompt, but
    // it is still passed on.
    const NotificationRequestCallback onAnswer = Bind(this, [this, argCallback](bool argGranted) {
        if (!_goalNotificationsEnabled) {
            argGranted ? DoSetGoalNotificationsEnabled(true) : ShowOpenSettingsPrompt();
        }
        argCallback(argGranted);
    });
    if (argOnlyEnableIfPermissionGranted) {
        KRTNotificationManager::instance()->RegisterForLocalNotifications(onAnswer);
    } else {
        // Without the permission condition, nobody is asked and the answer counts as granted.
        onAnswer(true);
    }
}

void WBNGoalsManager::RefreshNotifications() {
    // Cancelling comes first and does not depend on the setting. That makes this one method serve
    // for switching off, where nothing is scheduled afterwards, and for moving reminders forward
    // from today.
    KRTNotificationManager::instance()->CancelLocalNotifications(GetNotificationRequestCodes());
    ScheduleLocalNotificationsIfNeeded();
}

void WBNGoalsManager::ScheduleLocalNotificationsIfNeeded() {
    if (!_goalNotificationsEnabled || !IsGoalsEnabled()) {
        return;
    }
    KRTNotificationManager& notifications = *KRTNotificationManager::instance();
    const std::vector<int> requestCodes = GetNotificationRequestCodes();
    // Steps back from the next refresh to the current goal day, cuts the time to midnight and adds
    // the reminder hour. If the next refresh is Tuesday 00:00, this gives Monday 20:00, and the
    // day offsets 1, 2, 3 and 7 fall on Tuesday, Wednesday, Thursday and the next Monday, each at
    // 20:00.
    const DateTime today = GetNextRefreshDate().AddDays(-1).date().AddHours(notificationHour);
    KRTNotification reminder;
    reminder.notificationChannelID = NOTIFICATION_CHANNEL_ID;
    reminder.title = Get(LocKey::WBN_DAILY_CHALLENGE_NOTIFICATION_TITLE);
    reminder.largeIconName = notifications.GetDefaultNotificationIconName();
    reminder.actionTitle = Get(LocKey::WBN_DAILY_CHALLENGE_NOTIFICATION_ACTION);
    reminder.userInfo = JsonObject{{NOTIFICATION_FLAG, true}};
    for (size_t i = 0; i < NOTIFICATION_DAYS.size(); ++i) {
        // Only the code, body and date differ between reminders; the rest is set once above. The
        // checked access throws if the game returns fewer codes than there are days.
        reminder.requestCode = requestCodes.at(i);
        reminder.body =
            LocStringExtentions::Format(NOTIFICATION_DAY_BODY_KEYS[i], KRTAppManager::instance()->GetAppTitle());
        reminder.fireDate = today.AddDays(NOTIFICATION_DAYS[i]);
        notifications.ScheduleLocalNotification(reminder);
    }
}

void WBNGoalsManager::ShowOpenSettingsPrompt() {
    const Action openSettings = Bind(this, [this] {
        // The setting goes on before the player has allowed anything on the settings page. If
        // permission is still missing when VerifyNotificationsEligibility next runs, it switches
        // the setting off again.
        DoSetGoalNotificationsEnabled(true);
        KRTUtil::OpenAppNotificationsPage();
    });
    const auto ui = WBNStandardUIManager::wbnInstance();
    const auto box = ui->CreateMessageBox();
    // Declining leaves the setting off and refreshes the settings menu, so that the menu can match
    // the stored value.
    box->SetTitle(Get(LocKey::WBN_ALLOW_NOTIFICATIONS_TITLE))
        .SetMainText(Get(LocKey::WBN_ALLOW_NOTIFICATIONS_MESSAGE))
        .SetImage("img_messagebox_warning")
        .SetButton1(Get(LocKey::WBN_NO_THANKS), &RefreshSettingsMenu, WBNMessageBoxButtonColor::Red)
        .SetButton2(Get(LocKey::WBN_YES), openSettings, WBNMessageBoxButtonColor::Green);
    ui->ShowView(box);
}
