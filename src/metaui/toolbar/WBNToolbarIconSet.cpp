/*
 * Holds one sprite for each toolbar slot, filled through Fields and looked up with the same
 * fallback as the toolbar's GetButton.
 */
#include "metaui/toolbar/WBNToolbarIconSet.h"

#include "platform/assets/Sprite.h"

REGISTER_ASSET(WBNToolbarIconSet);

void WBNToolbarIconSet::Fields(FieldVisitor& argField) {
    argField("farLeftButtonIcon", farLeftButtonIcon);
    argField("midLeftButtonIcon", midLeftButtonIcon);
    argField("centerButtonIcon", centerButtonIcon);
    argField("midRightButtonIcon", midRightButtonIcon);
    argField("farRightButtonIcon", farRightButtonIcon);
}

// Returns a reference to the member itself, so it must not be kept longer than this asset. The
// pointer is null where no icon was set.
const std::shared_ptr<Sprite>& WBNToolbarIconSet::GetIconForSlot(WBNToolbarButtonSlot argSlot) const {
    switch (argSlot) {
        case WBNToolbarButtonSlot::FarLeft:
            return farLeftButtonIcon;
        case WBNToolbarButtonSlot::MidLeft:
            return midLeftButtonIcon;
        case WBNToolbarButtonSlot::MidRight:
            return midRightButtonIcon;
        case WBNToolbarButtonSlot::FarRight:
            return farRightButtonIcon;
        default:
            return centerButtonIcon;
    }
}
