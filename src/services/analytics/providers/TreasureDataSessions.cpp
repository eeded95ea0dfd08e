#include "services/analytics/providers/TreasureDataSessions.h"

#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/base/Parse.h"
#include "platform/base/Range.h"
#include "platform/device/Preferences.h"

namespace {

void LoadDate(const char* argKey, DateTime& argDate) {
    const auto ticks = ParseLong(Preferences::Main().GetString(argKey, "0"));
    if (ticks && *ticks >= 0 && *ticks <= DateTime::MAX_TICKS) {
        argDate = DateTime(*ticks);
    }
}

}  // namespace

void TreasureDataSessions::Begin(const std::string& argSessionId) {
    if (!currentSessionID.empty() && currentSessionID != argSessionId) {
        previousSessionID = currentSessionID;
        previousSessionDate = currentSessionDate;
    }
    currentSessionID = argSessionId;
    currentSessionDate = Clock::Now();
    if (firstSessionDate == DateTime::MinValue()) {
        firstSessionDate = currentSessionDate;
    }
}

void TreasureDataSessions::Save() const {
    Preferences& preferences = Preferences::Main();
    preferences.SetString(TREASURE_DATA_FIRST_SESSION_DATE_KEY, std::to_string(firstSessionDate.ticks()));
    preferences.SetString(TREASURE_DATA_PREVIOUS_SESSION_DATE_KEY, std::to_string(currentSessionDate.ticks()));
    preferences.SetString(TREASURE_DATA_PREVIOUS_SESSION_ID_KEY, currentSessionID);
    // This runs in the middle of the game's own save, which must go on.
    Log::Guarded([&] { preferences.Save(); });
}

void TreasureDataSessions::Load() {
    LoadDate(TREASURE_DATA_FIRST_SESSION_DATE_KEY, firstSessionDate);
    LoadDate(TREASURE_DATA_PREVIOUS_SESSION_DATE_KEY, previousSessionDate);
    previousSessionID = Preferences::Main().GetText(TREASURE_DATA_PREVIOUS_SESSION_ID_KEY, Ranges::MOST_NAME_BYTES);
}
