/*
 * Stateless helpers that the popups share for buttons, analytics, countdown text and window
 * placement.
 */
#include "screens/popups/LumPopup.h"

#include "core/time/KRTDateTime.h"
#include "core/time/KRTUtilDates.h"
#include "game/analytics/LumAnalyticsEvents.h"
#include "game/logic/LumGameLogic.h"
#include "ui/text/KRTLocalization.h"
#include "ui/views/KRTWindowScaler.h"

namespace Lumara {

void LumPopupUtil::AddClickListener(const Ref<Button>& argButton, const Action& argListener) {
    if (argButton) {
        argButton->onClick += argListener;
    }
}

// Only the label may be missing; the button itself must exist.
void LumPopupUtil::SetButtonLabel(const Ref<KRTButton>& argButton, const std::string& argText) {
    if (argButton->label) {
        argButton->label->setText(argText);
    }
}

void LumPopupUtil::LogPopupClicked(const std::string& argPopupName, const std::string& argOption,
                                   LumBoosterType argBoosterType) {
    KRTAnalyticsManager::Log<LumAnalyticsEvents::PopupClicked>(argPopupName, argOption, argBoosterType);
}

std::string LumPopupUtil::GetCurrentLevelTitle() {
    return LumGameLogic::GetLevelName(LumGameLogic::instance()->currentLevelIndex());
}

std::string LumPopupUtil::FormatCountdown(DateTime argEnd) {
    // An end that has passed gives a negative span, which is raised to 0. The cast below drops
    // fractions, so 90.7 seconds left count as 90.
    const double seconds = std::max((argEnd - KRTDateTime::Now()).totalSeconds(), 0.0);
    return KRTUtil::GetUserFriendlyTimeString(static_cast<int>(seconds), KRTLocalization::currentCulture());
}

float LumPopupUtil::GetDistanceOffScreen(const RectTransform& argPanel) {
    return argPanel.rect().size().y + KRTUIManager::safeAreaBottomOffset();
}

void LumPopupUtil::KeepWindowBelow(const KRTMultiLayoutElementBase& argLayout,
                                   const std::vector<Ref<RectTransform>>& argCovers) {
    const auto window = argLayout.GetPresentationTarget().As<RectTransform>();
    const auto room = window ? window->parent().As<RectTransform>() : nullptr;
    const auto scaler = window ? window->sceneObject().GetComponent<KRTWindowScaler>() : nullptr;
    if (!room || !scaler) {
        return;
    }
    // The layout lies over the safe area: all of it above a cover's lowest edge is lost to the window.
    float above = 0;
    for (const Ref<RectTransform>& cover : argCovers) {
        if (cover && cover->sceneObject().activeInHierarchy()) {
            // Corner 0 is a bottom corner of the cover, brought into the parent's space so that it
            // compares with the parent's rect.
            const float bottom = room->InverseTransformPoint(cover->GetWorldCorners()[0]).y;
            // The lowest cover decides, and one that ends above the parent's top adds nothing.
            // With the top at 500 and a cover's bottom at 380, above becomes 120.
            above = std::max(above, room->rect().yMax() - bottom);
        }
    }
    // Half the lost height centres the window in what is left: 120 lost moves it to -60. The
    // position is set, not added to, so calling this every frame causes no drift.
    window->setAnchoredPosition(Vector2(0, -above / 2));
    scaler->setReservedHeight(above);
}

}  // namespace Lumara
