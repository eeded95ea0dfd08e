/*
 * Runs a daily challenge whose whole game is one stored date: dealing a day sets it, winning takes
 * it out, and while it is set that day counts as in progress. The demo buttons call the manager,
 * which answers with reports, animations or views. The calendar, the help and the trophy room are
 * instantiated for each visit, while the victory banner is made once and shared. The date is saved
 * beside the base manager's data, so a dealt game is still there after a restart.
 */
#include "host/ShowcaseDailyDemos.h"

#include "events/daily/WBNDailyChallengeController.h"
#include "events/daily/WBNDailyChallengeVictoryAnimation.h"
#include "events/daily/WBNTrophyRoom.h"
#include "host/ShowcaseUIManager.h"
#include "services/network/KRTServerTimeManager.h"
#include "ui/text/LocString.h"

REGISTER_COMPONENT(ShowcaseDailyManager);

namespace {

using Status = WBNDailyChallengeDayStatus;
using Trophy = WBNDailyChallengeTrophyType;
using LocStringExtentions::Get;

/// The game in progress, which a restart resumes.
constexpr const char* DEALT_DATE_KEY = "ShowcaseDailyDealtDate";

// Needs the running UI manager to be a ShowcaseUIManager, since the result of the cast is
// dereferenced at once.
ShowcaseUIManager& UI() {
    return *KRTUIManager::instance().As<ShowcaseUIManager>();
}

std::string Day(DateTime argDate) {
    return ToText(argDate, "yyyy-MM-dd");
}

}  // namespace

void AddDailyChallengeDemos(ShowcaseUIManager& argUI) {
    const auto manager = WBNDailyChallengeManager::instance().As<ShowcaseDailyManager>();
    // The cast gives nothing for a manager of another type either, so the buttons depend on this
    // very class being in the scene.
    if (!manager) {
        return;
    }
    argUI.AddDemo("Calendar", Bind(manager, &ShowcaseDailyManager::ShowCalendar));
    argUI.AddDemo("Solve", Bind(manager, &ShowcaseDailyManager::Win));
    argUI.AddDemo("Trophies", Bind(manager, &ShowcaseDailyManager::ShowTrophyRoom));
    argUI.AddDemo("Crowns", Bind(manager, &ShowcaseDailyManager::ReportDay));
    argUI.AddDemo(
        "Invite", Bind(manager, [manager, &argUI] {
            argUI.Report(manager->introPrompt.AttemptToShowDailyChallengeIntroPrompt(3) ? "invited" : "not invited");
        }));
    argUI.AddDemo("Remind", Bind(manager, [manager, &argUI] {
                      argUI.Report(manager->notificationPrompt.AttemptToShow() ? "asked" : "not asked");
                  }));
}

void ShowcaseDailyManager::DoFirstUpdate() {
    // The base class gets the server clock before its first update runs, so the clock is already
    // in place for whatever that update does.
    Init(*KRTServerTimeManager::instance());
    WBNDailyChallengeManager::DoFirstUpdate();
}

void ShowcaseDailyManager::SaveMyData(KRTIStorageWriter& argWriter) {
    WBNDailyChallengeManager::SaveMyData(argWriter);
    argWriter.SetDateTime(DEALT_DATE_KEY, dealtDate);
}

void ShowcaseDailyManager::LoadMyData(KRTIStorageReader& argReader) {
    WBNDailyChallengeManager::LoadMyData(argReader);
    // The fallback is the same empty date that Win leaves behind, so a first run starts with
    // nothing dealt.
    dealtDate = argReader.GetDateTime(DEALT_DATE_KEY, {});
}

// The calendar goes first because its play button leads here; without an open calendar that step
// does nothing. The time of day is dropped, so 14:30 on the 3rd is kept as the 3rd, which is the
// form IsDailyChallengeInProgress compares with. The date is stored before the base class is told,
// so the day already counts as in progress during those calls.
void ShowcaseDailyManager::PlayDailyChallengeGame(DateTime argDateToPlay) {
    DismissCalendar();
    dealtDate = argDateToPlay.date();
    HandleDailyChallengeGameDealt(dealtDate);
    MarkChallengeAsAttempted(dealtDate);
    UI().Report("dealt " + Day(dealtDate));
}

void ShowcaseDailyManager::DealNextBestDailyChallengeGame() {
    PlayDailyChallengeGame(GetNextBestAvailableDailyChallengeDate(KRTServerTimeManager::instance()->currentTime()));
}

// Makes the banner at first use and returns the same one afterwards. Subscribing inside this
// branch matters: outside it, each victory would add another layout handler. The banner starts
// inactive.
Ref<WBNDailyChallengeVictoryAnimation> ShowcaseDailyManager::Banner() {
    if (!banner) {
        ShowcaseUIManager& ui = UI();
        banner = Template<WBNDailyChallengeVictoryAnimation>("daily/victory_banner").Instantiate(ui.GetUiRoot());
        banner->Init(KRTUIManager::currentLayout(), ui.supportedLayouts());
        ui.onLayoutChanged += Bind(banner, &WBNDailyChallengeVictoryAnimation::HandleLayoutChanged);
        banner->sceneObject().SetActive(false);
    }
    return banner;
}

