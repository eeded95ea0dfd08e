/*
 * Supplies tracks from two weighted lists and unloads their clips. GetNextSong also records the
 * track whose volume GetNextVolume reports.
 */
#include "metaui/audio/WBNMusicProvider.h"

REGISTER_ASSET(WBNMusicProvider);

void WBNWeightedAudioHook::Fields(FieldVisitor& argField) {
    argField("audioHook", audioHook);
    argField("weight", _weight);
}

void WBNMusicProvider::Fields(FieldVisitor& argField) {
    argField("bridgeList", bridgeList);
    argField("phraseList", phraseList);
}

std::shared_ptr<AudioClip> WBNMusicProvider::GetNextSong() {
    // With no phrases the result is a bridge each time, and with no bridges a phrase.
    isCurrentTrackBridge = phraseList.empty() || (!bridgeList.empty() && !isCurrentTrackBridge);
    const WBNWeightedAudioHookList& list = isCurrentTrackBridge ? bridgeList : phraseList;
    const WBNWeightedAudioHook*& lastPick = isCurrentTrackBridge ? lastBridge : lastPhrase;
    const WBNWeightedAudioHook* pick = list.GetRandomItem(lastPick);
    // The only track of a list is not remembered, so it can be picked again.
    lastPick = list.size() > 1 ? pick : nullptr;
    if (!pick) {
        return nullptr;
    }
    lastTrack = pick;
    return pick->audioHook.clip();
}

void WBNMusicProvider::UnloadAllMusicClips() {
    for (const WBNWeightedAudioHookList* list : {&bridgeList, &phraseList}) {
        for (const WBNWeightedAudioHook& track : *list) {
            track.audioHook.UnloadClip();
        }
    }
}
