/*
 * Runs the calendar side of the weekly events: when one ends and the next begins, how many deals
 * it gets, and what is saved and archived. LoadMyData restores the state, DoFirstUpdate then
 * fetches the objective lists and replaces an event that is out of date, and DoUpdate counts down
 * to the next refresh. The schedule is judged by eventsNow, the calendar plus calendarSetBack, so
 * that offset must be settled before anything is derived from it.
 */
#include "events/weekly/WBNWeeklyEventsManager.h"

#include "core/app/KRTAppSessionInfo.h"
#include "core/logging/KRTLogger.h"
#include "core/time/KRTDateTime.h"
#include "core/time/KRTUtilDates.h"
#include "events/WBNRestoreLink.h"
#include "events/weekly/WBNWeeklyEventsPopups.h"
#include "metaui/manager/WBNStandardUIManager.h"
#include "platform/base/Parse.h"
#include "ui/text/KRTLocalization.h"
#include "ui/views/KRTUIManager.h"

namespace {

using Manager = WBNWeeklyEventsManager;
using Badge = WBNWeeklyEventBadgeStatus;

constexpr float SECONDS_BETWEEN_TIME_SYNCS = 10;

// These keys are the save format: a renamed key is not found in existing saves, and its value
// falls back to the default.
constexpr const char* DEALS_COMPLETED_KEY = "WeeklyEventDealsCompleted";
constexpr const char* CURRENT_OBJECTIVE_PREFIX = "WBNWeeklyEventsManager.CurrentDealObjective.";
constexpr const char* NEXT_OBJECTIVE_PREFIX = "WBNWeeklyEventsManager.NextDealObjective.";
constexpr const char* REFRESH_KEY = "WeeklyEventRefresh";
constexpr const char* TUTORIAL_END_KEY = "TutorialEndDate";
constexpr const char* REPLAYS_KEY = "NumReplaysCurrentObjective";
constexpr const char* PREV_PACE_KEY = "PaceOfPrevWeeklyEvent";
constexpr const char* TWICE_PREV_PACE_KEY = "PaceOfTwicePrevWeeklyEvent";
constexpr const char* DEALS_IN_EVENT_KEY = "DealsInCurrentlyWeeklyEvent";
// Despite its text, true means that the prompt is still due.
constexpr const char* PROMPT_DUE_KEY = "HasShownNewEventPopupForCurrWeeklyEvent";
/// The time of the events' clock, for older builds, which keep a latest time ever in its place.
constexpr const char* LATEST_TIME_KEY = "WeeklyEventsLatestDateTimeEver";
constexpr const char* CLOCK_SET_BACK_KEY = "WeeklyEventsClockSetBack";
/// A calendar set back further counts as set back this far.
constexpr int64_t MOST_SET_BACK_TICKS = 100 * 366 * TimeSpan::TICKS_PER_DAY;
constexpr const char* DELAYED_START_KEY = "DelayStartDateForNewUsers";

// Empty if the GoalId key is absent or no goal came back with the data, so that
// AssignNextDealObjective draws from the lists instead of starting an objective that cannot be
// evaluated.
Manager::Objective LoadObjective(KRTIStorageReader& argReader, const std::string& argPrefix) {
    WBNDealObjective objective;
    if (argReader.HasKey(argPrefix + "GoalId")) {
        argReader.LoadMyDataWithPrefix(objective, argPrefix);
    }
    return objective.backingGoal ? Manager::Objective(objective) : std::nullopt;
}

}  // namespace

void EventsPaceModifierParam::Fields(FieldVisitor& argField) {
    argField("numOfDaysLeftOrMore", numOfDaysLeftOrMore);
    argField("paceModifier", paceModifier);
}

void Manager::Fields(FieldVisitor& argField) {
    argField("weeklyEventsData", weeklyEventsData);
    argField("defaultNumDealObjectivesPerWeek", defaultNumDealObjectivesPerWeek);
    argField("minNumDealObjectivesPerWeek", minNumDealObjectivesPerWeek);
    argField("maxNumDealObjectivesPerWeek", maxNumDealObjectivesPerWeek);
    argField("eventsPaceModifierParams", eventsPaceModifierParams);
}

void Manager::OnCreate() {
    KRTSingletonManagerBehaviour::OnCreate();
    KRTDateTime::onShift() += Bind(this, &Manager::FollowCalendar);
}

