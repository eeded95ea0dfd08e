/*
 * Hands out the starter goals of each difficulty in list order and remembers in nextGoal how far
 * each list has been used. Saving and loading carry those positions over, so a restart continues
 * where the player left off.
 */
#include "goals/daily/WBNStarterGoalsController.h"

#include "platform/base/Log.h"

namespace {

// Both arrays are indexed by difficulty in the order easy, medium, hard, and must stay in step
// with each other and with nextGoal.
constexpr std::array KEYS = {"NextEasyGoalIndex", "NextMediumGoalIndex", "NextHardGoalIndex"};
constexpr std::array LISTS = {&WBNStarterGoalLibrary::easyGoals, &WBNStarterGoalLibrary::mediumGoals,
                              &WBNStarterGoalLibrary::hardGoals};

}  // namespace

WBNGoalPtr WBNStarterGoalsController::GetNextGoal(GoalDifficulty argDifficulty) {
    // The cast turns a negative value into a huge one, so this single test rejects both ends of
    // the range.
    if (size_t(argDifficulty) >= nextGoal.size()) {
        // There is neither a list to read nor a position to advance.
        Log::Error("WBNStarterGoalLibrary.GetDataArrayForDifficulty passed invalid difficulty");
        Log::Error("WBNStarterGoalLibrary.GetNextGoal passed invalid difficulty");
        return nullptr;
    }
    if (!HasMoreGoalsAvailableForDifficulty(argDifficulty)) {
        return nullptr;
    }
    const std::vector<WBNGoalPtr>& list = (*data).*LISTS.at(size_t(argDifficulty));
    // The position moves on before the entry is checked. If entry 2 is missing, this call logs it
    // and returns null, and the next call tries entry 3 instead of failing on the same gap again.
    const size_t position = nextGoal.at(size_t(argDifficulty))++;
    if (position >= list.size() || !list[position]) {
        Log::Error(
            Format("Starter Goal is missing for {0} Goals at Element {1} - please make sure the starter goal "
                   "list is configured correctly and is not missing any references.",
                   argDifficulty, position));
        return nullptr;
    }
    // The caller gets a goal created from the list entry, which serves only as the template.
    return WBNGoalLibrary::CreateRuntimeGoalFromTemplate(*list[position]);
}

int WBNStarterGoalsController::NextGoalForDifficulty(GoalDifficulty argDifficulty) const {
    if (size_t(argDifficulty) >= nextGoal.size()) {
        Log::Error("WBNStarterGoalLibrary.nextGoalForDifficulty passed invalid difficulty");
        // The largest int stands past the end of any real list, so an invalid difficulty reads as
        // used up.
        return std::numeric_limits<int>::max();
    }
    return nextGoal[size_t(argDifficulty)];
}

void WBNStarterGoalsController::SaveMyData(KRTIStorageWriter& argWriter) {
    for (size_t i = 0; i < KEYS.size(); ++i) {
        argWriter.SetInt(KEYS[i], nextGoal[i]);
    }
}

void WBNStarterGoalsController::LoadMyData(KRTIStorageReader& argReader) {
    for (size_t i = 0; i < KEYS.size(); ++i) {
        nextGoal[i] = argReader.GetInt(KEYS[i], 0, 0, Ranges::MOST_COUNT);
    }
}
