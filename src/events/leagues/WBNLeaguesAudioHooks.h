#pragma once

#include "metaui/audio/WBNAudioHooks.h"

enum class LeaguesAudioType {
    None,
    NextButtonPressed,
    HubWindowAppear,
    GainPointsSounds,
    LosePointsSounds,
    PlayerPassSounds,
    OpponentsReadySound,
    ResultsScreenPointsSound,
    NewTierPopupSound,
    NewTierClosePopupSound,
    VsAnimPlayersSounds,
    VsAnimPlayersShrink
};

/// The sounds of the leagues. A list is played by index: the n-th point counted, the n-th bot passed.
class WBNLeaguesAudioHooks : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override;
    // Each is null for a type of the other kind.
    const WBNAudioHook* GetHook(LeaguesAudioType argType) const;
    const std::vector<WBNAudioHook>* GetHookArray(LeaguesAudioType argType) const;

private:
    WBNAudioHook nextButtonPressed, hubWindowAppear, opponentsReadySound, resultsScreenPointsSound, newTierPopupSound,
        newTierClosePopupSound, vsAnimPlayersShrink;
    std::vector<WBNAudioHook> gainPointsSounds, losePointsSounds, playerPassSounds, vsAnimPlayersSounds;
};
