#pragma once

#include <string>

#include "core/Prelude.h"
#include "platform/base/DateTime.h"

/// The first, the previous and the current session of the table service. They are kept in the preference store, where
/// this run's current session becomes the next run's previous one.
struct TreasureDataSessions {
    static constexpr const char* TREASURE_DATA_FIRST_SESSION_DATE_KEY = "treasureDataFirstSessionDate";
    static constexpr const char* TREASURE_DATA_PREVIOUS_SESSION_ID_KEY = "treasureDataPreviousSessionID";
    static constexpr const char* TREASURE_DATA_PREVIOUS_SESSION_DATE_KEY = "treasureDataPreviousSessionDate";
    static constexpr const char* SERVER_UPLOAD_TIME_STAMP_COLUMN_NAME = "server_upload_time";

    void Begin(const std::string& argSessionId);
    void Save() const;
    void Load();

    std::string currentSessionID;
    std::string previousSessionID;
    DateTime firstSessionDate;
    DateTime currentSessionDate;
    DateTime previousSessionDate;
};
