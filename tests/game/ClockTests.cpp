#include "ads/KRTAdManager.h"
#include "ads/rewarded/KRTRewardedAdEvents.h"
#include "core/app/KRTAppManager.h"
#include "core/time/KRTDateTime.h"
#include "platform/base/Random.h"
#include "support/CalendarModel.h"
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
        // A calendar ahead by a fraction of a second at each of ten starts: the fractions add up, as they do while the
        // game runs.
        {[] {
             std::string steps;
             for (int i = 0; i < 10; ++i) {
                 steps += "days 0.0000104\nrestart\nwait 1\n";
             }
             return steps;
         }(),
         10, true},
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

// A calendar at any date of the years there are, to their last minute, is read without a throw: the game starts, shows
// the map, and a timed booster runs there, across a restart too. Past the last date it says so once and plays on.
TEST_F(Clocked, TheGamePlaysOnAtTheFirstAndLastDatesThereAre) {
    for (const char* date : {"0001-01-01 00:30", "1969-12-31 23:59", "9999-06-01 09:00", "9999-12-31 23:59:30"}) {
        Play(Format("date \"{0}\"\nrestart", date));
        Start();
        Play("to-map\nexpect-screen map");
        inventory().SetLimitedTimeForInfiniteBooster(LumBoosterType::PRE_BOMB, 30);
        Play("restart");
        Start();
        EXPECT_TRUE(inventory().IsBoosterInfinite(LumBoosterType::PRE_BOMB)) << date;
        Play("sleep 1\nwait 1");
    }
    const auto toldPastTheEnd = [&] {
        const std::vector<std::string> warnings = log.TakeWarnings();
        return std::ranges::count_if(warnings,
                                     [](const std::string& argLine) { return argLine.find("9999") != argLine.npos; });
    };
    Play("wait 1");
    EXPECT_EQ(toldPastTheEnd(), 1);
    // Once a start of the game.
    Play("restart\nwait 1\nto-map\nexpect-screen map");
    EXPECT_EQ(toldPastTheEnd(), 1);
}

// Two taps on a video button within a second start one video, however the calendar moved between them; a second
// later the next request goes ahead, even with the calendar a day behind.
TEST_F(Clocked, TheSecondBetweenTwoVideoRequestsIsTheSecondThatPassed) {
    Start();
    const auto request = [](bool& argNoAd) {
        return KRTAdManager::instance()->DisplayRewardedVideo(
            {}, {}, {}, [&argNoAd] { argNoAd = true; }, std::make_shared<KRTRewardedAdEventParams>());
    };
    for (const char* move : {"days -1", "days 0.04"}) {
        bool noAd = false;
        ASSERT_TRUE(request(noAd));
        Play(move);
        Play("wait 0.2");
        EXPECT_FALSE(request(noAd)) << move;
        EXPECT_FALSE(noAd) << move << ": the second tap was taken for a request of its own";
        Play("wait 10");
    }
}

/// A timer of the game, started at a moment of the boot clock, and where the model puts it.
struct ModelledTimer {
    const char* name;
    /// Seconds it lasts; 0 for the latest time of something, which counts up.
    double seconds;
    std::function<void()> start;
    std::function<DateTime()> moment;
    /// When it has run out, what the game shows of that.
    std::function<bool()> hasRunOut;
    /// Whether it outlives the session.
    bool saved = true;
    double startedAt = 0;
    double countedAtStart = 0;

    void Start(const CalendarModel& argModel) {
        start();
        startedAt = Clock::Seconds();
        countedAtStart = argModel.counted;
    }

    double SecondsLeft(const CalendarModel& argModel) const {
        return seconds - (Clock::Seconds() - startedAt) - (argModel.counted - countedAtStart);
    }
};

