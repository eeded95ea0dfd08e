/*
 * Rearranges the pieces on a board until no match stands ready and the player still has a move.
 * ShuffleBoard runs up to MAX_SHUFFLES rounds: collect the movable gems, swap them in random
 * pairs, then recolour and swap further if the board is deadlocked. The booster mixes specials in
 * too and falls back on ShuffleBoard only when its own result is deadlocked. Pieces change places
 * through swaps on the level state, so the gem lists stay usable from one step to the next.
 */
#include "core/collections/ListExtensions.h"
#include "engine/logic/LumEngineLogic.h"
#include "engine/logic/LumEngineLogicMatching.h"

namespace Lumara::LumEngineLogic {
namespace {

using LumEngineLogicMatching::AnyObjectsAtPosPreventSwapping;
using LumEngineLogicMatching::IsLevelStateDeadlocked;

constexpr int GEMS_IN_A_MATCH = 3;

// A standing match settles the answer at once, so the search through possible swaps runs only on a
// board without one.
bool IsReadyToPlay(const LumLevelState& argLevelState) {
    return !LumEngineLogicMatching::HasReadyMatch(argLevelState) && !IsLevelStateDeadlocked(argLevelState);
}

LumGemList GetGemsToShuffle(const LumLevelState& argLevelState) {
    const LumLevelState::GemArray gemArray = argLevelState.GetArrayOfGemsOnly();
    LumGemList gems;
    for (const Vector2Int cell : argLevelState.CellsByRows()) {
        if (IsValidShuffleLocation(cell, argLevelState, gemArray, false)) {
            gems.push_back(gemArray[cell]);
        }
    }
    return gems;
}

/// Swaps two random pieces and drops both from the list, until it is empty. The partner drawn may be overruled.
template <class Piece, class ChoosePartner>
void SwapInRandomPairs(LumLevelState& argLevelState, std::vector<Piece>& argPieces, ChoosePartner argChoosePartner) {
    // Each round removes at least current, so the loop ends. Both draws may give the same piece,
    // which then swaps with itself and stays put.
    while (!argPieces.empty()) {
        const Piece current = ListExtensions::SelectRandom(argPieces, randomInstance());
        const Piece partner = argChoosePartner(current, ListExtensions::SelectRandom(argPieces, randomInstance()));
        argLevelState.SwapObjectsAt(current->position(), partner->position());
        std::erase(argPieces, current);
        std::erase(argPieces, partner);
    }
}

/// Recolours gems, from the front, until the most frequent colour has enough of them for a match.
void AssureThreeOfOneColor(const LumGemList& argGems) {
    std::unordered_map<int, int> countByColor;
    const LumObjectDefinition* keyGem = nullptr;
    int keyCount = 0;
    for (const LumGemPtr& gem : argGems) {
        // The strict comparison leaves a tie with the colour that reached the count first.
        if (const int count = ++countByColor[gem->colorIndex()]; count > keyCount) {
            keyGem = gem->definition();
            keyCount = count;
        }
    }
    for (const LumGemPtr& gem : argGems) {
        // Colours 1, 2, 2, 3 give key colour 2 with a count of 2: the first gem turns into 2, the
        // count reaches 3 and the last gem keeps its colour. With fewer than three gems all end up
        // alike, still short of a match.
        if (keyCount < GEMS_IN_A_MATCH && gem->colorIndex() != keyGem->colorIndex) {
            gem->SetGemDefinition(*keyGem);
            ++keyCount;
        }
    }
}

}  // namespace

// Forced, even a board that is ready goes through a round. Nothing is reported when the rounds run
// out, so the board may then still hold a match or be deadlocked.
void ShuffleBoard(LumLevelState& argLevelState, bool argForceShuffle) {
    if (!argForceShuffle && IsReadyToPlay(argLevelState)) {
        return;
    }
    for (int shuffle = 0; shuffle < MAX_SHUFFLES; ++shuffle) {
        const LumGemList gems = GetGemsToShuffle(argLevelState);
        // ShuffleGems empties its own copy, and the full list remains for the recolouring below.
        ShuffleGems(argLevelState, gems);
        if (gems.size() >= GEMS_IN_A_MATCH && IsLevelStateDeadlocked(argLevelState)) {
            AssurePossibleMatchAfterShuffle(argLevelState, gems);
        }
        if (IsReadyToPlay(argLevelState)) {
            return;
        }
    }
}

void ShuffleBoosterActivated(LumLevelState& argLevelState) {
    std::vector<const LumObjectBase*> pieces;
    for (const Vector2Int cell : argLevelState.CellsByRows()) {
        const LumObjectBase* piece = argLevelState.PeekBaseObjectAt(cell);
        if (piece && (piece->IsGem() || piece->IsSpecial()) && !AnyObjectsAtPosPreventSwapping(argLevelState, cell)) {
            pieces.push_back(piece);
        }
    }
    SwapInRandomPairs(argLevelState, pieces,
                      [](const LumObjectBase*, const LumObjectBase* argDrawn) { return argDrawn; });
    // Only a deadlock matters here; matches made by the random swaps are left standing.
    if (IsLevelStateDeadlocked(argLevelState)) {
        ShuffleBoard(argLevelState);
    }
}

void ShuffleGems(LumLevelState& argLevelState, LumGemList argGems) {
    SwapInRandomPairs(argLevelState, argGems, [&](const LumGemPtr& argCurrent, const LumGemPtr& argDrawn) {
        // The lambda sees argGems shrink as pairs are dropped, so the last two gems swap without a
        // check for matches.
        return argGems.size() > 2 ? GetBestGemToShuffle(argLevelState, argGems, argDrawn, *argCurrent) : argDrawn;
    });
}

bool IsValidShuffleLocation(Vector2Int argPos, const LumLevelState& argLevelState,
                            const LumLevelState::GemArray& argGemArray, bool argIsInitialSetup) {
    return argLevelState.GetGemInArrayAtPositionSafely(argGemArray, argPos) &&
           (argIsInitialSetup || !AnyObjectsAtPosPreventSwapping(argLevelState, argPos));
}

// Redraws the partner while the swap would leave a match on the board. Each rejected gem leaves
// the local copy, so the search ends; when none remain, the last one drawn is returned even if it
// makes a match.
LumGemPtr GetBestGemToShuffle(LumLevelState& argLevelState, LumGemList argGems, LumGemPtr argPartner,
                              const LumObjectGem& argCurrentGem) {
    std::erase(argGems, argPartner);
    while (!argGems.empty() && LumEngineLogicMatching::CanMakeMatchFromSwap(argLevelState, argCurrentGem.position(),
                                                                            argPartner->position())) {
        argPartner = ListExtensions::SelectRandom(argGems);
        std::erase(argGems, argPartner);
    }
    return argPartner;
}

// Tries each pair of gems once, at most 6 swaps for 4 gems, and keeps the first that ends the
// deadlock. That swap may also complete a match, which ShuffleBoard checks for afterwards. On
// false the gems are back in their cells, but the recolouring stays.
bool AssurePossibleMatchAfterShuffle(LumLevelState& argLevelState, LumGemList argGems) {
    AssureThreeOfOneColor(argGems);
    while (!argGems.empty()) {
        const LumGemPtr picked = ListExtensions::SelectRandom(argGems);
        std::erase(argGems, picked);
        for (const LumGemPtr& other : argGems) {
            argLevelState.SwapObjectsAt(picked->position(), other->position());
            if (!IsLevelStateDeadlocked(argLevelState)) {
                return true;
            }
            // The two gems have traded positions, so the same call puts them back.
            argLevelState.SwapObjectsAt(picked->position(), other->position());
        }
    }
    return false;
}

}  // namespace Lumara::LumEngineLogic