void Manager::OnDestroy() {
    KRTDateTime::onShift() -= Bind(this, &Manager::FollowCalendar);
}

// The step is signed: a calendar set back by one day gives minus one day, calendarSetBack grows by
// a day, and eventsNow, their sum, reads the same as before.
void Manager::FollowCalendar(const KRTDateTime::Shift& argStep) {
    // The schedule's times are bare ticks of local times.
    calendarSetBack =
        std::clamp(calendarSetBack - argStep.wall, TimeSpan(-MOST_SET_BACK_TICKS), TimeSpan(MOST_SET_BACK_TICKS));
    // A calendar set back while the game was closed is seen once the save has loaded, before the first update.
    if (!hasBeenInitialized) {
        // LoadMyData derived both values before this step, so they are derived again. After the
        // first update they must stay, since sessionStartDate decides which block of objectives
        // the running event uses.
        sessionStartDate = eventsNow();
        isTutorialActive = IsTutorialDue();
    }
}

DateTime Manager::eventsNow() const {
    // Far enough from the last date there is that the weeks after it can still be reckoned.
    const DateTime last = DateTime::MaxValue().AddDays(-3 * NUM_DAYS_IN_WEEK);
    const DateTime now = KRTDateTime::Now();
    // The offset may not carry the time past the last usable date unless the calendar is already
    // later. olderLatestTime is a floor that has no effect once the first update has lowered it to
    // the minimum.
    return std::max(std::min(now.AddClamped(calendarSetBack), std::max(now, last)), olderLatestTime);
}

// The end date stays unset until OnWeeklyEventGameDealt sets it, so a player who has not been
// dealt an event game still has the tutorial ahead.
bool Manager::IsTutorialDue() const {
    return tutorialEndDate == DateTime() || tutorialEndDate > eventsNow();
}

// The clock is settled first, then the lists are fetched, because a refresh takes objectives from
// them. A deal restored from the save is shown last, as the refresh may have cleared it.
void Manager::DoFirstUpdate() {
    // The lead that an older build's latest time had on the calendar is kept as a step back, once any step of a
    // calendar set back while the game was closed has been taken, which that lead already holds.
    calendarSetBack = std::clamp(olderLatestTime - KRTDateTime::Now(), calendarSetBack, TimeSpan(MOST_SET_BACK_TICKS));
    // The floor has become an offset: a latest time three days ahead of the calendar gave a
    // setback of three days, and the clock now runs on from there.
    olderLatestTime = DateTime::MinValue();
    LoadDealObjectives();
    RefreshEventIfNeeded(false);
    if (KRTAppSessionInfo::isFreshInstall()) {
        DelayWeeklyEventsOnFreshInstall();
    }
    if (CurrentDealIsWeeklyEventsDeal()) {
        InitializeUIForCurrentDealObjective();
        EvaluateDealObjective(nullptr);
    }
    hasBeenInitialized = true;
    if (const auto ui = WBNStandardUIManager::wbnInstance()) {
        ui->CreateWeeklyEventsPlayfieldButton();
    }
}

bool Manager::AttemptToShowStartupPrompt() {
    if (ShouldWeeklyEventsBeDelayed() || !shouldShowNewEventPopupForCurrEvent) {
        return false;
    }
    WBNWeeklyEventsPopups::ShowWeeklyEventsNewEventPrompt();
    shouldShowNewEventPopupForCurrEvent = false;
    return true;
}

void Manager::DoUpdate(KRTTimeVals argTimeVals) {
    if (!IsFeatureAvailable()) {
        return;
    }
    if (ShouldEvaluateDealObjective() && currentGoal()) {
        // A copy, because running out of time may replace the objective.
        for (const auto& stat : std::vector(currentGoal()->stats)) {
            AttemptToEvaluateTimerObjective(*stat);
        }
    }
    UpdateCountdown(argTimeVals.deltaRealTime());
}

