/*
 * Implements the stats that count something and compare the count with a target. A count has two
 * parts, storedValue from finished games and pendingMaxValue from the current one, and their sum
 * is what IsAchieved tests. A subclass's Evaluate sets the pending value and then calls
 * WBNGoalStatInt::Evaluate for the verdict. At game over a progressive counter adds the pending
 * part to the stored one, and any other counter starts again from zero.
 */
#include "goals/model/WBNGoalStats.h"

#include "platform/base/Log.h"
#include "ui/text/KRTLocalization.h"

REGISTER_ASSET(WBNGoalStatInt);
REGISTER_ASSET(WBNGoalStatWinCount);

namespace {

void WarnOfMissingOverride(std::string_view argMethod) {
    Log::Warning(
        Format("WBNStatBase.{0}() - empty base class implementation called. The stat should override the "
               "KRTISaveable interface and not call the base class",
               argMethod));
}

}  // namespace

void WBNGoalStatBase::Fields(FieldVisitor& argField) {
    argField("isProgressive", isProgressive);
    argField("useStatProgress", useStatProgress);
    argField("statValueToUse", statValueToUse);
    argField("saveGoalStatData", saveGoalStatData);
}

// HasSaveData decides whether a goal calls this, so a stat with saveGoalStatData or isProgressive
// set needs its own versions.
void WBNGoalStatBase::SaveMyData(KRTIStorageWriter&) {
    WarnOfMissingOverride("SaveMyData");
}

void WBNGoalStatBase::LoadMyData(KRTIStorageReader&) {
    WarnOfMissingOverride("LoadMyData");
}

void WBNGoalStatBase::GetStringEditorDisplayParameters(std::vector<std::string>& argParameters) const {
    argParameters.push_back(GetBackingLogicalOpName());
}

void WBNGoalStatInt::Fields(FieldVisitor& argField) {
    WBNGoalStatBase::Fields(argField);
    argField("backingLogicalOp", backingLogicalOp);
    argField("useWrittenOutNumber", useWrittenOutNumber);
    argField("ignoreMaxValue", ignoreMaxValue);
}

void WBNGoalStatInt::SaveMyData(KRTIStorageWriter& argWriter) {
    argWriter.SetInt("StoredValue", storedValue);
    argWriter.SetInt("PendingMax", pendingMaxValue);
}

void WBNGoalStatInt::LoadMyData(KRTIStorageReader& argReader) {
    // Within a count of either sign, so that the pending value added to the stored one cannot overflow.
    storedValue = argReader.GetInt("StoredValue", 0, -Ranges::MOST_COUNT, Ranges::MOST_COUNT);
    pendingMaxValue = argReader.GetInt("PendingMax", 0, -Ranges::MOST_COUNT, Ranges::MOST_COUNT);
}

bool WBNGoalStatInt::Evaluate(const WBNGoalTrigger* argTrigger) {
    // A new deal drops the unfinished game's value but keeps storedValue.
    if (WBNGoalTrigger::Is<WBNGoalTriggerGameDealt>(argTrigger)) {
        ResetPendingProgress();
    }
    return IsAchieved();
}

void WBNGoalStatInt::HandleGameOver() {
    if (isProgressive) {
        LockInMaxValueIntoStored();
    } else {
        ResetProgress();
    }
}

void WBNGoalStatInt::GetDescriptionFormatParams(std::vector<FormatArg>& argParameters) const {
    const int target = backingLogicalOp.storedRhs;
    argParameters.emplace_back(useWrittenOutNumber ? KRTLocalization::GetWrittenOutFormForInt(target, true)
                                                   : ToText(target, "N0", KRTLocalization::currentCulture()));
}

void WBNGoalStatInt::SetPendingValue(int argValue) {
    pendingValue = argValue;
    // For the values 3, 5, 2 the result is 5, or 2 with ignoreMaxValue.
    pendingMaxValue = ignoreMaxValue ? argValue : std::max(argValue, pendingMaxValue);
}

void WBNGoalStatInt::LockInMaxValueIntoStored() {
    // With 1 stored and 1 pending, this leaves 2 stored and 0 pending, so the total stays 2 and
    // the value is not counted twice.
    storedValue += pendingMaxValue;
    ResetPendingProgress();
}

void WBNGoalStatUndos::Fields(FieldVisitor& argField) {
    WBNGoalStatInt::Fields(argField);
    argField("ignoreDescriptionFormatParameter", ignoreDescriptionFormatParameter);
}

bool WBNGoalStatUndos::Evaluate(const WBNGoalTrigger* argTrigger) {
    // Set before the base call, which on a new deal clears it again, so the count then starts from
    // 0.
    SetPendingValue(GetNumUndos());
    return WBNGoalStatInt::Evaluate(argTrigger);
}

void WBNGoalStatUndos::GetStringEditorDisplayParameters(std::vector<std::string>& argParameters) const {
    if (!ignoreDescriptionFormatParameter) {
        WBNGoalStatInt::GetStringEditorDisplayParameters(argParameters);
    }
}

void WBNGoalStatUndos::GetDescriptionFormatParams(std::vector<FormatArg>& argParameters) const {
    if (!ignoreDescriptionFormatParameter) {
        WBNGoalStatInt::GetDescriptionFormatParams(argParameters);
    }
}

bool WBNGoalStatWinCount::Evaluate(const WBNGoalTrigger* argTrigger) {
    const auto* win = dynamic_cast<const WBNGoalTriggerGameWon*>(argTrigger);
    // dynamic_cast also gives null for a null trigger, so this stat passes on a win trigger and on
    // nothing else.
    if (!win) {
        return false;
    }
    if (AreAllConditionsMet(*win)) {
        // Sets rather than adds, so a second win trigger in the same game still counts as 1.
        SetPendingValue(1);
        OnTriggerSatisfied(*win);
    }
    return WBNGoalStatInt::Evaluate(win);
}
