/*
 * Runs the row of boosters a player can take into a level: their counts, the selection and the
 * notice for locked ones. Taps change _selectedTypes, and UpdateSelectedBoosters then brings the
 * buttons into line with it. Infinite boosters are selected by themselves and also noted in
 * _selectedInfiniteTypes, so that DoUpdate can drop them when their time runs out. Init must come
 * first, as it attaches the listeners and fills in the counts.
 */
#include "screens/popups/LumPreLevelBoostersView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/audio/LumAudioHooks.h"
#include "game/inventory/LumInventoryItemDefinitions.h"
#include "game/inventory/LumInventoryManager.h"
#include "game/logic/LumGameLogic.h"
#include "platform/text/Text.h"
#include "screens/LumUIManager.h"
#include "screens/hud/LumBoosterButton.h"
#include "screens/hud/LumHudUtil.h"
#include "ui/text/LocString.h"
#include "ui/tween/Tweens.h"

namespace Lumara {

REGISTER_COMPONENT(LumPreLevelBoostersView);

namespace {

/// How long a locked booster's notice stays in the caption, and how long of that it swells.
constexpr float LOCKED_NOTICE_SECONDS = 2.5f;
constexpr float LOCKED_NOTICE_SWELL_SECONDS = 0.3f;
// Added to a scale of 1, so the caption peaks at 1.12.
constexpr float LOCKED_NOTICE_SWELL = 0.12f;

// Both tests must hold: once the flag is set or the level is reached, the boosters no longer count
// as ahead. With the unlock at index 9, a highest index of 8 is still ahead and 9 is not.
bool ArePreLevelBoostersAhead() {
    const LumGameLogic& logic = *LumGameLogic::instance();
    return !logic.hasPreLevelBoostersUnlocked &&
           logic.highestUnlockedLevelIndex < logic.levelIndexToUnlockPreLevelBoosters;
}

}  // namespace

std::string LumPreLevelBoostersView::GetHeaderText() {
    if (ArePreLevelBoostersAhead()) {
        // The text shows the index plus one, so index 9 reads as level 10.
        return LocStringExtentions::Format(LocKey::SELECT_PRE_LEVEL_BOOSTERS_HEADER_LOCKED,
                                           LumGameLogic::instance()->levelIndexToUnlockPreLevelBoosters + 1);
    }
    return LocStringExtentions::Get(LocKey::SELECT_PRE_LEVEL_BOOSTERS_HEADER);
}

std::string LumPreLevelBoostersView::GetLockedNoticeText(LumBoosterType argType) {
    // The first start boosters are a gift at their level; once those are spent, an empty one waits for videos.
    const int unlockIndex = LumGameLogic::instance()->GetLevelIndexUnlockingBooster(argType);
    const LumBoosterItemInfo* info = LumInventoryItemDefinitions::instance()->GetBoosterInfoForType(argType);
    // A type without item info still gets its notice, with an empty name.
    return LocStringExtentions::Format(LocKey::PRE_LEVEL_BOOSTER_LOCKED_NOTICE, info ? info->GetBoosterName() : "",
                                       unlockIndex + 1);
}

void LumPreLevelBoostersView::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("preLevelBoosterButtons", preLevelBoosterButtons);
    argField("caption", caption, Optional);
}

void LumPreLevelBoostersView::Init() {
    for (const auto& button : preLevelBoosterButtons) {
        button->Init();
        // The handlers capture the type by value, so they need no reference to the button.
        const LumBoosterType type = button->boosterType();
        button->SetOnClick(Bind(this, [this, type] { HandleButtonClicked(type); }));
        button->SetOnLockedClick(Bind(this, [this, type] { SayWhenUnlocked(type); }));
    }
    UpdateCounts();
    UpdateSelectedBoosters();
}

