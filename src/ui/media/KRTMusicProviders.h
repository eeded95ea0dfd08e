#pragma once

#include <memory>
#include <vector>

#include "core/Prelude.h"
#include "core/collections/ArrayExtensions.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/DataAsset.h"

/// Decides what the music manager plays next.
class KRTMusicProviderBaseSO : public DataAsset {
public:
    /// Null when there is nothing to play.
    virtual std::shared_ptr<AudioClip> GetNextSong() = 0;
    /// The volume of the song just given.
    virtual float GetNextVolume() { return 1; }
    /// Whether the song just given was the playlist's last.
    virtual bool NoSongsLeftBeforeLooping() = 0;
    virtual void UnloadAllMusicClips() = 0;
};

/// A playlist, in order or shuffled.
class KRTStandardMusicProviderSO : public KRTMusicProviderBaseSO {
public:
    enum class SongShuffleOrder { Sequential, Shuffled };

    void Fields(FieldVisitor& argField) override;
    std::shared_ptr<AudioClip> GetNextSong() override;
    bool NoSongsLeftBeforeLooping() override { return songsPlayedInCurrentLoop >= songs.size(); }
    void UnloadAllMusicClips() override;

    SongShuffleOrder songOrder = SongShuffleOrder::Sequential;
    std::vector<std::shared_ptr<AudioClip>> songs;

private:
    size_t songsPlayedInCurrentLoop = 0;
    ArrayExtensions::Bag bag;
};
