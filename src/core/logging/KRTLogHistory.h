#pragma once

#include <string>
#include <vector>

#include "core/logging/KRTLogger.h"

/// What a debug screen can ask of the log's history. This build keeps none, so there is nothing to give or to clear.
namespace KRTLogger {

inline constexpr int HISTORY_COUNT = 100;

inline void FillListWithHistory(LogType, std::vector<std::string>&, int = HISTORY_COUNT) {}
inline void ClearLog() {}

}  // namespace KRTLogger