// Subtracts frame time and corrects the result from eventsNow at intervals. Both fields start at
// the largest float, so the first update syncs at once.
void Manager::UpdateCountdown(float argDeltaSeconds) {
    approxSecondsToRefreshTime -= argDeltaSeconds;
    secondsSinceLastTimeSync += argDeltaSeconds;
    // The countdown only proposes a refresh; RefreshEventIfNeeded compares the dates, so running
    // out slightly early ends nothing. While a view or the winning sequence is in the way, the
    // test repeats on each update. The day of the delayed start is let through although the event
    // before it is unfinished.
    const bool isOver = approxSecondsToRefreshTime <= 0;
    // An unfinished event is not taken from under the player: it lasts until the next start.
    if (isOver && !KRTUIManager::instance()->IsViewDisplayed() && !IsDoingWinningSequence() &&
        (delayedStartDate.date() == eventsNow().date() || eventCompleted())) {
        RefreshEventIfNeeded(false);
    }
    if (isOver || secondsSinceLastTimeSync > SECONDS_BETWEEN_TIME_SYNCS) {
        const DateTime target = ShouldWeeklyEventsBeDelayed() ? delayedStartDate : nextEventRefreshTime;
        approxSecondsToRefreshTime = float((target - eventsNow()).totalSeconds());
        secondsSinceLastTimeSync = 0;
    }
}

void Manager::SaveMyData(KRTIStorageWriter& argWriter) {
    argWriter.SetInt(DEALS_COMPLETED_KEY, dealsCompleted);
    if (currentDealObjective) {
        argWriter.SaveMyDataWithPrefix(*currentDealObjective, CURRENT_OBJECTIVE_PREFIX);
    }
    if (nextDealObjective) {
        argWriter.SaveMyDataWithPrefix(*nextDealObjective, NEXT_OBJECTIVE_PREFIX);
    }
    argWriter.SetLong(REFRESH_KEY, nextEventRefreshTime.ticks());
    argWriter.SetLong(TUTORIAL_END_KEY, tutorialEndDate.ticks());
    argWriter.SetInt(REPLAYS_KEY, numReplaysOfCurrentObjective);
    archives.SaveMyData(argWriter);
    argWriter.SetFloat(PREV_PACE_KEY, paceOfPrevEvent);
    argWriter.SetFloat(TWICE_PREV_PACE_KEY, paceOfTwicePrevEvent);
    argWriter.SetInt(DEALS_IN_EVENT_KEY, dealsInCurrentEvent);
    argWriter.SetBool(PROMPT_DUE_KEY, shouldShowNewEventPopupForCurrEvent);
    argWriter.SetDateTime(LATEST_TIME_KEY, eventsNow());
    argWriter.SetLong(CLOCK_SET_BACK_KEY, calendarSetBack.ticks());
    argWriter.SetDateTime(DELAYED_START_KEY, delayedStartDate);
}

// eventsNow reads calendarSetBack and olderLatestTime, so both are loaded before its first use
// here, and the tutorial's end before IsTutorialDue.
void Manager::LoadMyData(KRTIStorageReader& argReader) {
    dealsCompleted = argReader.GetInt(DEALS_COMPLETED_KEY, 0, 0, Ranges::MOST_COUNT);
    currentDealObjective = LoadObjective(argReader, CURRENT_OBJECTIVE_PREFIX);
    nextDealObjective = LoadObjective(argReader, NEXT_OBJECTIVE_PREFIX);
    calendarSetBack = TimeSpan(argReader.GetLong(CLOCK_SET_BACK_KEY, 0, -MOST_SET_BACK_TICKS, MOST_SET_BACK_TICKS));
    // An older build kept the latest time it had seen, by which its clock stood still while the calendar caught up.
    olderLatestTime = argReader.HasKey(CLOCK_SET_BACK_KEY)
                          ? DateTime::MinValue()
                          : argReader.GetDateTime(LATEST_TIME_KEY, DateTime::MinValue());
    delayedStartDate = argReader.GetDateTime(DELAYED_START_KEY, KRTAppSessionInfo::freshInstallDateTime());
    // Without a usable stored date the event counts as ending now, so the first update starts a
    // new one.
    sessionStartDate = nextEventRefreshTime = eventsNow();
    // A refresh goes back to the start of its week, which must lie within the dates there are.
    if (const int64_t ticks = argReader.GetLong(REFRESH_KEY, 0, 0, DateTime::MAX_TICKS);
        ticks >= 7 * TimeSpan::TICKS_PER_DAY) {
        // A stored Wednesday 15:00 goes back three days and fifteen hours to Sunday 00:00; a
        // stored Sunday midnight is left as it is.
        const DateTime stored(ticks);
        nextEventRefreshTime = stored.AddDays(-int(stored.dayOfWeek())).AddHours(-stored.hour());
    }
    numReplaysOfCurrentObjective = argReader.GetInt(REPLAYS_KEY, 0, 0, Ranges::MOST_COUNT);
    archives.LoadMyData(argReader);
    tutorialEndDate = DateTime(argReader.GetLong(TUTORIAL_END_KEY, 0, 0, DateTime::MAX_TICKS));
    isTutorialActive = IsTutorialDue();
    // A pace is the deals of an event, or -1 for none yet.
    paceOfPrevEvent = argReader.GetFloat(PREV_PACE_KEY, -1, -1, float(Ranges::MOST_COUNT));
    paceOfTwicePrevEvent = argReader.GetFloat(TWICE_PREV_PACE_KEY, -1, -1, float(Ranges::MOST_COUNT));
    // No more deals than an event may have, so that no stored count makes a walk over them endless.
    const WBNWeeklyEventsObjectives* lists = weeklyEventsData ? weeklyEventsData->allEventObjectives.get() : nullptr;
    // A tutorial event is as long as its list, which may exceed the weekly maximum, so the larger
    // of the two is the limit.
    const int mostDeals = std::max(maxNumDealObjectivesPerWeek, lists ? int(lists->tutorialDealObjectives.size()) : 0);
    dealsInCurrentEvent = argReader.GetInt(DEALS_IN_EVENT_KEY, defaultNumDealObjectivesPerWeek, 0, mostDeals);
    dealsCompleted = std::min(dealsCompleted, dealsInCurrentEvent);
    shouldShowNewEventPopupForCurrEvent = argReader.GetBool(PROMPT_DUE_KEY, false);
}

