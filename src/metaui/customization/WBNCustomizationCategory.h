#pragma once

#include <memory>
#include <vector>

#include "core/text/LocKey.h"
#include "ui/views/KRTLayout.h"

class WBNCustomizationOption;
class WBNCustomizeItem;

/// The picker's grid for one layout.
struct WBNCustomizePickerLayoutParams {
    void Fields(FieldVisitor& argField);

    /// Only a label for whoever authors it.
    std::string name;
    KRTLayout layout;
    /// The size of every option view.
    Vector2 gridCellSize{0};
    Vector2 gridCellSpacing{0};
    /// As many as fit unless it is positive.
    int columnCount = 0;
};

using WBNCustomizationOptions = std::vector<std::shared_ptr<WBNCustomizationOption>>;

/// The options of one kind behind a tab of the picker. The game says which is in force, what applying one means and
/// how one is shown.
class WBNCustomizationCategory {
public:
    using GetActiveOption = Callback<std::shared_ptr<WBNCustomizationOption>()>;
    using ApplyOption = Callback<void(const std::shared_ptr<WBNCustomizationOption>&)>;
    /// A fresh option view, not yet parented.
    using CreateUiItem = Callback<Ref<WBNCustomizeItem>()>;

    /// Needs one grid layout at least.
    WBNCustomizationCategory(LocKey argNameKey, WBNCustomizationOptions argOptions,
                             std::vector<WBNCustomizePickerLayoutParams> argUiLayoutParams, CreateUiItem createUiItem,
                             ApplyOption argApplyOption, GetActiveOption argGetActiveOption);

    std::shared_ptr<WBNCustomizationOption> activeOption() const { return delGetActiveOption(); }
    void Apply(const std::shared_ptr<WBNCustomizationOption>& argOption) const { delApplyOption(argOption); }
    Ref<WBNCustomizeItem> CreateOptionUiItem() const { return delCreateUiItem(); }
    /// The first that matches the layout, or else the first; all zero, after an error, when there is none.
    const WBNCustomizePickerLayoutParams& GetLayoutParams(const KRTLayout& argLayout) const;

    LocKey nameKey;
    WBNCustomizationOptions options;
    GetActiveOption delGetActiveOption;
    ApplyOption delApplyOption;
    CreateUiItem delCreateUiItem;
    std::vector<WBNCustomizePickerLayoutParams> layoutParams;
};
