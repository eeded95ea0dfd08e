#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform {

/// The standard seeded generator (SplitMix64). A seed gives the same sequence on every machine, and neighbouring seeds
/// give unrelated ones.
class Random {
public:
    /// Seeded from Seeds::Next().
    Random();
    explicit Random(int64_t seed) : state(static_cast<uint64_t>(seed)) {}

    uint64_t NextBits() {
        uint64_t bits = state += 0x9E3779B97F4A7C15;
        bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
        bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
        return bits ^ (bits >> 31);
    }

    /// In [0, INT_MAX).
    int Next() { return Next(0, INT32_MAX); }
    /// In [0, max), or 0 when max is 0. A negative max throws std::out_of_range.
    int Next(int max) { return Next(0, max); }
    /// In [min, max), or min when they are equal. A max below min throws std::out_of_range.
    int Next(int min, int max);
    /// In [0, 1).
    double NextDouble() { return double(NextBits() >> 11) * 0x1p-53; }
    /// Between the two, both included, in either order.
    float NextFloat(float from, float to);

    /// Two generators are equal when they will draw the same from here on.
    bool operator==(const Random&) const = default;

private:
    uint64_t state;
};

/// The one source of chance. It starts from the machine's entropy, and carries on when the game restarts.
namespace Seeds {

/// Makes every later seed, GUID and global draw a function of `seed`.
void Reset(uint64_t seed);
/// A well-mixed seed, unrelated to the one before.
int Next();
/// The streams of seeds, of global draws and of GUIDs as they stand: two snapshots differ when anything drew from them
/// in between.
std::array<Random, 3> Snapshot();

}  // namespace Seeds

// The global generator, for draws that nobody replays on their own.

/// From `from` up to, not including, `to`; `from` when they are equal. A `to` below `from` counts downwards.
int RandomRange(int from, int to);
/// Both ends included.
float RandomRange(float from, float to);
/// In [0, 1].
float RandomValue();

/// A random GUID: 36 lower-case characters, hyphens included.
std::string NewGuid();

}  // namespace platform
