#pragma once

/// A small linear congruential generator with a fixed rule, for shuffles that must come out the same everywhere.
class KRTRandomGenerator {
public:
    /// The largest draw. (RAND_MAX is taken by the C library.)
    static constexpr int RANDOM_MAX = 32767;

    explicit KRTRandomGenerator(int argRandomSeed) : randomSeed(argRandomSeed) {}

    /// From 0 to RANDOM_MAX.
    int GetNext();
    /// In [argMin, argMax); argMin, without a draw, when they are equal. Both must lie in 0 to RANDOM_MAX.
    int GetNextRange(int argMin, int argMax);
    /// Both ends included.
    float GetNextFloat01();

private:
    int randomSeed;
};
