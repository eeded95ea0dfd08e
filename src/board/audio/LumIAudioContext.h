#pragma once

namespace Lumara {

/// What sound and music ask of the game. A component offers it by deriving from it; in a scene without one, both are
/// switched on and no level is being played.
class LumIAudioContext {
public:
    virtual ~LumIAudioContext() = default;

    virtual bool areSoundsEnabled() const = 0;
    virtual bool isMusicEnabled() const = 0;
    virtual bool isGameInProgress() const = 0;
    virtual bool IsCurrentLevelChallengeLevel() const = 0;
};

}  // namespace Lumara
