#pragma once

#include <string>
#include <vector>

#include "ui/widgets/KRTToggle.h"

/// A tab bar, built once from a list of labels. The selected tab is on and takes no clicks.
class KRTToggleGroup : public Component {
public:
    using OnToggleGroupSelectionChanged = Callback<void(int)>;

    void Fields(FieldVisitor& argField) override;

    bool IsInitialized() const { return !activeToggles.empty(); }
    /// Needs two labels or more. Fewer tabs than `argMinWidthInToggles` are widened to take up as much room.
    void Populate(const std::vector<std::string>& argLabels, int argStartingIndex, int argMinWidthInToggles = 0);
    /// The caller writes the labels afterwards.
    void PopulateDynamicTabs(int argTabCount, int argStartingIndex);
    /// The index is clamped.
    void SetToggleActive(int argIndex);
    void SetInteractable(bool argInteractable);
    /// Empty, after an error, for an index out of range.
    Ref<KRTToggle> GetToggleAtIndex(int argIndex) const;

    OnToggleGroupSelectionChanged onSelectionChanged;

private:
    void AddMiddleToggles(int argCount);
    void HandleToggleValueChanged(KRTToggle& argToggle, bool argIsOn);

    Ref<KRTToggle> leftEndToggle;
    Ref<KRTToggle> middleToggle;
    Ref<KRTToggle> rightEndToggle;
    std::vector<Ref<KRTToggle>> activeToggles;
};
