#pragma once

#include <memory>

#include "metaui/toolbar/WBNToolbarElements.h"
#include "platform/scene/DataAsset.h"

/// One icon for each place of the toolbar.
class WBNToolbarIconSet : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override;
    /// Any value other than the four sides gives the centre's.
    const std::shared_ptr<Sprite>& GetIconForSlot(WBNToolbarButtonSlot argSlot) const;

    std::shared_ptr<Sprite> farLeftButtonIcon;
    std::shared_ptr<Sprite> midLeftButtonIcon;
    std::shared_ptr<Sprite> centerButtonIcon;
    std::shared_ptr<Sprite> midRightButtonIcon;
    std::shared_ptr<Sprite> farRightButtonIcon;
};
