/*
 * Declares the views for the rows of a settings list, one for each kind of model. They share a
 * templated base that binds the common widgets and forwards presses to the model, and each adds
 * the widgets that its kind needs. Fields binds the widgets, OnCreate hooks up the button, and
 * PopulateWithData can then be called again whenever the row is to show its model afresh.
 */
#pragma once

#include "metaui/list/WBNListViewEntryBase.h"
#include "metaui/list/WBNListViewEntryModels.h"

namespace platform {
class Text;
class Toggle;
}  // namespace platform
class KRTHotSwapImage;
class KRTLongPressButton;
class KRTToggleGroup;

/// A row with a name and a description, which is a button as a whole.
template <typename TSettingModel>
class WBNListViewEntryViewSettingBase : public WBNListViewEntryViewBase<TSettingModel> {
public:
    void Fields(FieldVisitor& argField) override;
    void OnCreate() override;
    void PopulateWithData(WBNListViewEntryModelPtr argData) override;
    void AddBadgeToButton(const Template<KRTBadge>& argBadgePrefab, int argCount) override;
    void RemoveBadgeFromButton() override;

protected:
    Ref<Text> nameLabel;
    // Null if the prefab has none.
    Ref<Text> descriptionLabel;
    Ref<KRTLongPressButton> button;

private:
    // Reads the model at the time of the press, so a row that was given another model runs that
    // one's action.
    void ListEntryPressed() { this->model()->onSelected(); }
    void ListEntryLongPressed() { this->model()->onLongPressed(); }
};

// Keeps files that include this header from instantiating the template, whose bodies they can't
// see. The list must match the instantiations in the .cpp file.
extern template class WBNListViewEntryViewSettingBase<WBNListViewEntryModelLink>;
extern template class WBNListViewEntryViewSettingBase<WBNListViewEntryModelStat>;
extern template class WBNListViewEntryViewSettingBase<WBNListViewEntryModelToggle>;
extern template class WBNListViewEntryViewSettingBase<WBNListViewEntryModelToggleGroup>;

class WBNListViewEntryViewLink : public WBNListViewEntryViewSettingBase<WBNListViewEntryModelLink> {
public:
    void Fields(FieldVisitor& argField) override;
    void PopulateWithData(WBNListViewEntryModelPtr argData) override;
    /// A null bank keeps the one there is; a negative index hides the icon's frame, which is its parent.
    void SetIcon(const std::shared_ptr<KRTHotSwapImageBank>& argBank, int argIndex);

private:
    Ref<KRTHotSwapImage> icon;
};

class WBNListViewEntryViewStat : public WBNListViewEntryViewSettingBase<WBNListViewEntryModelStat> {
public:
    void Fields(FieldVisitor& argField) override;
    void PopulateWithData(WBNListViewEntryModelPtr argData) override;

private:
    Ref<Text> statLabel;
};

// Holds both a check box and a radio button, of which the model's style makes one visible.
class WBNListViewEntryViewToggle : public WBNListViewEntryViewSettingBase<WBNListViewEntryModelToggle> {
public:
    void Fields(FieldVisitor& argField) override;
    void OnCreate() override;
    void PopulateWithData(WBNListViewEntryModelPtr argData) override;
    void OnCheckBoxValueChanged(bool argIsOn);

private:
    // Hides the base's private method of the same name without overriding it; OnCreate binds this
    // one.
    void ListEntryPressed();
    // Follows the model's current style on each call, so it needs a populated row.
    const Ref<Toggle>& visibleToggle() const { return model()->displayAsRadioButton ? radioCheckBox : checkBox; }

    Ref<Toggle> checkBox;
    Ref<Toggle> radioCheckBox;
};

class WBNListViewEntryViewToggleGroup : public WBNListViewEntryViewSettingBase<WBNListViewEntryModelToggleGroup> {
public:
    void Fields(FieldVisitor& argField) override;
    void PopulateWithData(WBNListViewEntryModelPtr argData) override;
    void OnMultiSelectionValueChanged(int argSelectedIndex);

private:
    Ref<KRTToggleGroup> toggleGroup;
    int minWidthInToggles = 3;
};

// Has no widgets, so the base's populating is enough.
class WBNListViewEntryViewSpacer : public WBNListViewEntryViewBase<KRTListViewEntryModelSpacer> {};
