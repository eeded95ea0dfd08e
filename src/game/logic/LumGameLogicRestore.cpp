/*
 * Applies a link that gives a player back their level, coins and boosters. AttemptRestoreFromUrl
 * parks the link's data and hash in pendingLink, and ApplyPendingRestore takes them out once the
 * game logic is initialized, so a link that comes too early waits. AttemptDataRestore then checks
 * the hash and hands each key and count to a restore step. These steps only raise what the player
 * has, so applying the same link twice adds nothing.
 */
#include "core/device/KRTUtilDevice.h"
#include "core/logging/KRTLogger.h"
#include "core/util/KRTUtilText.h"
#include "game/inventory/LumInventoryManager.h"
#include "game/logic/LumGameLogic.h"
#include "platform/base/Parse.h"
#include "platform/base/Regex.h"
#include "platform/base/Settings.h"
#include "platform/base/Strings.h"
#include "screens/LumScreenController.h"
#include "screens/LumUIManager.h"
#include "screens/hud/LumInventoryHeaderController.h"
#include "screens/map/LumSagaMap.h"
#include "screens/map/LumSagaMapScreenHeader.h"
#include "screens/world/LumSagaMapScreen.h"

namespace Lumara {
namespace {

// Group 1 is the key and group 2 its count: "sm:12|coin:500" gives sm with 12 and coin with 500.
// What stands between the pairs is passed over.
constexpr std::string_view RESTORE_DATA_REGEX_FORMAT = R"((\w{2,4}):(\d+))";
/// In the order of `ALL_BOOSTER_TYPES`.
constexpr std::array BOOSTER_KEYS{"b1", "b2", "b3", "b4", "b5", "plb1", "plb2", "plb3"};

struct RestoreLink {
    std::string levelRestoreCode;
    std::string levelRestoreHash;
};

/// One that arrived before the first update.
Static<std::optional<RestoreLink>> pendingLink;

void RestoreBooster(int argCount, LumBoosterType argType) {
    LumInventoryManager& inventory = *LumInventoryManager::instance();
    // The count is a floor, not an addition: with 3 held and 5 in the link the player ends with 5,
    // and with 7 held nothing changes.
    if (inventory.GetCountForBoosterType(argType) < argCount) {
        inventory.SetCountForBoosterType(argType, argCount);
    }
}

void RestoreCoins(int argCount) {
    if (LumInventoryManager::instance()->GetCurrentCoinCount() < argCount) {
        LumInventoryManager::instance()->SetCoinCount(argCount);
        LumUIManager::gameInstance()->inventoryHeaderController()->SyncCoinCount();
    }
}

}  // namespace

bool LumGameLogic::IsInitialized() {
    return instance() && instance()->hasBeenInitialized;
}

void LumGameLogic::AttemptRestoreFromUrl(const std::string& argLaunchUrl) {
    const RestoreLink link{KRTUtil::GetUrlParamByName("mrst", argLaunchUrl).value_or(""),
                           KRTUtil::GetUrlParamByName("mrsth", argLaunchUrl).value_or("")};
    if (link.levelRestoreCode.empty() || link.levelRestoreHash.empty()) {
        return;
    }
    *pendingLink = link;
    if (IsInitialized()) {
        instance()->ApplyPendingRestore();
    }
}

void LumGameLogic::ApplyPendingRestore() {
    // The exchange empties pendingLink before the restore runs, so a link is applied once however
    // often this is called.
    if (const std::optional<RestoreLink> link = std::exchange(*pendingLink, std::nullopt)) {
        AttemptDataRestore(link->levelRestoreCode, link->levelRestoreHash);
    }
}

void LumGameLogic::AttemptDataRestore(std::string argData, const std::string& argHash) {
    // The hash is checked against the text with plain separators, so "sm:12%7Ccoin:500" has to
    // become "sm:12|coin:500" first. Text that already holds a "|" is left as it came.
    if (!Strings::Contains(argData, "|") && Strings::Contains(argData, "%7C")) {
        argData = Strings::UrlUnescape(argData);
    }
    if (KRTUtil::CalcMD5(argData + Settings::GetString("restore.levelSalt")) != argHash) {
        KRTLogger::LogErrorFormat("Data restore hash code does not match. Restore data = {0}, restore hash = {1}.",
                                  argData, argHash);
        return;
    }
    for (const Regex::Groups& pair : Regex(RESTORE_DATA_REGEX_FORMAT).Matches(argData)) {
        const std::string& key = pair[1];
        // A count that does not parse becomes -1 and is skipped below, just as 0 is; the other
        // pairs still apply.
        const int count = ParseInt(pair[2]).value_or(-1);
        if (count <= 0) {
            continue;
        }
        if (key == "sm") {
            RestoreSagaMapLevel(count);
        } else if (key == "coin") {
            RestoreCoins(count);
        } else if (const auto booster = std::ranges::find(BOOSTER_KEYS, key); booster != BOOSTER_KEYS.end()) {
            // The position in BOOSTER_KEYS picks the type: "b2" is at 1 and gives
            // ALL_BOOSTER_TYPES[1], so the two lists must keep the same order.
            RestoreBooster(count, ALL_BOOSTER_TYPES[booster - BOOSTER_KEYS.begin()]);
        }
    }
}

// Opens the map up to the given level and returns false, changing nothing, when that level is
// already open or is past MAX_LEVEL_INDEX. With 12, levels 0 to 11 are made to count as played and
// 12 becomes the highest one open.
bool LumGameLogic::RestoreSagaMapLevel(int argLevelIndex) {
    if (argLevelIndex <= highestUnlockedLevelIndex || argLevelIndex > MAX_LEVEL_INDEX) {
        return false;
    }
    for (int index = 0; index < argLevelIndex; ++index) {
        // A level that already has stars keeps its own result; only those with none are given 3.
        if (GetBestStarCountForLevelIndex(index) == 0) {
            _levelSagaData.UpdateWithNewLevelPlayed(index, {.starsEarned = 3});
        }
    }
    highestUnlockedLevelIndex = argLevelIndex;
    // Has to follow the loop, since the total includes the stars just given. With 130 stars in all
    // and 50 to a meter, 30 stay in it.
    SetStarMeterCount(StarsBeyondFullMeters(lumScoringParameters->starCountPerPrizeBox));

    LumScreenController& screens = *screenController();
    screens.SyncHighestPrizeBoxAwardedLevelIndex();
    screens.sagaMapScreen()->headerController()->SetStarMeterCount(_starMeterCount);
    screens.SetStarMeterTotalStarsSeen(GetTotalStarCountForAllLevels());
    LumSagaMap& map = *screens.sagaMapScreen()->sagaMap();
    map.RefreshScroller();
    // The map shows the restored level, as it would on opening, not the one it showed before.
    map.SetSagaMapToLevel(highestUnlockedLevelIndex);
    return true;
}

}  // namespace Lumara