void ShowcaseDailyManager::Win() {
    if (dealtDate == DateTime::MinValue()) {
        UI().Report("nothing dealt");
        return;
    }
    // Taking the date out ends the game whatever follows, so a second press reports that nothing
    // is dealt, even if this day turns out to be solved already.
    const DateTime day = std::exchange(dealtDate, {});
    // Has to be read before the day is marked, as the new crown may raise the month's trophy. Only
    // a difference between the two readings plays the trophy sequence.
    const Trophy before = GetTrophyTypeEarnedInMonth(day);
    if (!MarkChallengeAsCompleted(day)) {
        UI().Report("already solved");
        return;
    }
    // Read after the marking, because the day's record says whether the completion was on time
    // only once it has been made.
    const bool isOnTime = archives().GetRecordForDay(day).status == Status::CompletedOnTime;
    UI().Report(isOnTime ? "jeweled crown" : "crown");
    UI().Play(std::make_shared<WBNCrownVictoryAnimationSequence>(Banner(), day));
    if (const Trophy after = GetTrophyTypeEarnedInMonth(day); after != before) {
        UI().Play(std::make_shared<WBNTrophyVictoryAnimationSequence>(Banner(), day));
    }
    DisplayNonJeweledPromptIfNeeded();
}

void ShowcaseDailyManager::ShowCalendar() {
    ShowcaseUIManager& ui = UI();
    calendar =
        Template<WBNDailyChallengeController>("daily/calendar").Instantiate(ui.GetUIRootCanvas().item1->transform());
    calendar->Init(KRTUIManager::currentLayout(), ui.supportedLayouts(), *KRTServerTimeManager::instance(), archives());
    calendar->SetDoneButtonCallback(Bind(this, &ShowcaseDailyManager::DismissCalendar));
    calendar->SetHelpButtonCallback(Bind(this, &ShowcaseDailyManager::ShowHelp));
    calendar->SetPlayButtonCallback(Bind(this, &ShowcaseDailyManager::PlayDailyChallengeGame));
    // This way into the trophy room also sets the flag. The Trophies button calls ShowTrophyRoom
    // directly and leaves the flag as it is.
    calendar->SetTrophyMeterButtonCallback(Bind(this, [this] {
        hasViewedFirstTrophy = true;
        ShowTrophyRoom();
    }));
    calendar->onMonthSelected +=
        Bind(this, [](DateTime argMonth) { UI().Report("month " + ToText(argMonth, "yyyy-MM")); });
    // Comes after the callbacks and the subscription above, so a month selected while the calendar
    // fills would be reported too.
    calendar->PopulateCalendar(KRTServerTimeManager::instance()->currentTime());
    OnUIShown();
    ui.ShowView(calendar);
}

void ShowcaseDailyManager::DismissCalendar() {
    // The member is emptied before the view is dismissed, so a repeated call finds nothing to do.
    // The callback holds the last reference needed here and destroys the object once the dismissal
    // calls it.
    if (const auto view = std::exchange(calendar, nullptr)) {
        UI().DismissView(view, nullptr, [view] { view->sceneObject().Destroy(); });
    }
}

void ShowcaseDailyManager::ShowHelp() {
    ShowcaseUIManager& ui = UI();
    const auto help = ui.InstantiateMultiLayoutUI(Template<WBNDailyChallengeFTUEController>("daily/help"));
    help->SetHeader(Get(LocKey::WBN_DAILY_CHALLENGES));
    help->ShowPage(0);
    help->SetOnCloseButtonPressed(Bind(this, [help] { UI().DismissView(help); }));
    ui.ShowView(help);
}

void ShowcaseDailyManager::ShowTrophyRoom() {
    ShowcaseUIManager& ui = UI();
    const auto room =
        Template<WBNTrophyRoomController>("daily/trophy_room").Instantiate(ui.GetUIRootCanvas().item1->transform());
    // The room is not kept in a member, so its close callback carries the view that it has to
    // dismiss.
    room->Init(KRTUIManager::currentLayout(), ui.supportedLayouts(), KRTServerTimeManager::instance().get(), archives(),
               Bind(this, [room] { UI().DismissView(room); }));
    room->SetHelpButtonCallback(Bind(this, &ShowcaseDailyManager::ShowHelp));
    ui.ShowView(room);
}

void ShowcaseDailyManager::ReportDay() const {
    // The month lines below follow the server's current day, not the day that was dealt.
    const DateTime today = KRTServerTimeManager::instance()->currentTime().date();
    UI().Report(Format("{0} crowns", GetTotalNumberOfChallengesWithStatus(Status::CompletedLate, true)));
    UI().Report(Format("{0} jeweled", archives().GetTotalNumOfCompletedOnTimeChallenges()));
    UI().Report(Format("month {0}", GetNumCrownsEarnedInMonth(today)));
    UI().Report(EnumName(GetTrophyTypeEarnedInMonth(today)));
    UI().Report(notificationsEnabled ? "reminders on" : "reminders off");
}
