#pragma once

// Everything the game reports. Log one with `KRTAnalyticsManager::Log<LumAnalyticsEvents::LevelQuit>("Replay")`.
// An event keeps its constructor's arguments; the rest is read from the live game when a provider fills it.

#include "game/analytics/LumAdEvents.h"
#include "game/analytics/LumAppEvents.h"
#include "game/analytics/LumBoosterEvents.h"
#include "game/analytics/LumLevelEvents.h"
#include "game/analytics/LumMenuEvents.h"
#include "game/analytics/LumRewardedVideoEvents.h"
#include "services/analytics/KRTAnalyticsManager.h"
