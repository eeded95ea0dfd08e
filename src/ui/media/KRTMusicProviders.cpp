/*
 * Hands out the songs of an authored list one at a time, in order or through a shuffle bag.
 */
#include "ui/media/KRTMusicProviders.h"

REGISTER_ASSET(KRTStandardMusicProviderSO);

void KRTStandardMusicProviderSO::Fields(FieldVisitor& argField) {
    argField("songOrder", songOrder);
    argField("songs", songs);
}

std::shared_ptr<AudioClip> KRTStandardMusicProviderSO::GetNextSong() {
    if (songs.empty()) {
        return nullptr;
    }
    switch (songOrder) {
        case SongShuffleOrder::Sequential:
            // Wrapping before the pick leaves the count at 3 once the last of 3 songs is given, so
            // `NoSongsLeftBeforeLooping` holds until the next call.
            songsPlayedInCurrentLoop %= songs.size();
            return songs[songsPlayedInCurrentLoop++];
        case SongShuffleOrder::Shuffled:
            ++songsPlayedInCurrentLoop;
            return ArrayExtensions::GetNextRandomElement(songs, bag, true);
    }
    return songs.front();
}

void KRTStandardMusicProviderSO::UnloadAllMusicClips() {
    for (const auto& song : songs) {
        song->UnloadAudioData();
    }
}