DateTime Manager::GetNextRefreshDate(DateTime argDate) {
    return KRTUtil::FindNextDayAfterDate(argDate.date(), WEEKLY_EVENT_REFRESH_DAY_OF_WEEK)
        .AddHours(WEEKLY_EVENT_REFRESH_HOUR)
        .WithKind(DateTimeKind::Unspecified);
}

// An event is current while its refresh lies ahead, but no further than the next Sunday; a date
// beyond that also leads to a new event. Forcing skips this test but not IsFeatureEnabled.
void Manager::RefreshEventIfNeeded(bool argForceRefreshEvent) {
    const DateTime now = eventsNow();
    const bool isCurrent = now < nextEventRefreshTime && nextEventRefreshTime <= GetNextRefreshDate(now);
    if (!IsFeatureEnabled() || (isCurrent && !argForceRefreshEvent)) {
        return;
    }
    // AssignNextDealObjective finds the week's objectives from this time, so it is set first.
    sessionStartDate = now;
    // A completed event had its pace recorded on its last deal, and a second record would push out
    // the older pace. This must run before dealsCompleted and nextEventRefreshTime change, and
    // before the paces are used for the new length.
    if (!eventCompleted()) {
        RecordPaceOfCurrentEvent();
    }
    dealsInCurrentEvent = GetNumDealsForNextEvent();
    dealsCompleted = 0;
    shouldShowNewEventPopupForCurrEvent = true;
    CurrentDealObjectiveChanging();
    currentDealObjective.reset();
    nextDealObjective.reset();
    if (IsWeeklyEventsDealInProgress()) {
        ClearCurrDeal();
    }
    nextEventRefreshTime = GetNextRefreshDate(now);
    AssignNextDealObjective();
}

// An install on a Wednesday waits for the coming Sunday. One on a Saturday is first moved to that
// Sunday and then a week further, so that the first event does not start the very next day.
void Manager::DelayWeeklyEventsOnFreshInstall() {
    if (delayedStartDate.dayOfWeek() == DayOfWeek::Saturday) {
        delayedStartDate = GetNextRefreshDate(delayedStartDate);
    }
    delayedStartDate = GetNextRefreshDate(delayedStartDate);
}

bool Manager::ShouldWeeklyEventsBeDelayed() const {
    return eventsNow() < delayedStartDate;
}

