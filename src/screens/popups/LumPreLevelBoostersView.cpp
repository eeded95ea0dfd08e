#include "screens/popups/LumPreLevelBoostersView.h"

#include "board/audio/LumAudioHooks.h"
#include "game/inventory/LumInventoryManager.h"
#include "game/logic/LumGameLogic.h"
#include "screens/LumUIManager.h"
#include "screens/hud/LumBoosterButton.h"
#include "ui/text/LocString.h"

namespace Lumara {

REGISTER_COMPONENT(LumPreLevelBoostersView);

std::string LumPreLevelBoostersView::GetHeaderText() {
    const LumGameLogic& logic = *LumGameLogic::instance();
    const int unlockIndex = logic.levelIndexToUnlockPreLevelBoosters;
    if (!logic.hasPreLevelBoostersUnlocked && logic.highestUnlockedLevelIndex < unlockIndex) {
        return LocStringExtentions::Format(LocKey::SELECT_PRE_LEVEL_BOOSTERS_HEADER_LOCKED, unlockIndex + 1);
    }
    return LocStringExtentions::Get(LocKey::SELECT_PRE_LEVEL_BOOSTERS_HEADER);
}

void LumPreLevelBoostersView::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("preLevelBoosterButtons", preLevelBoosterButtons);
}

void LumPreLevelBoostersView::Init() {
    for (const auto& button : preLevelBoosterButtons) {
        button->Init();
        button->SetOnClick(Bind(this, [this, type = button->boosterType()] { HandleButtonClicked(type); }));
    }
    UpdateCounts();
    UpdateSelectedBoosters();
}

void LumPreLevelBoostersView::DoUpdate(KRTTimeVals argTimeVals) {
    for (const auto& button : preLevelBoosterButtons) {
        button->DoUpdate(argTimeVals);
        const LumBoosterType type = button->boosterType();
        if (_selectedInfiniteTypes.count(type) > 0 && !LumInventoryManager::instance()->IsBoosterInfinite(type)) {
            button->ToggleSelected(false);
            _selectedInfiniteTypes.erase(type);
            _selectedTypes.erase(type);
            UpdateButtonCount(*button);
        }
    }
}

Ref<LumBoosterButton> LumPreLevelBoostersView::GetPreLevelBoosterButtonForType(LumBoosterType argType) const {
    const auto found = std::ranges::find_if(preLevelBoosterButtons,
                                            [&](const auto& argButton) { return argButton->boosterType() == argType; });
    return found == preLevelBoosterButtons.end() ? nullptr : *found;
}

void LumPreLevelBoostersView::UpdateCounts() {
    for (const auto& button : preLevelBoosterButtons) {
        UpdateButtonCount(*button);
    }
}

void LumPreLevelBoostersView::UpdateButtonCount(LumBoosterButton& argButton) {
    argButton.SetCount(LumInventoryManager::instance()->GetCountForBoosterType(argButton.boosterType()));
}

void LumPreLevelBoostersView::UpdateSelectedBoosters() {
    for (const auto& button : preLevelBoosterButtons) {
        const LumBoosterType type = button->boosterType();
        if (LumInventoryManager::instance()->IsBoosterInfinite(type)) {
            _selectedTypes.insert(type);
            _selectedInfiniteTypes.insert(type);
        }
        button->ToggleSelected(_selectedTypes.count(type) > 0);
    }
}

void LumPreLevelBoostersView::HandleButtonClicked(LumBoosterType argType) {
    if (LumInventoryManager::instance()->GetCountForBoosterType(argType) <= 0) {
        ShowPreLevelBoosterRefillPopup(argType);
        return;
    }
    const LumAudioHooks& sounds = LumAudioHooks::instance();
    if (_selectedTypes.erase(argType) > 0) {
        sounds.boosterDeselect.Play();
    } else {
        sounds.preLevelBoosterSelected[static_cast<int>(_selectedTypes.size())].Play();
        _selectedTypes.insert(argType);
    }
    UpdateSelectedBoosters();
}

void LumPreLevelBoostersView::ShowPreLevelBoosterRefillPopup(LumBoosterType argType) {
    if (!LumGameLogic::instance()->ToggleBooster(argType)) {
        LumUIManager::gameInstance()->ShowBoosterRefillPopup(argType);
    }
}

void LumPreLevelBoostersView::CancelAllAnimations() {
    for (const auto& button : preLevelBoosterButtons) {
        button->CancelAllAnimations();
    }
}

}  // namespace Lumara
