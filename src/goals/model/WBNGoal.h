#pragma once

#include "core/events/KRTEvent.h"
#include "goals/model/WBNGoalStats.h"
#include "ui/text/LocString.h"

enum class GoalDifficulty { Easy, Medium, Hard, Any = 10 };
enum class GoalState { New, InProgress, Achieved, Awarded, AwardedAndSeen };

/// A small task, such as winning three games. The library holds templates, which never change; a runtime goal is a copy
/// of one that carries progress. Its name, `assetName`, is what its owner stores to make it again.
class WBNGoal : public DataAsset, public KRTISaveable {
public:
    void Fields(FieldVisitor& argField) override;
    /// A new object of this very class, into which the authored fields are copied.
    virtual std::shared_ptr<WBNGoal> CreateBlank() const { return std::make_shared<WBNGoal>(); }

    virtual bool IsGoalValidForSettings() const { return true; }
    void LoadMyData(KRTIStorageReader& argReader) override;
    void SaveMyData(KRTIStorageWriter& argWriter) override;
    virtual void ResetGoalStats();

    int weight() const { return _weight; }
    GoalState currentGoalState() const { return state; }
    void setCurrentGoalState(GoalState argState);
    bool isProgressive() const;
    /// False if it cannot fill the premium slot.
    bool MarkGoalAsPremium();

    void ProcessGameDealt();
    /// Without a trigger it only checks whether the stats pass already.
    void Evaluate(const WBNGoalTrigger* argTrigger);
    bool AreAnyStatsFailed() const;
    bool CanBeAchievedThisDeal() const;

    /// A finished goal reports its maximum, unless the true value is asked for.
    int GetProgressCurValue(bool argAlwaysReturnCurValue = false) const;
    int GetProgressMaxValue() const;
    bool HasActiveProgress() const { return GetProgressCurValue() > 0 || state == GoalState::Achieved; }

    std::string GetGoalDisplayDescription() const;
    std::string GetDisplayFormatForExporting() const;
    std::optional<std::string> GetTrackedStatDisplayName() const;
    void GetInspectorStringParameters(std::vector<std::string>& argParameters) const;
    bool HasImage() const;
    std::shared_ptr<Texture> GetImage() const;
    void CleanUpImageData();
    /// Null if any deal will do.
    std::shared_ptr<WBNDealDescription> GetRequiredDealDescription() const;
    std::string ToString() const;

    template <typename Stat>
    std::shared_ptr<Stat> GetGoalStatOfType() const {
        for (const auto& stat : stats) {
            if (auto match = std::dynamic_pointer_cast<Stat>(stat)) {
                return match;
            }
        }
        return nullptr;
    }

    /// All must pass. Only a template can have a null among them.
    std::vector<std::shared_ptr<WBNGoalStatBase>> stats;
    int goalID = 0;
    GoalDifficulty difficulty = GoalDifficulty::Easy;
    int gamesUntilAvailable = 0;
    /// There is no experience window if the minimum is negative or the maximum is not positive.
    int minExpRequired = 0;
    int maxExpRequired = 0;
    int xpAwarded = 0;
    int premiumXpBonus = 0;
    bool onlyEvaluateOnGameOver = false;
    bool showProgressBar = false;
    bool canBePremiumGoal = false;
    /// Has a placeholder for each parameter of the stats.
    LocString displayFormatString;
    LocString trackedStatDisplayName;

    bool RuntimeInstance = false;
    /// It is easier than its slot calls for.
    bool isEased = false;
    bool isPremiumGoal = false;
    int numGamesStartedWhileInProgress = 1;
    KRTEvent<WBNGoal&> onGoalStateChanged;

private:
    int _weight = 100;
    GoalState state = GoalState::New;
};

/// Goals are shared, and compared by identity.
using WBNGoalPtr = std::shared_ptr<WBNGoal>;

/// Three goals. Their owner saves them.
struct WBNGoalSet : KRTISaveable {
    void TransitionToNewSet(const WBNGoalSet& argOther) { *this = argOther; }
    void ResetToEmpty() { *this = {}; }
    bool HasValues() const { return slot1 && slot2 && slot3; }
    void SaveMyData(KRTIStorageWriter&) override {}
    void LoadMyData(KRTIStorageReader&) override {}

    WBNGoalPtr slot1;
    WBNGoalPtr slot2;
    WBNGoalPtr slot3;
};
