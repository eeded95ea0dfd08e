/*
 * Writes the goals manager's settings, counters, refresh time and goals to keyed storage and reads
 * them back. A goal is kept as its asset name plus its own data under a prefix for its slot, so
 * loading first has the library create the goal and then fills it in. Loading expects the library,
 * the starter goals controller and both slot lists to be set up already. The counters are read
 * before the recently skipped goals, because the skip total decides whether those are read at all.
 */
#include "goals/daily/WBNDailyGoalsNotificationPrompt.h"
#include "goals/daily/WBNGoalsManager.h"
#include "platform/base/Log.h"

namespace {

// These strings are the format of existing saves. Changing one makes the stored value unreachable,
// and loading falls back to its default.
constexpr const char* NOTIFICATIONS_KEY = "WBNGoalsManager.GoalNotificationsEnabled";
constexpr const char* ANIMATIONS_KEY = "WBNGoalsManager.GoalAnimationsEnabled";
constexpr const char* EVER_SKIPPED_KEY = "WBNGoalsManager.HasEverSkippedGoal";
constexpr const char* TUTORIAL_KEY = "HasEverShownGoalsTutorial";
constexpr const char* REFRESH_DATE_KEY = "WBNGoalsManager.RefreshDate";
constexpr const char* STARTER_GOALS_PREFIX = "WBNGoalsManager.StarterGoals.";
constexpr const char* CURRENT_SLOT_PREFIX = "WBNGoalsManager.CurrentGoals.Slot{0}.";
constexpr const char* HAS_OLD_GOALS_KEY = "WBNGoalsManager.HasOldGoals";
constexpr const char* OLD_SLOT_PREFIX = "WBNGoalsManager.OldGoals.Slot{0}.";
constexpr const char* SKIPPED_GOAL_KEY = "WBNGoalsManager.SkippedGoals.Skip{0}";

// Saving and loading both walk this table, so a counter added here is handled in both directions.
constexpr std::pair<const char*, int WBNGoalsManager::*> COUNTERS[] = {
    {"numEasyGoalsSkipped", &WBNGoalsManager::numEasyGoalsSkipped},
    {"numMediumGoalsSkipped", &WBNGoalsManager::numMediumGoalsSkipped},
    {"numHardGoalsSkipped", &WBNGoalsManager::numHardGoalsSkipped},
    {"numPremiumGoalsSkipped", &WBNGoalsManager::numPremiumGoalsSkipped},
    {"numEasyGoalsWon", &WBNGoalsManager::numEasyGoalsWon},
    {"numMediumGoalsWon", &WBNGoalsManager::numMediumGoalsWon},
    {"numHardGoalsWon", &WBNGoalsManager::numHardGoalsWon},
    {"numPremiumGoalsWon", &WBNGoalsManager::numPremiumGoalsWon},
    {"numTimesBonusEarned", &WBNGoalsManager::numTimesBonusEarned},
    {"totalXPEarnedFromGoals", &WBNGoalsManager::totalXPEarnedFromGoals},
};

void SaveGoal(KRTIStorageWriter& argWriter, WBNGoal& argGoal, const std::string& argPrefix) {
    // LoadGoal needs this name to know which goal to create before any of the goal's own data can
    // be read.
    argWriter.SetString(argPrefix + "TypeID", argGoal.assetName());
    argWriter.SaveMyDataWithPrefix(argGoal, argPrefix);
}

// Returns null if the library creates no goal for the stored name, for instance after a goal was
// removed from it. Callers decide what an unfilled slot means.
WBNGoalPtr LoadGoal(KRTIStorageReader& argReader, const WBNGoalLibrary& argLibrary, const std::string& argPrefix) {
    const WBNGoalPtr goal =
        argLibrary.CreateGoalInstanceForName(argReader.GetText(argPrefix + "TypeID", "", Ranges::MOST_NAME_BYTES));
    if (goal) {
        argReader.LoadMyDataWithPrefix(*goal, argPrefix);
    }
    return goal;
}

}  // namespace

