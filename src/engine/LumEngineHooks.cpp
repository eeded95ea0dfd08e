/*
 * Holds the current game and the current damage observer, so engine code can reach both without
 * knowing who set them.
 */
#include "engine/LumEngineHooks.h"

#include "core/Prelude.h"

namespace Lumara::LumEngineHooks {
namespace {

Static<const LumILiveGame*> liveGame{nullptr};
Static<DamageObserver> damageObserver;

}  // namespace

void SetLiveGame(const LumILiveGame* argGame) {
    *liveGame = argGame;
}

bool IsGameLive() {
    return *liveGame != nullptr;
}

int GetCurrentLevelIndex() {
    return IsGameLive() ? (*liveGame)->currentLevelIndex() : 0;
}

// Replaces the observer in place, which hears nothing until this one goes. Nested observers must
// therefore be destroyed in reverse order of creation.
ScopedDamageObserver::ScopedDamageObserver(DamageObserver argObserver)
    : previous(std::exchange(*damageObserver, std::move(argObserver))) {}

ScopedDamageObserver::~ScopedDamageObserver() {
    *damageObserver = std::move(previous);
}

void ReportDamage(const ApplyDamageData& argData, const ApplyDamageResultData& argResult) {
    if (*damageObserver) {
        (*damageObserver)(argData, argResult);
    }
}

}  // namespace Lumara::LumEngineHooks
