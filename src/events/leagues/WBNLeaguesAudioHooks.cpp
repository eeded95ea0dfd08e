/*
 * Holds the sounds of the leagues as one data asset and looks them up by LeaguesAudioType. Single
 * sounds come from GetHook and lists from GetHookArray, so a caller must know which kind a type
 * is. A new type needs a member, an entry in Fields and a case in one of the two lookups; without
 * the case it gets null.
 */
#include "events/leagues/WBNLeaguesAudioHooks.h"

REGISTER_ASSET(WBNLeaguesAudioHooks);

void WBNLeaguesAudioHooks::Fields(FieldVisitor& argField) {
    argField("nextButtonPressed", nextButtonPressed);
    argField("hubWindowAppear", hubWindowAppear);
    argField("opponentsReadySound", opponentsReadySound);
    argField("resultsScreenPointsSound", resultsScreenPointsSound);
    argField("newTierPopupSound", newTierPopupSound);
    argField("newTierClosePopupSound", newTierClosePopupSound);
    argField("vsAnimPlayersShrink", vsAnimPlayersShrink);
    argField("gainPointsSounds", gainPointsSounds);
    argField("losePointsSounds", losePointsSounds);
    argField("playerPassSounds", playerPassSounds);
    argField("vsAnimPlayersSounds", vsAnimPlayersSounds);
}

// The pointer leads into this asset, so it must not be freed or kept longer than the asset lives.
// None gets null here and from GetHookArray.
const WBNAudioHook* WBNLeaguesAudioHooks::GetHook(LeaguesAudioType argType) const {
    switch (argType) {
        case LeaguesAudioType::NextButtonPressed:
            return &nextButtonPressed;
        case LeaguesAudioType::HubWindowAppear:
            return &hubWindowAppear;
        case LeaguesAudioType::OpponentsReadySound:
            return &opponentsReadySound;
        case LeaguesAudioType::ResultsScreenPointsSound:
            return &resultsScreenPointsSound;
        case LeaguesAudioType::NewTierPopupSound:
            return &newTierPopupSound;
        case LeaguesAudioType::NewTierClosePopupSound:
            return &newTierClosePopupSound;
        case LeaguesAudioType::VsAnimPlayersShrink:
            return &vsAnimPlayersShrink;
        default:
            return nullptr;
    }
}

const std::vector<WBNAudioHook>* WBNLeaguesAudioHooks::GetHookArray(LeaguesAudioType argType) const {
    switch (argType) {
        // The list itself may be empty, so a pointer that is not null does not promise a sound.
        case LeaguesAudioType::GainPointsSounds:
            return &gainPointsSounds;
        case LeaguesAudioType::LosePointsSounds:
            return &losePointsSounds;
        case LeaguesAudioType::PlayerPassSounds:
            return &playerPassSounds;
        case LeaguesAudioType::VsAnimPlayersSounds:
            return &vsAnimPlayersSounds;
        default:
            return nullptr;
    }
}
