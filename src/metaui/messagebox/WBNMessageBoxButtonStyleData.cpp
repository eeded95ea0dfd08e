/*
 * Registers the table of button looks and serves lookups from it, with one list for phones and one
 * for tablets. Both are indexed by the colour's numeric value, so reordering the enum would
 * reassign stored looks.
 */
#include "metaui/messagebox/WBNMessageBoxButtonStyleData.h"

REGISTER_ASSET(WBNMessageBoxButtonStyleData);

void WBNMessageBoxButtonStyle::Fields(FieldVisitor& argField) {
    argField("sprite", sprite);
    argField("textColor", textColor);
    argField("textMaterial", textMaterial, Required);
}

void WBNMessageBoxButtonStyleData::Fields(FieldVisitor& argField) {
    argField("fallbackStyle", fallbackStyle, Required);
    argField("phoneStyles", phoneStyles);
    argField("tabletStyles", tabletStyles);
}

void WBNMessageBoxButtonStyleData::Initialize() {
    phoneStyles.assign(EnumEntries<WBNMessageBoxButtonColor>().size(), {});
    tabletStyles = phoneStyles;
}

const WBNMessageBoxButtonStyle& WBNMessageBoxButtonStyleData::styleForColor(WBNMessageBoxButtonColor argColor,
                                                                            bool argTablet) const {
    const auto& styles = argTablet ? tabletStyles : phoneStyles;
    const auto index = static_cast<size_t>(argColor);
    // Gold is index 4: a stored list of four entries yields fallbackStyle for it, while Blue to
    // Grey still resolve.
    return index < styles.size() ? styles[index] : fallbackStyle;
}
