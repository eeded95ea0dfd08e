/*
 * Builds a row of toggles of which one is selected, and reports the index that a user picks.
 * Populate fills `activeToggles` from left to right, makes the first selection and then attaches
 * the handlers. From there a toggle that turns on comes back through HandleToggleValueChanged,
 * which updates the whole row before it tells `onSelectionChanged`. The list doubles as the mark
 * that the group has been built.
 */
#include "ui/widgets/KRTToggleGroup.h"

#include "core/logging/KRTLogger.h"
#include "platform/scene/Template.h"

REGISTER_COMPONENT(KRTToggleGroup);

void KRTToggleGroup::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("leftEndToggle", leftEndToggle);
    argField("middleToggle", middleToggle, Optional);
    argField("rightEndToggle", rightEndToggle);
}

void KRTToggleGroup::Populate(const std::vector<std::string>& argLabels, int argStartingIndex,
                              int argMinWidthInToggles) {
    const int count = static_cast<int>(argLabels.size());
    // A second run would enter the two end toggles in the list again, so the first one stands.
    if (IsInitialized()) {
        KRTLogger::LogError("Trying to populate a KRTToggleGroup that has already been populated!");
        return;
    }
    if (count < 2) {
        KRTLogger::LogError("Trying to populate a KRTToggleGroup with less than two options!");
        return;
    }
    activeToggles.push_back(leftEndToggle);
    AddMiddleToggles(count - 2);
    activeToggles.push_back(rightEndToggle);

    if (count < argMinWidthInToggles) {
        // The row gets the room of `argMinWidthInToggles` tabs as wide as the left one: two tabs
        // of 100 with a minimum of three become 150 each.
        const float width = leftEndToggle->rectTransform().rect().width * argMinWidthInToggles / count;
        for (const Ref<KRTToggle>& toggle : activeToggles) {
            toggle->rectTransform().SetSizeWithCurrentAnchors(0, width);
        }
    }

    // The handlers come afterwards, so that the first selection is not reported.
    SetToggleActive(argStartingIndex);
    for (size_t i = 0; i < activeToggles.size(); ++i) {
        activeToggles[i]->label->setText(argLabels[i]);
        activeToggles[i]->onToggleValueChanged =
            KRTToggle::OnKRTToggleValueChanged(Bind(this, &KRTToggleGroup::HandleToggleValueChanged)).Weak();
    }
}

void KRTToggleGroup::AddMiddleToggles(int argCount) {
    if (!middleToggle) {
        return;
    }
    if (argCount == 0) {
        middleToggle->sceneObject().SetActive(false);
        return;
    }
    activeToggles.push_back(middleToggle);
    // The original middle toggle takes position 1, so copies start at 2. Five labels make
    // `argCount` 3 and put copies at 2 and 3, ahead of the right end.
    for (int position = 2; position <= argCount; ++position) {
        activeToggles.push_back(Instantiate(middleToggle, middleToggle->transform().parent()));
        activeToggles.back()->transform().SetSiblingIndex(position);
    }
}

void KRTToggleGroup::PopulateDynamicTabs(int argTabCount, int argStartingIndex) {
    std::vector<std::string> labels;
    // Populate takes its count from the labels, so three tabs need three placeholders, TempName0
    // to TempName2.
    for (int i = 0; i < argTabCount; ++i) {
        labels.push_back(Format("TempName{0}", i));
    }
    Populate(labels, argStartingIndex);
}

void KRTToggleGroup::SetToggleActive(int argIndex) {
    const int count = static_cast<int>(activeToggles.size());
    const int selected = Clamp(argIndex, 0, count - 1);
    for (int i = 0; i < count; ++i) {
        activeToggles[i]->SetIsOn(i == selected);
        // Locking the selected tab keeps a second click from turning it off and leaving none
        // selected.
        activeToggles[i]->setInteractable(i != selected);
    }
}

void KRTToggleGroup::SetInteractable(bool argInteractable) {
    for (const Ref<KRTToggle>& toggle : activeToggles) {
        // Enabling the group must leave the selected tab locked, as SetToggleActive does.
        toggle->setInteractable(argInteractable && !toggle->isOn());
    }
}

Ref<KRTToggle> KRTToggleGroup::GetToggleAtIndex(int argIndex) const {
    if (argIndex < 0 || argIndex >= std::ssize(activeToggles)) {
        KRTLogger::LogErrorFormat("KRTToggleGroup - Unable to access toggle at index {0}", argIndex);
        return nullptr;
    }
    return activeToggles[argIndex];
}

void KRTToggleGroup::HandleToggleValueChanged(KRTToggle& argToggle, bool argIsOn) {
    // Toggles that go off are ignored, so a change of tab is reported once, by the one that came
    // on.
    if (argIsOn) {
        const int index = static_cast<int>(std::ranges::find(activeToggles, Ref(&argToggle)) - activeToggles.begin());
        SetToggleActive(index);
        onSelectionChanged(index);
    }
}
