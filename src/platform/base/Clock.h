#pragma once

#include <string>
#include <string_view>

#include "platform/base/DateTime.h"

/// The one source of time. It follows the machine until a host or a test makes it virtual. Like the time outside a
/// phone, it carries on when the game restarts, so it is not among the statics that reset.
namespace platform::Clock {

DateTime UtcNow();
DateTime Now();
/// The calendar the system gives as seconds and nanoseconds since the Unix epoch. One past the years a date can show
/// reads as their first or last moment, and the first such reading says so.
DateTime ReadCalendar(int64_t seconds, int64_t nanoseconds);
/// Seconds since the program started. Never goes back, whatever happens to the calendar.
double Seconds();
/// How long the machine has been up, the time it slept included, as the calendar counts time. It goes on while the
/// game is closed. Two readings are comparable only if they name the same `boot` (a restart of the machine, or a
/// test's virtual time, starts another); an empty name is comparable with none. From a reading of another boot, at
/// least `span` has passed.
struct Uptime {
    std::string boot;
    TimeSpan span;
};
Uptime MachineUptime();

/// Stops time at `utcNow`, with Seconds() at 0. From here on only Advance moves it.
void UseVirtual(DateTime utcNow);
/// Back to the machine's time, calendar and zone.
void UseSystem();
bool isVirtual();
/// Lets virtual time pass: both Seconds() and the calendar move.
void Advance(double seconds);
/// Moves the calendar alone, either way, as a player who sets the device's date does.
void MoveCalendar(TimeSpan offset);
/// Virtual time only: the machine restarts now, so MachineUptime names another boot and counts from zero.
void RestartMachine();
/// Where the machine's own reading of its boot and uptime comes from: a folder laid out as the system's `/proc`
/// (`sys/kernel/random/boot_id`, `uptime`), read once a start of the game and then counted on by the kernel's boot
/// clock. It is the system's unless a test gives another, to restart the machine between two starts of the game
/// without restarting it; given a folder, that reading counts under virtual time too, until UseSystem. Each call reads
/// the folder again.
void ReadMachineFrom(std::string directory);

/// Replaces the machine's zone by a named one ("Europe/Berlin", "UTC"). Throws std::invalid_argument if unknown.
void SetTimeZone(std::string_view name);
/// How far local time is ahead of UTC at a moment, which is local unless its kind is Utc.
TimeSpan UtcOffset(DateTime moment);

}  // namespace platform::Clock
