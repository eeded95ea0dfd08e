#pragma once

#include "metaui/hints/WBNHintManager.h"

namespace Lumara {

/// Keeps the board's useful moves and shows them in turn whenever the player has been idle for a while.
class LumHintManager : public WBNHintManager {
public:
    static constexpr float AUTO_HINT_DELAY_STANDARD = 5;

    void DoFirstUpdate() override;
    bool CanShowHints() override;
    /// Worked out on first use after each reset.
    Moves GetUsefulMovesList() override;
    void ResetUsefulMovesList() { usefulMovesList.clear(); }
    void ClearHints() override;
    void ForceShowFirstFTUEHint();

protected:
    /// The game has no hint button.
    void PerformSingleHint(const Moves&, int) override {}
    bool AreAutoHintsEnabled() override { return true; }
    bool CanShowAutoHints() override;
    float GetAutoHintDelay() override { return AUTO_HINT_DELAY_STANDARD; }
    void PerformAutoHint(const Moves& argMoves) override;

private:
    void RecalculateUsefulMovesList();
    void HandleTouchStarted(Vector2 argScreenPoint);
    void HandleTouchEnded(Vector2 argScreenPoint);

    Moves usefulMovesList;
    size_t nextUsefulMoveIndexToShow = 0;
    bool showAutoHintImmediatelyAfterNextTouchRelease = false;
};

}  // namespace Lumara
