#pragma once

#include <string>
#include <vector>

#include "core/Prelude.h"
#include "core/singletons/KRTIUpdatable.h"
#include "game/inventory/LumBoosterType.h"
#include "platform/base/Ordered.h"
#include "platform/scene/Component.h"
#include "platform/text/Text.h"
#include "ui/tween/KRTTweenerBase.h"

namespace Lumara {

class LumBoosterButton;

/// The row of boosters that the player can take into the next level. An infinite one is always selected; a tap on a
/// locked one makes the row's caption say for a moment when it unlocks.
class LumPreLevelBoostersView : public Component, public KRTIUpdatable {
public:
    using BoosterSet = OrderedSet<LumBoosterType>;

    /// The row's caption: an invitation, or the level at which the boosters unlock.
    static std::string GetHeaderText();
    /// What the caption says for a while after a tap on a locked booster of that type.
    static std::string GetLockedNoticeText(LumBoosterType argType);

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
    void SayWhenUnlocked(LumBoosterType argType);

    std::vector<Ref<LumBoosterButton>> preLevelBoosterButtons;
    Ref<Text> caption;
    KRTTweenerPtr captionNoticeTween;
    BoosterSet _selectedTypes;
    BoosterSet _selectedInfiniteTypes;
};

}  // namespace Lumara
