#pragma once

#include <string>

/// A moment of play at which goals are evaluated. A game derives from these to pass on what its own stats need.
class WBNGoalTrigger {
public:
    virtual ~WBNGoalTrigger() = default;

    /// False for no trigger.
    template <typename Kind>
    static bool Is(const WBNGoalTrigger* argTrigger) {
        return dynamic_cast<const Kind*>(argTrigger) != nullptr;
    }

    virtual std::string GetDebugDescription() const = 0;
};

class WBNGoalTriggerGameDealt : public WBNGoalTrigger {
public:
    std::string GetDebugDescription() const override { return "Game Dealt"; }
};

class WBNGoalTriggerGameOver : public WBNGoalTrigger {};

class WBNGoalTriggerGameWon : public WBNGoalTriggerGameOver {
public:
    std::string GetDebugDescription() const override { return "Game Won"; }
};

class WBNGoalTriggerGameLost : public WBNGoalTriggerGameOver {
public:
    std::string GetDebugDescription() const override { return "Game Lost"; }
};
