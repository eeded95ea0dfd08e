/*
 * Fills the rows of a list from their models and carries presses back to them. The shared base
 * sets the name, description and button, and each kind of row adds its own widgets after calling
 * the base's PopulateWithData. Populating may happen repeatedly on one view, so it must not stack
 * up listeners or report the model's own values as changes by the user. Toggles and toggle groups
 * therefore compare a reported value with the model's before they write it and play a sound.
 */
#include "metaui/list/WBNListViewEntryViews.h"

#include "core/logging/KRTLogger.h"
#include "metaui/WBNWidgets.h"
#include "metaui/audio/WBNAudioHooks.h"
#include "platform/canvas/Toggle.h"
#include "ui/text/KRTLocalization.h"
#include "ui/widgets/KRTBadge.h"
#include "ui/widgets/KRTHotSwappers.h"
#include "ui/widgets/KRTLongPressButton.h"
#include "ui/widgets/KRTToggleGroup.h"

REGISTER_COMPONENT(WBNListViewEntryViewLink);
REGISTER_COMPONENT(WBNListViewEntryViewStat);
REGISTER_COMPONENT(WBNListViewEntryViewToggle);
REGISTER_COMPONENT(WBNListViewEntryViewToggleGroup);
REGISTER_COMPONENT(WBNListViewEntryViewSpacer);

template <typename TSettingModel>
void WBNListViewEntryViewSettingBase<TSettingModel>::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("nameLabel", nameLabel);
    argField("descriptionLabel", descriptionLabel, Optional);
    argField("button", button);
}

template <typename TSettingModel>
void WBNListViewEntryViewSettingBase<TSettingModel>::OnCreate() {
    button->onClick += Bind(this, &WBNListViewEntryViewSettingBase::ListEntryPressed);
    button->onLongPress += Bind(this, &WBNListViewEntryViewSettingBase::ListEntryLongPressed);
}

template <typename TSettingModel>
void WBNListViewEntryViewSettingBase<TSettingModel>::PopulateWithData(WBNListViewEntryModelPtr argData) {
    WBNListViewEntryViewBase<TSettingModel>::PopulateWithData(std::move(argData));
    const auto setting = this->model();
    nameLabel->setText(setting->name);
    // The label is optional in a prefab. Where it exists, an empty description hides it; where it
    // is missing, a description that has nowhere to go is logged and the rest of the row is still
    // filled.
    if (descriptionLabel) {
        descriptionLabel->setText(setting->description);
        descriptionLabel->sceneObject().SetActive(!setting->description.empty());
    } else if (!setting->description.empty()) {
        KRTLogger::LogErrorFormat("No description label has been assigned for the {0} prefab", this->name());
    }
    // Links and toggles answer true; stats and toggle groups keep the model's default of false, so
    // the row as a whole doesn't react to presses.
    button->setInteractable(setting->interactable());
}

template <typename TSettingModel>
void WBNListViewEntryViewSettingBase<TSettingModel>::AddBadgeToButton(const Template<KRTBadge>& argBadgePrefab,
                                                                      int argCount) {
    KRTBadge::Attach(argBadgePrefab, button)->SetContent(std::to_string(argCount));
}

template <typename TSettingModel>
void WBNListViewEntryViewSettingBase<TSettingModel>::RemoveBadgeFromButton() {
    KRTBadge::Remove(button);
}

// The template's members are defined in this file, so every model type used with it must be
// instantiated here and declared extern in the header. A new kind of setting row needs both lines,
// or it won't link.
template class WBNListViewEntryViewSettingBase<WBNListViewEntryModelLink>;
template class WBNListViewEntryViewSettingBase<WBNListViewEntryModelStat>;
template class WBNListViewEntryViewSettingBase<WBNListViewEntryModelToggle>;
template class WBNListViewEntryViewSettingBase<WBNListViewEntryModelToggleGroup>;

void WBNListViewEntryViewLink::Fields(FieldVisitor& argField) {
    WBNListViewEntryViewSettingBase::Fields(argField);
    argField("icon", icon, Optional);
}

void WBNListViewEntryViewLink::PopulateWithData(WBNListViewEntryModelPtr argData) {
    WBNListViewEntryViewSettingBase::PopulateWithData(std::move(argData));
    SetIcon(model()->iconImageBank, model()->iconImageIndex);
}

void WBNListViewEntryViewLink::SetIcon(const std::shared_ptr<KRTHotSwapImageBank>& argBank, int argIndex) {
    if (!icon) {
        return;
    }
    // The bank goes in before SwapTo, so that the index picks from the new bank. An index of 2
    // shows the frame and swaps to image 2; -1 hides the frame and leaves the image as it was.
    if (argBank) {
        icon->setBank(argBank);
    }
    WBNWidgets::SetActive(icon->transform().parent(), argIndex >= 0);
    if (argIndex >= 0) {
        icon->SwapTo(argIndex);
    }
}

