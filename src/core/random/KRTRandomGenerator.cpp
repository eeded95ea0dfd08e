/*
 * Each draw advances one stored seed, so the results depend on the seed and the order of calls.
 */
#include "core/random/KRTRandomGenerator.h"

#include <cstdint>
#include <stdexcept>

int KRTRandomGenerator::GetNext() {
    // Unsigned arithmetic wraps on overflow, where signed would be undefined. Seed 0 becomes
    // 2531011, whose upper bits give 38.
    randomSeed = int(uint32_t(randomSeed) * 214013u + 2531011u);
    return (randomSeed >> 16) & RANDOM_MAX;
}

int KRTRandomGenerator::GetNextRange(int argMin, int argMax) {
    if (argMin < 0) {
        throw std::out_of_range("argMin cannot be negative");
    }
    if (argMax > RANDOM_MAX) {
        throw std::out_of_range("argMax must be below RAND_MAX");
    }
    if (argMax < argMin) {
        throw std::invalid_argument("argMin must be less than or equal to argMax");
    }
    // For 5 and 8 the remainder is 0 to 2, giving 5 to 7.
    return argMax == argMin ? argMin : argMin + GetNext() % (argMax - argMin);
}

float KRTRandomGenerator::GetNextFloat01() {
    return float(GetNext()) / RANDOM_MAX;
}
