#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <string>

/// Makes damaged variants of good inputs: flipped bits, cuts, repeated and spliced slices, huge numbers, deep nesting
/// and odd Unicode. The same seed gives the same variants.
class Mutator {
public:
    static constexpr size_t MAX_SIZE = 1 << 20;

    explicit Mutator(uint64_t seed) : random(seed) {}

    /// One to four damages to one of the inputs, sometimes spliced with another.
    std::string Mutate(std::span<const std::string> inputs);
    /// A whole number below the bound.
    size_t Below(size_t bound) { return bound == 0 ? 0 : std::uniform_int_distribution<size_t>(0, bound - 1)(random); }

private:
    void Damage(std::string& text, std::span<const std::string> inputs);

    std::mt19937_64 random;
};