void WBNListViewEntryViewStat::Fields(FieldVisitor& argField) {
    WBNListViewEntryViewSettingBase::Fields(argField);
    argField("statLabel", statLabel);
}

void WBNListViewEntryViewStat::PopulateWithData(WBNListViewEntryModelPtr argData) {
    WBNListViewEntryViewSettingBase::PopulateWithData(std::move(argData));
    // The model formats the value itself, in the culture that is current at the time of this call.
    statLabel->setText(model()->stat(KRTLocalization::currentCulture()));
}

void WBNListViewEntryViewToggle::Fields(FieldVisitor& argField) {
    WBNListViewEntryViewSettingBase::Fields(argField);
    argField("checkBox", checkBox);
    argField("radioCheckBox", radioCheckBox);
}

void WBNListViewEntryViewToggle::OnCreate() {
    // Takes the place of the base's OnCreate, which isn't called: a press flips the toggles, and
    // the model's onSelected and onLongPressed are not run for this kind of row.
    button->onClick += Bind(this, &WBNListViewEntryViewToggle::ListEntryPressed);
}

void WBNListViewEntryViewToggle::PopulateWithData(WBNListViewEntryModelPtr argData) {
    WBNListViewEntryViewSettingBase::PopulateWithData(std::move(argData));
    // The removal below has to match a listener bound by an earlier call, so it relies on Bind
    // giving equal callbacks for the same object and method.
    const Callback<void(bool)> listener = Bind(this, &WBNListViewEntryViewToggle::OnCheckBoxValueChanged);
    for (const Ref<Toggle>& toggle : {checkBox, radioCheckBox}) {
        // Removed before setIsOn, so that showing the model's value isn't taken for a change by
        // the user. Both toggles are cleared because the model's style may have changed since the
        // last time.
        toggle->onValueChanged -= listener;
        toggle->setIsOn(model()->getCheckBoxValue());
        toggle->sceneObject().SetActive(toggle == visibleToggle());
    }
    // Only the visible toggle reports, so a press that flips both is handled once.
    visibleToggle()->onValueChanged += listener;
}

void WBNListViewEntryViewToggle::ListEntryPressed() {
    // The hidden one keeps step, so that switching the entry's style shows the same state.
    for (const Ref<Toggle>& toggle : {checkBox, radioCheckBox}) {
        toggle->setIsOn(!toggle->isOn());
    }
}

void WBNListViewEntryViewToggle::OnCheckBoxValueChanged(bool argIsOn) {
    const auto setting = model();
    // A radio button that is pressed while on has just gone off. The model isn't written; Refresh
    // is called instead, so that the row goes by the value the model still holds.
    if (setting->displayAsRadioButton && !argIsOn) {
        Refresh();
    } else if (argIsOn != setting->getCheckBoxValue()) {
        setting->setCheckBoxValue(argIsOn);
        WBNAudioHooks::Play(&WBNAudioHooks::defaultSettingChangedSound);
    }
}

void WBNListViewEntryViewToggleGroup::Fields(FieldVisitor& argField) {
    WBNListViewEntryViewSettingBase::Fields(argField);
    argField("toggleGroup", toggleGroup);
    argField("minWidthInToggles", minWidthInToggles);
}

void WBNListViewEntryViewToggleGroup::PopulateWithData(WBNListViewEntryModelPtr argData) {
    WBNListViewEntryViewSettingBase::PopulateWithData(std::move(argData));
    // The options are built on the first population only; after that just the selection is read
    // again from the model.
    if (toggleGroup->IsInitialized()) {
        toggleGroup->SetToggleActive(model()->getSelection());
        return;
    }
    toggleGroup->Populate(model()->multiSelectionOptions, model()->getSelection(), minWidthInToggles);
    // Attached after Populate, so the initial selection isn't reported as a change.
    toggleGroup->onSelectionChanged = Bind(this, &WBNListViewEntryViewToggleGroup::OnMultiSelectionValueChanged);
}

void WBNListViewEntryViewToggleGroup::OnMultiSelectionValueChanged(int argSelectedIndex) {
    // A selection that came from the model compares equal and ends here, without a write or a
    // sound.
    if (argSelectedIndex != model()->getSelection()) {
        model()->setSelection(argSelectedIndex);
        WBNAudioHooks::Play(&WBNAudioHooks::defaultSettingChangedSound);
    }
}
