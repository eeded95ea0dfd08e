#pragma once

#include "core/Prelude.h"
#include "metaui/list/WBNListViewEntryModelBase.h"
#include "platform/base/Callback.h"
#include "platform/base/Culture.h"

class KRTHotSwapImageBank;

/// A row with a name.
class WBNListViewEntryModelSettingBase : public WBNListViewEntryModelBase {
public:
    /// Whether the row as a whole can be pressed.
    virtual bool interactable() const { return false; }

    std::string name;
    std::string description;
    Action onSelected;
    Action onLongPressed;
};

/// A row that leads somewhere.
class WBNListViewEntryModelLink : public WBNListViewEntryModelSettingBase {
public:
    static std::shared_ptr<WBNListViewEntryModelLink> Create(std::string argID, std::string argName,
                                                             Action argOnSelected);

    const std::type_info& viewType() const override;
    bool interactable() const override { return true; }

    /// Without one, the template's bank is used.
    std::shared_ptr<KRTHotSwapImageBank> iconImageBank;
    /// -1 for no icon.
    int iconImageIndex = -1;
};

/// A value, read again on every refresh.
class WBNListViewEntryModelStat : public WBNListViewEntryModelSettingBase {
public:
    const std::type_info& viewType() const override;

    Callback<std::string(const Culture&)> stat;
};

/// A switch, or a radio button, which a press can only turn on.
class WBNListViewEntryModelToggle : public WBNListViewEntryModelSettingBase {
public:
    const std::type_info& viewType() const override;
    bool interactable() const override { return true; }

    Callback<bool()> getCheckBoxValue;
    Callback<void(bool)> setCheckBoxValue;
    bool displayAsRadioButton = false;
};

/// A choice among a few options.
class WBNListViewEntryModelToggleGroup : public WBNListViewEntryModelSettingBase {
public:
    const std::type_info& viewType() const override;

    std::vector<std::string> multiSelectionOptions;
    Callback<int()> getSelection;
    Callback<void(int)> setSelection;
};

/// Groups the rows that follow it, up to the next header, and can fold them away.
class WBNListViewEntryModelHeader : public WBNListViewEntryModelBase {
public:
    const std::type_info& viewType() const override;

    std::string header;
    bool isCollapsed = false;
    bool isCollapsible = true;
    Callback<void(bool)> collapsibleStatusChanged;
};

class KRTListViewEntryModelSpacer : public WBNListViewEntryModelBase {
public:
    const std::type_info& viewType() const override;
};
