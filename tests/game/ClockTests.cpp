#include "ads/KRTAdManager.h"
#include "core/app/KRTAppManager.h"
#include "core/time/KRTDateTime.h"
#include "support/GameTest.h"

namespace {

using namespace Lumara;
using Clocked = GameTest;

/// A timer the player gains by, as the moment at which it ends or began.
struct Timer {
    const char* name;
    std::function<void()> start;
    std::function<DateTime()> moment;
    /// Whether it outlives the session.
    bool saved = true;
};

double SecondsFromNow(DateTime argMoment) {
    const DateTime now = argMoment.kind() == DateTimeKind::Utc ? KRTDateTime::UtcNow() : KRTDateTime::Now();
    return (argMoment - now).totalSeconds();
}

// Each timer, started afresh, then the calendar moved as a player might: set back a day, with the game running or
// closed, then set right again, or further forward. Within one boot of the machine a timer spends the time that
// really passed, and no more or less, whatever the calendar says. Across a restart of the machine, whose uptime
// starts again, a timer spends at least the time the machine has been up since, and of a calendar further ahead what
// is left once the day set back before is paid back.
TEST_F(Clocked, ACalendarMovedWithinOneBootAddsOrTakesNoTimeFromAnyTimer) {
    Start();
    const std::vector<Timer> timers = {
        {"timed booster", [] { inventory().SetLimitedTimeForInfiniteBooster(LumBoosterType::PRE_BOMB, 60); },
         [] { return inventory().GetEndDateForLimitedTimeBooster(LumBoosterType::PRE_BOMB); }},
        {"next heart",
         [] {
             inventory().SetCountForItemID(LumInventoryManager::HEART_ITEM_ID, 3);
             inventory().nextTimeToGenerateHeart = LumInventoryManager::GetNextHeartGenerationTime();
         },
         [] { return inventory().nextTimeToGenerateHeart; }},
        {"coin refills",
         [] {
             for (int i = 0; i < LumEconomyParameters::instance()->maxCoinRefillsPerHour; ++i) {
                 game().OnCoinRefill(CoinRefillPopupEntryPoint::CoinBalanceRefill);
             }
         },
         [] { return game().GetRefillCoinsRechargeTime(); }},
        {"latest ad", [] { KRTAdManager::instance()->lastTimeAdShown = KRTDateTime::UtcNow(); },
         [] { return KRTAdManager::instance()->lastTimeAdShown; }, false},
    };
    // Twenty minutes forward, which time that passes would spend, and the calendar set right after a day back.
    const std::string forward = "\ndays 0.0138888889\nwait 1";
    const double forwardSeconds = 20 * 60 + 1;
    const std::string setRight = "\ndays 1\nwait 1";
    const struct {
        std::string steps;
        double secondsSpent;
        bool restarts = false;
        /// A zone moved to first, as by a player who travels west: local time goes back, UTC does not.
        const char* zone = "UTC";
    } cases[] = {
        {"days -1\nwait 1", 1},
        {"days -1\nwait 1" + setRight, 2},
        {"days -1\nwait 1" + setRight + forward, 3},
        {"days -1\nkill\nwait 1", 1, true},
        {"days -1\nkill\nwait 1" + setRight, 2, true},
        {"days -1\nkill\nwait 1" + setRight + forward, 3, true},
        {"wait 1" + forward, 2},
        {"reboot 600\nwait 1", 601, true},
        {"days -1\nreboot 600\nwait 1", 601, true},
        {"days -1\nreboot 600\nwait 1" + setRight, 602, true},
        {"days -1\nwait 1\nreboot 600" + setRight, 602, true},
        {"reboot 300" + forward, 300 + forwardSeconds, true},
        {"wait 1", 1, false, "America/Los_Angeles"},
        {"kill\nwait 1", 1, true, "America/Los_Angeles"},
    };
    for (const auto& [steps, secondsSpent, restarts, zone] : cases) {
        Clock::SetTimeZone("UTC");
        Play("days 1\nwait 1");
        std::vector<double> before;
        for (const Timer& timer : timers) {
            timer.start();
            before.push_back(SecondsFromNow(timer.moment()));
        }
        KRTAppManager::instance()->SaveApplicationState(true);
        Clock::SetTimeZone(zone);
        Play(steps);
        for (size_t i = 0; i < timers.size(); ++i) {
            if (restarts && !timers[i].saved) {
                continue;
            }
            EXPECT_NEAR(SecondsFromNow(timers[i].moment()), before[i] - secondsSpent, 3)
                << timers[i].name << " in " << zone << " after\n"
                << steps;
        }
    }
}

// The machine's own reading of its boot and uptime, from files laid out as the system's, between two starts of the
// game. Another boot: the timer spends at least the new boot's uptime however far the calendar went back, and what
// the calendar says when it is further ahead, once what was set back is paid back. The same boot: it spends what the
// uptime says passed.
TEST_F(Clocked, TheMachinesOwnReadingOfItsBootAndUptimeTellsARestartBetweenTwoStarts) {
    const std::string machine = data.path() + "-machine";
    const auto boot = [&](const std::string& argName, double argUptime) {
        Files::CreateDirectory(machine + "/sys/kernel/random");
        Files::Write(machine + "/sys/kernel/random/boot_id", argName + "\n");
        Files::Write(machine + "/uptime", std::to_string(argUptime) + " 12345.67\n");
    };
    const auto left = [] {
        return SecondsFromNow(inventory().GetEndDateForLimitedTimeBooster(LumBoosterType::PRE_BOMB));
    };
    Clock::ReadMachineFrom(machine);
    constexpr double UP = 86400;
    const struct {
        bool restarted;
        double uptime;
        const char* calendar;
        double secondsSpent;
    } cases[] = {
        {true, 300, "days 0.0138888889", 20 * 60},
        {false, UP + 600, "days -1", 600},
        {true, 600, "days -1", 600},
        {true, 600, "wait 0", 600},
        // The two days set back are owed: set right, they pay back what the calendar leapt.
        {true, 300, "days 2", 300},
    };
    int boots = 0;
    for (const auto& [restarted, uptime, calendar, secondsSpent] : cases) {
        const std::string first = "boot " + std::to_string(++boots);
        boot(first, UP);
        Start();
        inventory().SetLimitedTimeForInfiniteBooster(LumBoosterType::PRE_BOMB, 60);
        const double before = left();
        KRTAppManager::instance()->SaveApplicationState(true);
        Play("kill");
        boot(restarted ? "boot " + std::to_string(++boots) : first, uptime);
        Play(calendar);
        Start();
        EXPECT_NEAR(left(), before - secondsSpent, 3)
            << (restarted ? "restarted" : "the same boot") << ", up " << uptime << " s, " << calendar;
        Play("kill");
    }
    Files::DeleteDirectory(machine);
}

// For a while after a video has paid, no interstitial is shown. A calendar set back a day must not stretch that while
// to a day: past it, the next level brings its interstitial.
TEST_F(Clocked, TheQuietAfterAVideoLastsTheTimeThatReallyPassed) {
    Start();
    game().highestUnlockedLevelIndex = 20;
    for (const auto& [steps, shown] : {std::pair{"wait 5", 0}, {"days -1\nwait 40", 1}}) {
        bool paid = false;
        game().DisplayRewardedVideoAd(std::make_shared<KRTRewardedAdEventParams>(),
                                      [&](bool argPaid) { paid = argPaid; });
        Play("wait 10");
        ASSERT_TRUE(paid);
        Play(steps);
        const int before = KRTAdManager::instance()->adsShownLifetime;
        game().DealGame(10);
        Play("wait 1");
        EXPECT_EQ(KRTAdManager::instance()->adsShownLifetime - before, shown) << steps;
        Play("to-map");
    }
}

}  // namespace
