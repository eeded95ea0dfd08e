/*
 * Holds the authored colours and sounds of the goals as two data assets, whose Fields methods give
 * each member the key under which it is read.
 */
#pragma once

#include "metaui/audio/WBNAudioHooks.h"

/// The colour of each goal slot.
class WBNGoalColors : public DataAsset {
public:
    // The keys belong to the data format, so renaming a member must leave its key alone.
    void Fields(FieldVisitor& argField) override {
        argField("goal1Color", goal1Color);
        argField("goal2Color", goal2Color);
        argField("goal3Color", goal3Color);
        argField("goal4Color", goal4Color);
    }

    Color goal1Color{};
    Color goal2Color{};
    Color goal3Color{};
    Color goal4Color{};
};

/// The sounds of the daily goals.
class WBNGoalAudioHooks : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override {
        argField("progressToast", progressToast);
        argField("goalFlip", goalFlip);
        argField("premiumGoalFlip", premiumGoalFlip);
        // The list is as long as the data makes it, so check its size before indexing by slot.
        argField("goalAwarded", goalAwarded);
        argField("goalBonus", goalBonus);
        argField("newGoalsNotify", newGoalsNotify);
        argField("newGoalsFlyUp", newGoalsFlyUp);
    }

    WBNAudioHook progressToast;
    WBNAudioHook goalFlip;
    WBNAudioHook premiumGoalFlip;
    /// By slot.
    std::vector<WBNAudioHook> goalAwarded;
    WBNAudioHook goalBonus;
    WBNAudioHook newGoalsNotify;
    WBNAudioHook newGoalsFlyUp;
};
