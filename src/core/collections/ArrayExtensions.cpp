/*
 * Deals from a shuffled index list that is rebuilt, starting a new pass, whenever the requested
 * length changes.
 */
#include "core/collections/ArrayExtensions.h"

#include <numeric>

#include "core/collections/ListExtensions.h"

int ArrayExtensions::Bag::Draw(int argLength, bool argReshuffleOnRestart) {
    if (std::ssize(shuffledIndices) != argLength) {
        shuffledIndices.resize(argLength);
        std::iota(shuffledIndices.begin(), shuffledIndices.end(), 0);
        ListExtensions::Shuffle(shuffledIndices);
        currentIndex = 0;
    }
    const int drawn = shuffledIndices[currentIndex];
    currentIndex = (currentIndex + 1) % argLength;
    if (currentIndex == 0 && argReshuffleOnRestart) {
        ListExtensions::Shuffle(shuffledIndices);
        // Swapping with the last index prevents a repeat across passes. With a length of 1 the
        // swap changes nothing and the repeat is unavoidable.
        if (shuffledIndices.front() == drawn) {
            std::swap(shuffledIndices.front(), shuffledIndices.back());
        }
    }
    return drawn;
}