void WBNGoalsManager::SaveMyData(KRTIStorageWriter& argWriter) {
    argWriter.SetBool(NOTIFICATIONS_KEY, _goalNotificationsEnabled);
    argWriter.SetBool(ANIMATIONS_KEY, _goalAnimationsEnabled);
    argWriter.SetBool(EVER_SKIPPED_KEY, hasEverSkippedGoal);
    for (const auto& [key, counter] : COUNTERS) {
        argWriter.SetInt(key, this->*counter);
    }
    argWriter.SetBool(TUTORIAL_KEY, hasEverShownGoalsTutorial);
    argWriter.SetLong(REFRESH_DATE_KEY, _nextGoalRefreshTime.ticks());
    // The controller is an optional that is used without a test, so it must have been created
    // before any save or load.
    argWriter.SaveMyDataWithPrefix(*starterGoals, STARTER_GOALS_PREFIX);
    if (notificationPrompt) {
        argWriter.SaveMyDataWithPrefix(*notificationPrompt, NOTIFICATION_PROMPT_KEY_PREFIX);
    }
    // An empty slot writes nothing here; LoadCurrentGoals tries to roll a goal for any slot it
    // can't restore.
    for (int slot = 0; slot < numGoalSlots(); ++slot) {
        if (currentGoals[slot]) {
            SaveGoal(argWriter, *currentGoals[slot], Format(CURRENT_SLOT_PREFIX, slot));
        }
    }
    argWriter.SetBool(HAS_OLD_GOALS_KEY, hasOldGoals());
    for (int slot = 0; hasOldGoals() && slot < numGoalSlots(); ++slot) {
        if (oldGoals[slot]) {
            SaveGoal(argWriter, *oldGoals[slot], Format(OLD_SLOT_PREFIX, slot));
        } else {
            // A gap is logged because LoadOldGoals accepts the old goals only as a full set.
            Log::Error(Format("GoalManager - SaveMyData() - OldGoal[{0}] is null", slot));
        }
    }
    // With no skips today the ids are not written. Loading tests the same total, so the two sides
    // agree on when the ids count.
    for (size_t i = 0; numTotalGoalsSkipped() > 0 && i < skippedGoals.size(); ++i) {
        argWriter.SetInt(Format(SKIPPED_GOAL_KEY, i), skippedGoals[i]);
    }
}

void WBNGoalsManager::LoadMyData(KRTIStorageReader& argReader) {
    _goalNotificationsEnabled = argReader.GetBool(NOTIFICATIONS_KEY, false);
    _goalAnimationsEnabled = argReader.GetBool(ANIMATIONS_KEY, true);
    hasEverSkippedGoal = argReader.GetBool(EVER_SKIPPED_KEY, false);
    for (const auto& [key, counter] : COUNTERS) {
        // Read with a default of 0 and bounds of 0 and MOST_COUNT, the range that the totals in
        // the header are built for.
        this->*counter = argReader.GetInt(key, 0, 0, Ranges::MOST_COUNT);
    }
    hasEverShownGoalsTutorial = argReader.GetBool(TUTORIAL_KEY, false);
    argReader.LoadMyDataWithPrefix(*starterGoals, STARTER_GOALS_PREFIX);
    // Created through a virtual method, so a game can supply its own prompt type, and it must
    // exist before its data is loaded into it.
    notificationPrompt = CreateDailyGoalsNotificationPromptObject();
    argReader.LoadMyDataWithPrefix(*notificationPrompt, NOTIFICATION_PROMPT_KEY_PREFIX);
    // Without a stored date the refresh time becomes the present moment.
    _nextGoalRefreshTime =
        DateTime(argReader.GetLong(REFRESH_DATE_KEY, KRTDateTime::Now().ticks(), 0, DateTime::MAX_TICKS));
    // Everything above is restored even while goals are unavailable, so a later save does not
    // replace those values with defaults.
    if (!IsGoalsEnabled()) {
        return;
    }
    for (size_t i = 0; numTotalGoalsSkipped() > 0 && i < skippedGoals.size(); ++i) {
        skippedGoals[i] = argReader.GetInt(Format(SKIPPED_GOAL_KEY, i), 0, 0, Ranges::MOST_COUNT);
    }
    if (argReader.GetBool(HAS_OLD_GOALS_KEY, false)) {
        LoadOldGoals(argReader);
    }
    // Tests the key itself, since the time read above looks valid even when nothing was stored. On
    // a first run no goals are loaded or rolled here.
    if (argReader.HasKey(REFRESH_DATE_KEY)) {
        LoadCurrentGoals(argReader);
    }
}

void WBNGoalsManager::LoadOldGoals(KRTIStorageReader& argReader) {
    for (int slot = 0; slot < numGoalSlots(); ++slot) {
        oldGoals[slot] = LoadGoal(argReader, *_goalLibrary, Format(OLD_SLOT_PREFIX, slot));
        if (!oldGoals[slot]) {
            // All or nothing: if slots 0 and 1 load but slot 2 does not, all are cleared and
            // hasOldGoals turns false.
            std::ranges::fill(oldGoals, nullptr);
            return;
        }
    }
}

void WBNGoalsManager::LoadCurrentGoals(KRTIStorageReader& argReader) {
    for (int slot = 0; slot < numGoalSlots(); ++slot) {
        const WBNGoalPtr stored = LoadGoal(argReader, *_goalLibrary, Format(CURRENT_SLOT_PREFIX, slot));
        // Unlike the old goals, each slot stands alone: one that can't be restored gets a newly
        // rolled goal and the others are kept. The roll may also give nothing, hence the test
        // before the goal is put into play.
        currentGoals[slot] = stored ? stored : RollGoalForIndex(slot);
        if (currentGoals[slot]) {
            PutIntoPlay(*currentGoals[slot]);
        }
    }
}

// Defined here because the header only declares the prompt type, and make_shared needs its full
// definition.
std::shared_ptr<WBNDailyGoalsNotificationPrompt> WBNGoalsManager::CreateDailyGoalsNotificationPromptObject() {
    return std::make_shared<WBNDailyGoalsNotificationPrompt>();
}