void LumPreLevelBoostersView::DoUpdate(KRTTimeVals argTimeVals) {
    for (const auto& button : preLevelBoosterButtons) {
        button->DoUpdate(argTimeVals);
        const LumBoosterType type = button->boosterType();
        // Only a selection noted as infinite is dropped here; a booster picked from the player's
        // stock stays selected. Both sets are cleared together, so that the level does not start
        // with an expired booster.
        if (_selectedInfiniteTypes.count(type) > 0 && !LumInventoryManager::instance()->IsBoosterInfinite(type)) {
            button->ToggleSelected(false);
            _selectedInfiniteTypes.erase(type);
            _selectedTypes.erase(type);
            UpdateButtonCount(*button);
        }
    }
}

// Returns the first button of that type, or null if there is none.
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
        // An infinite booster is inserted again on every call, so it stays selected while it
        // lasts, even after HandleButtonClicked has just erased it.
        if (LumInventoryManager::instance()->IsBoosterInfinite(type)) {
            _selectedTypes.insert(type);
            _selectedInfiniteTypes.insert(type);
        }
        button->ToggleSelected(_selectedTypes.count(type) > 0);
    }
}

void LumPreLevelBoostersView::HandleButtonClicked(LumBoosterType argType) {
    // With none in stock there is nothing to select, so the tap leads to the refill path and the
    // selection stays as it was.
    if (LumInventoryManager::instance()->GetCountForBoosterType(argType) <= 0) {
        ShowPreLevelBoosterRefillPopup(argType);
        return;
    }
    const LumAudioHooks& sounds = LumAudioHooks::instance();
    // The erase doubles as the test: it removes the type if it was selected, and otherwise reports
    // 0 and leads to the insert.
    if (_selectedTypes.erase(argType) > 0) {
        sounds.boosterDeselect.Play();
    } else {
        // The sound goes by how many are selected before this one, so it must play before the
        // insert: the first pick plays entry 0, the second entry 1.
        sounds.preLevelBoosterSelected[static_cast<int>(_selectedTypes.size())].Play();
        _selectedTypes.insert(argType);
    }
    UpdateSelectedBoosters();
}

void LumPreLevelBoostersView::ShowPreLevelBoosterRefillPopup(LumBoosterType argType) {
    // The refill popup opens only if ToggleBooster returns false.
    if (!LumGameLogic::instance()->ToggleBooster(argType)) {
        LumUIManager::gameInstance()->ShowBoosterRefillPopup(argType);
    }
}

void LumPreLevelBoostersView::SayWhenUnlocked(LumBoosterType argType) {
    if (!caption) {
        return;
    }
    // A second tap during a notice must stop the first tween, or its completion would put the
    // header back over the new notice.
    LumHudUtil::CancelTween(captionNoticeTween);
    caption->setText(GetLockedNoticeText(argType));
    const auto swell = [this](float argFactor) {
        // Turns the share of the whole notice into the share of the swell, capped at 1. At factor
        // 0.06 it is 0.06 * 2.5 / 0.3 = 0.5, the peak of the sine; from 0.12 on it is 1, and the
        // caption rests at its normal size.
        const float swelling = std::min(argFactor * LOCKED_NOTICE_SECONDS / LOCKED_NOTICE_SWELL_SECONDS, 1.f);
        caption->transform().setLocalScale(
            Vector3(1 + LOCKED_NOTICE_SWELL * std::sin(swelling * std::numbers::pi_v<float>)));
    };
    captionNoticeTween = KRTGenericTweener::Create(
        Bind(this, swell), {.duration = LOCKED_NOTICE_SECONDS, .onComplete = Bind(this, [this] {
                                                                   // Sets the scale to exactly 1 and brings back the
                                                                   // header text, worked out afresh by GetHeaderText.
                                                                   caption->transform().setLocalScale(Vector3(1));
                                                                   caption->setText(GetHeaderText());
                                                               })});
    captionNoticeTween->Start();
}

// The controller calls this for each layout when the popup starts to leave, so no button animation
// or caption notice runs on during the dismissal.
void LumPreLevelBoostersView::CancelAllAnimations() {
    for (const auto& button : preLevelBoosterButtons) {
        button->CancelAllAnimations();
    }
    LumHudUtil::CancelTween(captionNoticeTween);
}

}  // namespace Lumara