// Seeded sequences of calendar moves (back, forward, drifts of a fraction of a second, far years), time passing,
// restarts of the game and of the machine, with the calendar moved while it is off: after every step each timer is
// where the model puts it, within the drift the game lets pass.
TEST_F(Clocked, EveryTimerFollowsTheModelOfTheTimeThatPassedThroughRandomCalendarMoves) {
    constexpr int SEQUENCES = 30;
    constexpr int STEPS = 30;
    constexpr double NEAR = CalendarModel::NEAR;
    constexpr int HEARTS = 3;
    // A zone without summer time, where a local timer's seconds are those of the boot clock; a zone's own steps are
    // tried above.
    Clock::SetTimeZone("UTC");
    Start();
    CalendarModel model;
    std::vector<ModelledTimer> timers = {
        {"timed booster", 3600, [] { inventory().SetLimitedTimeForInfiniteBooster(LumBoosterType::PRE_BOMB, 60); },
         [] { return inventory().GetEndDateForLimitedTimeBooster(LumBoosterType::PRE_BOMB); },
         [] { return !inventory().IsBoosterInfinite(LumBoosterType::PRE_BOMB); }},
        {"next heart", LumInventoryManager::MINUTES_NEEDED_TO_GENERATE_HEART * 60,
         [] {
             inventory().SetCountForItemID(LumInventoryManager::HEART_ITEM_ID, HEARTS);
             inventory().nextTimeToGenerateHeart = LumInventoryManager::GetNextHeartGenerationTime();
         },
         // Hearts come back only from prize boxes and refills: the time it is due stays, however long ago.
         [] { return inventory().nextTimeToGenerateHeart; }},
        {"coin refills", 3600,
         [] {
             for (int i = 0; i < LumEconomyParameters::instance()->maxCoinRefillsPerHour; ++i) {
                 game().OnCoinRefill(CoinRefillPopupEntryPoint::CoinBalanceRefill);
             }
         },
         [] { return game().GetRefillCoinsRechargeTime(); }, [] { return !game().IsRefillCoinsTimedOut(); }},
        {"latest ad",
         0,
         [] { KRTAdManager::instance()->lastTimeAdShown = KRTDateTime::UtcNow(); },
         [] { return KRTAdManager::instance()->lastTimeAdShown; },
         {},
         false},
        {"latest video paid",
         0,
         [] { KRTAdManager::instance()->lastTimeRVRewarded = KRTDateTime::UtcNow(); },
         [] { return KRTAdManager::instance()->lastTimeRVRewarded; },
         {},
         false},
    };
    Random random(51);
    const auto between = [&](double argLow, double argHigh) {
        return argLow + random.NextDouble() * (argHigh - argLow);
    };
    const auto move = [&] { return CalendarModel::RandomMove(random); };
    int steps = 0;
    for (int sequence = 0; sequence < SEQUENCES; ++sequence) {
        // A day passes: what ran out of the last sequence has gone, and each timer starts afresh.
        Play("sleep 1\nwait 0.5");
        for (ModelledTimer& timer : timers) {
            timer.Start(model);
        }
        std::string story = "sequence " + std::to_string(sequence) + ":";
        for (int step = 0; step < STEPS; ++step, ++steps) {
            const int action = random.Next(0, 10);
            bool restarted = false;
            if (action < 2) {
                const double seconds = between(1, 400);
                story += Format(" sleep {0:F1}s", seconds);
                Clock::Advance(seconds);
            } else if (action < 7) {
                // Drifts come often, so that what a fraction owes would add up.
                const double seconds = action < 4 ? between(-0.9, 0.9) : move();
                story += Format(" move {0:F1}s", seconds);
                Clock::MoveCalendar(TimeSpan::FromSeconds(seconds));
                model.Leap(seconds);
            } else if (action < 8) {
                story += " restart";
                Play("restart");
                Start();
                restarted = true;
            } else {
                const double off = between(5, 600);
                const double moved = random.Next(0, 2) == 0 ? between(3600, 4 * 86400) : move();
                story += Format(" reboot {0:F0}s, moved {1:F1}s", off, moved);
                KRTAppManager::instance()->SaveApplicationState(true);
                Play("reboot " + Format("{0:F3}", off));
                Clock::MoveCalendar(TimeSpan::FromSeconds(moved));
                Start();
                model.Reboot(moved);
                restarted = true;
            }
            Play("wait 0.1");
            for (ModelledTimer& timer : timers) {
                if (restarted && !timer.saved) {
                    timer.Start(model);
                }
                const double left = timer.SecondsLeft(model);
                if (left > NEAR || !timer.hasRunOut) {
                    EXPECT_NEAR(SecondsFromNow(timer.moment()), left, NEAR) << timer.name << " after\n" << story;
                } else if (left < -NEAR) {
                    EXPECT_TRUE(timer.hasRunOut())
                        << timer.name << " after\n"
                        << story << Format(" end {0:s} now {1:s} left {2}", timer.moment(), KRTDateTime::Now(), left);
                }
            }
            if (HasFailure()) {
                return;
            }
        }
    }
    RecordProperty("steps", steps);
}

}  // namespace