std::string Manager::GetTimeLeftString(bool argAddLabel) const {
    // Before the first update the countdown is too large for an int.
    const int seconds = int(std::clamp(approxSecondsToRefreshTime, -1.f, 1e9f));
    // The cast drops the fraction, so only a full second past the end counts as out of time.
    if (seconds < 0) {
        return LocStringExtentions::Get(LocKey::WBN_EVENT_TIMER_OUT_OF_TIME);
    }
    std::string text;
    if (argAddLabel) {
        text = LocStringExtentions::Get(eventCompleted() ? LocKey::WBN_NEXT_EVENT : LocKey::WBN_TIME_LEFT) + " ";
    }
    if (seconds > KRTUtil::NUM_SECONDS_IN_DAY) {
        // Rounds up: 86401 seconds give 86400 / 86400 + 1 = 2 days, and 172800 also give 2. One
        // day or less is shown in hours.
        const int days = (seconds - 1) / KRTUtil::NUM_SECONDS_IN_DAY + 1;
        return text + LocStringExtentions::Format(LocKey::WBN_SPECIAL_EVENTS_TIME_DAYS_LEFT, days);
    }
    KRTLocalization::AppendTimeStringHours(seconds, text);
    return text;
}

// Week numbers count from 1, the index from 0. Days in early January can belong to week 53 of the
// year before; in a year of 52 weeks, 52 % 52 makes that index 0.
int Manager::GetWeekIndexForDate(DateTime argDate) {
    constexpr auto RULE = CalendarWeekRule::FirstFullWeek;
    return (KRTUtil::GetWeekOfYear(argDate, RULE, WEEKLY_EVENT_REFRESH_DAY_OF_WEEK) - 1) %
           KRTUtil::GetTotalNumberOfWeeksInYear(argDate.year(), RULE, WEEKLY_EVENT_REFRESH_DAY_OF_WEEK);
}

const Manager::Definition* Manager::GetWeeklyEventDefinitionById(int argId) const {
    const auto& definitions = weeklyEventsData->eventDefinitions;
    return argId >= 0 && argId < std::ssize(definitions) ? &definitions[argId] : nullptr;
}

const Manager::Definition* Manager::GetEventDefinitionByDate(DateTime argDate) const {
    const Definition* definition = GetWeeklyEventDefinitionById(GetWeekIndexForDate(argDate));
    if (!definition) {
        KRTLogger::LogErrorFormat("There is no weekly event for week index {0}.", GetWeekIndexForDate(argDate));
    }
    return definition;
}

const Manager::Definition* Manager::GetCurrentOrComingSoonEventDefinition() const {
    return GetEventDefinitionByDate(ShouldWeeklyEventsBeDelayed() ? delayedStartDate : currentEventStartDate());
}

// Ten deals finished with four days left are stored as 10 * 1.4 = 14 under the default parameters.
// An event without a finished deal leaves both paces alone, so a week away does not shorten the
// next event.
void Manager::RecordPaceOfCurrentEvent() {
    if (dealsCompleted <= 0) {
        return;
    }
    paceOfTwicePrevEvent = std::exchange(paceOfPrevEvent, float(dealsCompleted));
    const int daysLeft = (nextEventRefreshTime - eventsNow()).days();
    // With the highest threshold first, the first match is the strictest one met. If none is met,
    // as when the refresh is days overdue, the pace stays unscaled.
    std::ranges::stable_sort(eventsPaceModifierParams, std::greater(), &EventsPaceModifierParam::numOfDaysLeftOrMore);
    for (const EventsPaceModifierParam& param : eventsPaceModifierParams) {
        if (daysLeft >= param.numOfDaysLeftOrMore) {
            paceOfPrevEvent *= std::max(1.f, param.paceModifier);
            return;
        }
    }
}

// Averages the last two paces: 14 and 10 give 12 deals before any offset. An unknown older pace is
// taken to equal the newer one, and an unknown newer one the default. The clamp comes last, so it
// bounds the offset too.
int Manager::GetNumDealsForNextEvent() const {
    if (isTutorialActive) {
        return int(tutorialDealObjectives.size());
    }
    const float previous = paceOfPrevEvent >= 0 ? paceOfPrevEvent : float(defaultNumDealObjectivesPerWeek);
    const float twicePrevious = paceOfTwicePrevEvent >= 0 ? paceOfTwicePrevEvent : previous;
    return std::clamp(RoundToInt((previous + twicePrevious) * 0.5f) + GetExtraPaceOffset(), minNumDealObjectivesPerWeek,
                      maxNumDealObjectivesPerWeek);
}

