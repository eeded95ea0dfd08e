#pragma once

#include <functional>

namespace Lumara {

struct ApplyDamageData;
struct ApplyDamageResultData;

/// What the engine asks of the game logic.
class LumILiveGame {
public:
    virtual int currentLevelIndex() const = 0;

protected:
    ~LumILiveGame() = default;
};

/// The ways in which the layers above reach into the engine.
namespace LumEngineHooks {

/// The game logic sets itself while it exists, and null when it goes. Level tools run without one, which changes how
/// replacements are recorded and which specials of a chain still deal damage.
void SetLiveGame(const LumILiveGame* argGame);
bool IsGameLive();
/// 0 without a live game.
int GetCurrentLevelIndex();

using DamageObserver = std::function<void(const ApplyDamageData&, const ApplyDamageResultData&)>;

/// Hears of every damage that takes effect, on any board, for as long as it lives.
class ScopedDamageObserver {
public:
    explicit ScopedDamageObserver(DamageObserver argObserver);
    ~ScopedDamageObserver();
    ScopedDamageObserver(const ScopedDamageObserver&) = delete;
    ScopedDamageObserver& operator=(const ScopedDamageObserver&) = delete;

private:
    DamageObserver previous;
};

void ReportDamage(const ApplyDamageData& argData, const ApplyDamageResultData& argResult);

}  // namespace LumEngineHooks
}  // namespace Lumara
