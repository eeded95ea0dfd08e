#pragma once

#include <string>
#include <vector>

#include "core/Prelude.h"
#include "core/singletons/KRTIUpdatable.h"
#include "game/inventory/LumBoosterType.h"
#include "platform/base/Ordered.h"
#include "platform/scene/Component.h"

namespace Lumara {

class LumBoosterButton;

/// The row of boosters that the player can take into the next level. An infinite one is always selected.
class LumPreLevelBoostersView : public Component, public KRTIUpdatable {
public:
    using BoosterSet = OrderedSet<LumBoosterType>;

    /// The row's caption: an invitation, or the level at which the boosters unlock.
    static std::string GetHeaderText();

    void Fields(FieldVisitor& argField) override;
    void Init();
    void DoUpdate(KRTTimeVals argTimeVals) override;

    const BoosterSet& selectedTypes() const { return _selectedTypes; }
    const BoosterSet& selectedInfiniteTypes() const { return _selectedInfiniteTypes; }
    const std::vector<Ref<LumBoosterButton>>& GetPreLevelBoosterButtons() const { return preLevelBoosterButtons; }
    Ref<LumBoosterButton> GetPreLevelBoosterButtonForType(LumBoosterType argType) const;

    void UpdateCounts();
    void UpdateSelectedBoosters();
    void HandleButtonClicked(LumBoosterType argType);
    void CancelAllAnimations();

private:
    static void UpdateButtonCount(LumBoosterButton& argButton);
    static void ShowPreLevelBoosterRefillPopup(LumBoosterType argType);

    std::vector<Ref<LumBoosterButton>> preLevelBoosterButtons;
    BoosterSet _selectedTypes;
    BoosterSet _selectedInfiniteTypes;
};

}  // namespace Lumara