// In an event of ten, deals 1 to 4 archive STARTED, 5 to 9 MIDWAY and 10 COMPLETE. Completion is
// tested first because it meets the midway test too. The pace is recorded at this moment because
// the days to spare count from it.
void Manager::UpdateCurrWeekData() {
    Badge status = dealsCompleted > 0 ? Badge::STARTED : Badge::NONE;
    if (eventCompleted()) {
        RecordPaceOfCurrentEvent();
        status = Badge::COMPLETE;
    } else if (dealsCompleted >= dealsToEventMidway()) {
        status = Badge::MIDWAY;
    }
    ArchiveWeek(currentEventStartDate(), status, dealsCompleted);
}

void Manager::ArchiveWeek(DateTime argStart, Badge argStatus, int argDeals) {
    archives.SetDataForWeek(argStart, argStart.AddDays(NUM_DAYS_IN_WEEK).AddSeconds(-1), GetWeekIndexForDate(argStart),
                            argStatus, false, argDeals);
}

Badge Manager::GetCurrentBadgeStatus() const {
    const auto week = archives.GetArchiveForWeek(currentEventStartDate());
    return week ? week->badgeEarnedStatus : Badge::NONE;
}

void Manager::PopulateTreasureDataParameters(JsonObject& argParams) const {
    // Looked up by id, because GetEventDefinitionByDate would log an error for a week without an
    // event.
    const Definition* definition = GetWeeklyEventDefinitionById(GetWeekIndexForDate(currentEventStartDate()));
    if (!definition) {
        return;
    }
    const auto dealsOfWeeksAgo = [&](int argWeeks) {
        const auto week = archives.GetArchiveForWeek(currentEventStartDate().AddDays(-argWeeks * NUM_DAYS_IN_WEEK));
        return ToText(week ? week->dealsCompleted : 0);
    };
    argParams["stat_totalweeklyeventscompleted"] = archives.GetNumBadgesEarned();
    argParams["stat_badges"] = archives.GetNumBadgesEarned();
    argParams["stat_totalweeklydealscompleted"] = archives.GetNumDealsCompleted();
    argParams["parameter_current_weekly_event"] =
        Format("{0}-{1}", definition->GetEnglishEventLocationName(), currentEventStartDate().year());
    if (CurrentDealIsWeeklyEventsDeal()) {
        argParams["parameter_weekly_event_deal_number"] = GetCurrDealObjectiveIndex() + 1;
        argParams["parameter_deal_objective_type"] = currentGoal() ? currentGoal()->assetName() : "None";
        argParams["parameter_is_weekly_event_tutorial_deal"] = isTutorialActive;
    }
    argParams["parameter_weekly_event_status"] = ToText(GetCurrentBadgeStatus());
    argParams["parameter_num_objectives_in_event"] = dealsInCurrentEvent;
    argParams["parameter_last_one_event_objs_completed"] = dealsOfWeeksAgo(1);
    argParams["parameter_last_two_event_objs_completed"] = dealsOfWeeksAgo(2);
}

// Marks past weeks as complete, newest first, and leaves the current event alone. A code that does
// not match its hash changes nothing.
void Manager::AttemptBadgeCollectionRestoreFromUrl(const std::string& argCode, const std::string& argHash) {
    if (!WBNRestoreLink{argCode, argHash}.IsSignedWith(RESTORE_MD5_SALT)) {
        KRTLogger::LogErrorFormat(
            "Weekly events badge collection restore hash code does not match. Param = {0}, restore hash = {1}.",
            argCode, argHash);
        return;
    }
    const int weeks = ParseInt(argCode).value_or(-1);
    if (weeks <= 0) {
        KRTLogger::LogErrorFormat(
            "Skipping Badge Restore: Number of badges to restore is out of range. Restore badges = {0}.", weeks);
    }
    // A count of zero or less runs no pass. The introduction date bounds a large one: 1 January
    // 2022 was a Saturday, so the earliest week entered starts on Sunday 2 January.
    for (int i = 1; i <= weeks; ++i) {
        const DateTime start = currentEventStartDate().AddDays(-i * NUM_DAYS_IN_WEEK);
        if (start < dateFeatureIntroduced()) {
            break;
        }
        ArchiveWeek(start, Badge::COMPLETE, maxNumDealObjectivesPerWeek);
    }
}
