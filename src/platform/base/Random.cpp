/*
 * Draws random numbers from three SplitMix64 streams that each thread holds for itself, so Reset
 * and Snapshot act on the calling thread's streams alone. The streams start from machine entropy
 * on first use, or from one seed after Reset.
 */
#include "platform/base/Random.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>
#include <stdexcept>

namespace platform {
namespace {

/// Three streams, so that sparkles and session ids do not change which board is dealt.
struct Streams {
    // The members are initialised in the order they are declared, so reordering them changes what
    // a given seed produces.
    explicit Streams(Random source)
        : seeds(int64_t(source.NextBits())), global(int64_t(source.NextBits())), guids(int64_t(source.NextBits())) {}

    Random seeds, global, guids;
};

int64_t Entropy() {
    std::random_device device;
    return int64_t(uint64_t{device()} << 32 | device());
}

Streams& streams() {
    // The seed is passed explicitly because Random's default constructor calls Seeds::Next, which
    // would enter this initialisation again.
    thread_local Streams current{Random(Entropy())};
    return current;
}

}  // namespace

Random::Random() : Random(Seeds::Next()) {}

int Random::Next(int min, int max) {
    if (max < min) {
        throw std::out_of_range("The upper bound of a random range is below its lower bound");
    }
    const auto count = uint64_t(int64_t{max} - min);
    // The high half of the 128-bit product lies in [0, count): for Next(1, 7), bits of 2^63 give 3
    // and so 4. Equal bounds still use up a draw.
    return int(min + int64_t((static_cast<__uint128_t>(NextBits()) * count) >> 64));
}

float Random::NextFloat(float from, float to) {
    // 24 bits over their own largest value, so the fraction can reach both 0 and 1.
    const double fraction = double(NextBits() >> 40) / 0xFFFFFF;
    return std::clamp(float(from + (double{to} - from) * fraction), std::min(from, to), std::max(from, to));
}

void Seeds::Reset(uint64_t seed) {
    streams() = Streams(Random(int64_t(seed)));
}

int Seeds::Next() {
    return int(streams().seeds.NextBits());
}

std::array<Random, 3> Seeds::Snapshot() {
    const Streams& current = streams();
    return {current.seeds, current.global, current.guids};
}

int RandomRange(int from, int to) {
    // RandomRange(5, 2) draws 2 to 4 and adds one, giving 3 to 5: `from` included, `to` not.
    return from <= to ? streams().global.Next(from, to) : streams().global.Next(to, from) + 1;
}

float RandomRange(float from, float to) {
    return streams().global.NextFloat(from, to);
}

float RandomValue() {
    return RandomRange(0.f, 1.f);
}

std::string NewGuid() {
    const uint64_t high = streams().guids.NextBits();
    const uint64_t low = streams().guids.NextBits();
    // Version 4, variant 1.
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFF,
                       0x8000 | (low >> 50), low & 0xFFFFFFFFFFFF);
}

}  // namespace platform
