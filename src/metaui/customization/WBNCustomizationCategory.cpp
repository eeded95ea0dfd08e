/*
 * Ties a set of options to the callbacks that create, apply and report them, and picks the grid
 * settings that suit a layout. The callbacks are only stored here; the category keeps no record of
 * the active option and asks for it each time.
 */
#include "metaui/customization/WBNCustomizationCategory.h"

#include "core/logging/KRTLogger.h"
#include "metaui/customization/WBNCustomizationOption.h"

void WBNCustomizePickerLayoutParams::Fields(FieldVisitor& argField) {
    argField("name", name);
    argField("layout", layout);
    argField("gridCellSize", gridCellSize);
    argField("gridCellSpacing", gridCellSpacing);
    argField("columnCount", columnCount);
}

WBNCustomizationCategory::WBNCustomizationCategory(LocKey argNameKey, WBNCustomizationOptions argOptions,
                                                   std::vector<WBNCustomizePickerLayoutParams> argUiLayoutParams,
                                                   CreateUiItem createUiItem, ApplyOption argApplyOption,
                                                   GetActiveOption argGetActiveOption)
    : nameKey(argNameKey),
      options(std::move(argOptions)),
      delGetActiveOption(std::move(argGetActiveOption)),
      delApplyOption(std::move(argApplyOption)),
      delCreateUiItem(std::move(createUiItem)),
      layoutParams(std::move(argUiLayoutParams)) {}

// Order matters, since the first match wins and the front entry doubles as the fallback. If only
// the second of two entries matches, it is returned; if both or neither match, the first is. The
// result refers into the vector, so changing that vector can leave it dangling.
const WBNCustomizePickerLayoutParams& WBNCustomizationCategory::GetLayoutParams(const KRTLayout& argLayout) const {
    if (layoutParams.empty()) {
        // The picker still opens, with empty cells, rather than reading past the end.
        static const WBNCustomizePickerLayoutParams NONE;
        KRTLogger::LogError("WBNCustomizationCategory has no grid settings for any layout.");
        return NONE;
    }
    const auto match = std::ranges::find_if(layoutParams, [&](const WBNCustomizePickerLayoutParams& argParams) {
        return KRTLayout::IsMatch(argParams.layout, argLayout);
    });
    return match != layoutParams.end() ? *match : layoutParams.front();
}
