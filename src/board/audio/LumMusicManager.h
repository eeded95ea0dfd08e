#pragma once

#include "board/audio/LumMusicProviders.h"
#include "ui/media/KRTMusicManager.h"

namespace Lumara {

/// Switches between the playlists of the map, of levels and of challenge levels. Its provider is a `LumMusicProvider`.
class LumMusicManager : public KRTMusicManager {
public:
    /// Empty if the music manager is of another class.
    static Ref<LumMusicManager> gameInstance() { return instance().As<LumMusicManager>(); }
    static LumMusicMode GetMusicModeFromGameState();

    void DoFirstUpdate() override;

    /// Resumes the current playlist, or starts another with a new track. Does nothing while music is switched off.
    void PlayBackgroundMusic(LumMusicMode argMode);
    void PlayGameplayBackgroundMusic();
    void PlaySagaMapBackgroundMusic() { PlayBackgroundMusic(LumMusicMode::SagaMap); }

private:
    Ref<LumMusicProvider> playlists() const { return dynamic_cast<LumMusicProvider*>(musicProvider.get()); }
};

}  // namespace Lumara
