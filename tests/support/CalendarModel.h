#pragma once

#include <algorithm>
#include <cmath>

#include "platform/base/Clock.h"
#include "platform/base/Random.h"

/// The rule of the game's time as a small model: what the timers have counted beyond the time that passed by the boot
/// clock, and what the calendar owes. Within one boot a leap of the calendar either way moves the timers as far, and
/// what it leapt back is owed, forward owed back; a drift of a fraction of a second owes nothing. Across a restart of
/// the machine the timers count the uptime since, and of a calendar moved further forward while it was off, what is
/// left once what is owed has been paid back.
struct CalendarModel {
    static constexpr double TOLERANCE = 1;
    /// How near a timer of the game is to where the model puts it: a drift not yet taken, and a frame.
    static constexpr double NEAR = 2.5;

    double owed = 0;
    double counted = 0;

    void Leap(double argSeconds) {
        if (std::abs(argSeconds) > TOLERANCE) {
            owed -= argSeconds;
        }
    }

    void Reboot(double argMovedWhileOff) {
        if (argMovedWhileOff < -TOLERANCE) {
            owed -= argMovedWhileOff;
        } else if (argMovedWhileOff > 0) {
            const double repaid = std::clamp(owed, 0.0, argMovedWhileOff);
            owed -= repaid;
            counted += argMovedWhileOff - repaid;
        }
    }

    /// A move of the calendar in seconds, as a player or the system makes one: back or forward up to three days, a
    /// drift, or to a far year, but far enough from the ends of the years that neither the calendar nor a timer needs
    /// a date past them; without far years, a year back or forward at most.
    static double RandomMove(platform::Random& argRandom, bool argFarYears = true) {
        const auto between = [&](double argLow, double argHigh) {
            return argLow + argRandom.NextDouble() * (argHigh - argLow);
        };
        switch (argRandom.Next(0, 4)) {
            case 0:
                return -between(2, 3 * 86400);
            case 1:
                return between(2, 3 * 86400);
            case 2:
                return between(-0.9, 0.9);
            default: {
                if (!argFarYears) {
                    return between(-366, 366) * 86400;
                }
                const platform::DateTime far(argRandom.Next(2, 9990), argRandom.Next(1, 13), argRandom.Next(1, 29),
                                             argRandom.Next(0, 24));
                return (far - platform::Clock::Now()).totalSeconds();
            }
        }
    }
};
