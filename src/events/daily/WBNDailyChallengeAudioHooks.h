/*
 * Holds the sound hooks for crowns, trophies and the challenge counter as plain data, and passes
 * each one to the field visitor under a name that matches its member.
 */
#pragma once

#include "metaui/audio/WBNAudioHooks.h"

/// The sounds of the daily challenge.
class WBNDailyChallengeAudioHooks : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override {
        argField("crownAppear", crownAppear);
        argField("crownDrop", crownDrop);
        argField("crownMoveOnMeter", crownMoveOnMeter);
        argField("trophyEarned", trophyEarned);
        argField("dcNumberIncrease", dcNumberIncrease);
        argField("trophyEarnedOnMeter", trophyEarnedOnMeter);
    }

    WBNAudioHook crownAppear, crownDrop, crownMoveOnMeter, trophyEarned, dcNumberIncrease, trophyEarnedOnMeter;
};
