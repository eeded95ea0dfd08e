#pragma once

#include "core/storage/KRTISaveable.h"
#include "core/util/KRTLogicOperator.h"
#include "goals/model/WBNGoalTrigger.h"
#include "platform/base/Format.h"
#include "platform/scene/DataAsset.h"

namespace platform {
class Texture;
}
class WBNDealDescription;

/// One measurable condition of a goal. Every concrete class overrides `CreateBlank`.
class WBNGoalStatBase : public DataAsset, public KRTISaveable {
public:
    /// Which of a deal objective's values the stat takes.
    enum class StatValueSelection { Primary, Secondary, Both };

    void Fields(FieldVisitor& argField) override;
    /// A new object of this very class, into which the authored fields are copied.
    virtual std::shared_ptr<WBNGoalStatBase> CreateBlank() const = 0;

    /// A stat that has save data replaces these two.
    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

    virtual int progressMaxVal() const { return 0; }
    virtual int progressCurVal() const { return 0; }
    virtual void ResetProgress() {}
    virtual void EvaluateGameDealt() {}
    /// The trigger may be null.
    virtual bool Evaluate(const WBNGoalTrigger*) { return IsAchieved(); }
    virtual bool IsAchieved() const { return false; }
    virtual bool CanBeAchievedThisDeal() const { return true; }
    virtual bool IsFailed() const { return false; }
    virtual std::string GetBackingLogicalOpName() const { return "LogicalOp"; }
    /// Runs once, when the runtime goal is made.
    virtual void DetermineDynamicGoalInfo() {}
    virtual void HandleGameOver() {}
    virtual bool HasImage() const { return false; }
    virtual std::shared_ptr<Texture> GetImage() { return nullptr; }
    virtual void CleanUpImageData() {}
    virtual void GetStringEditorDisplayParameters(std::vector<std::string>& argParameters) const;
    virtual void GetDescriptionFormatParams(std::vector<FormatArg>&) const {}
    virtual std::string GetGameDealList() const { return {}; }
    /// Null if any deal will do.
    virtual std::shared_ptr<WBNDealDescription> GetRequiredDealDescription() const { return nullptr; }
    virtual int GetGoalStatCurrentProgress() const { return progressCurVal(); }
    virtual int GetGoalStatMaxProgress() const { return progressMaxVal(); }
    /// False keeps its template out of the random pick.
    virtual bool RequirementsForAllowingGoalMet() const { return true; }
    virtual void ImportStatValueFromDealObjective(int /*argStatValue*/) {}
    virtual void ImportStatValueFromDealObjective(int argStatValue, int /*argStatSecondaryValue*/,
                                                  const std::string& /*argSolution*/) {
        ImportStatValueFromDealObjective(argStatValue);
    }

    bool ShouldUseForGoalProgress() const { return isProgressive || useStatProgress; }
    bool HasSaveData() const { return saveGoalStatData || isProgressive; }
    StatValueSelection GetStatValueSelection() const { return statValueToUse; }

    /// Progress carries over from game to game.
    bool isProgressive = false;
    /// It is shown as the goal's progress without carrying over.
    bool useStatProgress = false;
    StatValueSelection statValueToUse = StatValueSelection::Both;
    bool saveGoalStatData = false;
    bool RuntimeInstance = false;
};

/// A counter that is compared with a target: what earlier games locked in, plus the best value of this one.
class WBNGoalStatInt : public WBNGoalStatBase {
public:
    void Fields(FieldVisitor& argField) override;
    std::shared_ptr<WBNGoalStatBase> CreateBlank() const override { return std::make_shared<WBNGoalStatInt>(); }
    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

    int progressMaxVal() const override { return backingLogicalOp.storedRhs; }
    int progressCurVal() const override { return GetTotalTrackedValues(); }
    void ResetProgress() override { storedValue = pendingMaxValue = pendingValue = 0; }
    void EvaluateGameDealt() override { ResetPendingProgress(); }
    bool Evaluate(const WBNGoalTrigger* argTrigger) override;
    bool IsAchieved() const override { return backingLogicalOp.Evaluate(GetTotalTrackedValues()); }
    void HandleGameOver() override;
    void GetDescriptionFormatParams(std::vector<FormatArg>& argParameters) const override;
    using WBNGoalStatBase::ImportStatValueFromDealObjective;
    void ImportStatValueFromDealObjective(int argStatValue) override { backingLogicalOp.storedRhs = argStatValue; }

    void SetPendingValue(int argValue);
    void LockInMaxValueIntoStored();
    void ResetPendingProgress() { pendingMaxValue = pendingValue = 0; }
    int GetTotalTrackedValues() const { return storedValue + pendingMaxValue; }

    KRTLogicOperatorInt backingLogicalOp;
    bool useWrittenOutNumber = false;
    /// The latest value counts instead of the best.
    bool ignoreMaxValue = false;
    int pendingMaxValue = 0;

protected:
    int storedValue = 0;
    int pendingValue = 0;
};

/// Counts the undos of the current game, which the game's subclass supplies.
class WBNGoalStatUndos : public WBNGoalStatInt {
public:
    void Fields(FieldVisitor& argField) override;
    std::shared_ptr<WBNGoalStatBase> CreateBlank() const override = 0;
    bool Evaluate(const WBNGoalTrigger* argTrigger) override;
    std::string GetBackingLogicalOpName() const override { return "Num Undos"; }
    void GetStringEditorDisplayParameters(std::vector<std::string>& argParameters) const override;
    void GetDescriptionFormatParams(std::vector<FormatArg>& argParameters) const override;

    bool ignoreDescriptionFormatParameter = false;

protected:
    virtual int GetNumUndos() const = 0;
};

/// Counts won games. A game's subclass adds conditions on the win.
class WBNGoalStatWinCount : public WBNGoalStatInt {
public:
    std::shared_ptr<WBNGoalStatBase> CreateBlank() const override { return std::make_shared<WBNGoalStatWinCount>(); }
    bool Evaluate(const WBNGoalTrigger* argTrigger) override;
    std::string GetBackingLogicalOpName() const override { return "Num Game Wins"; }

protected:
    virtual bool AreAllConditionsMet(const WBNGoalTriggerGameWon&) { return true; }
    virtual void OnTriggerSatisfied(const WBNGoalTriggerGameWon&) {}
};
