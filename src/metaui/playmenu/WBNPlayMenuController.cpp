/*
 * Applies every menu setting to each layout of the popup, so that the layouts agree on buttons,
 * callbacks and states. ConfigureWithButtons belongs first, because it gives the buttons the ids
 * by which the other setters find them. A cancel press in any layout and a click on the dimmer
 * both end in OnCancelButtonPressed, which runs the single callback kept here.
 */
#include "metaui/playmenu/WBNPlayMenuController.h"

#include "events/weekly/WBNWeeklyEventsData.h"
#include "events/weekly/WBNWeeklyEventsManager.h"
#include "ui/views/KRTBackgroundDimmer.h"

REGISTER_COMPONENT(WBNPlayMenuController);

using WBN::UI::SimpleButtonType;

namespace {

// With three entries, indexes 0, 1 and 2 give Top, Middle and Bottom. A count of one is tested
// first, since index 0 would otherwise give Top.
SimpleButtonType ShapeAt(size_t argIndex, size_t argCount) {
    if (argCount == 1) {
        return SimpleButtonType::Single;
    }
    if (argIndex == 0) {
        return SimpleButtonType::Top;
    }
    return argIndex + 1 == argCount ? SimpleButtonType::Bottom : SimpleButtonType::Middle;
}

}  // namespace

void WBNPlayMenuController::Fields(FieldVisitor& argField) {
    KRTDimmableMultiLayoutUI::Fields(argField);
    argField("dimmer", _dimmer, Optional);
}

void WBNPlayMenuController::ConfigureWithButtons(const std::vector<Config>& argButtonDefinitions) {
    ForEachLayout([&](WBNPlayMenuElements& argLayout) {
        argLayout.ConfigureWithButtons(argButtonDefinitions);
        // Binds to the controller's own method and not to the game's action, so the game may set
        // or replace that action before or after configuring.
        argLayout.SetCancelButtonCallback(Bind(this, &WBNPlayMenuController::OnCancelButtonPressed));
        for (size_t i = 0; i < argButtonDefinitions.size(); ++i) {
            if (!argButtonDefinitions[i]) {
                continue;
            }
            // Looks the button up by id because empty entries get no button: in {A, empty, B}, B
            // has index 2 but is the layout's second button. The cast comes back empty for a
            // button of another style, which then keeps its shape.
            const auto button = argLayout.GetButton(argButtonDefinitions[i]->id).As<WBNSimplePlayMenuButton>();
            if (button) {
                button->SetupSimpleButton(ShapeAt(i, argButtonDefinitions.size()));
            }
        }
    });
}

void WBNPlayMenuController::SetButtonCallback(const Action& argButtonCB, int argButtonID) {
    ForEachLayout(&WBNPlayMenuElements::SetButtonCallback, argButtonCB, argButtonID);
}

void WBNPlayMenuController::SetButtonSprite(const std::shared_ptr<Sprite>& argSprite, int argButtonID) {
    ForEachLayout(&WBNPlayMenuElements::SetButtonSprite, argButtonID, argSprite);
}

void WBNPlayMenuController::SetButtonInteractability(bool argCanInteract, const std::vector<int>& argButtonIDs) {
    ForEachLayout(&WBNPlayMenuElements::SetButtonInteractability, argCanInteract, argButtonIDs);
}

void WBNPlayMenuController::SetButtonVisibility(bool argIsVisible, const std::vector<int>& argButtonIDs) {
    ForEachLayout(&WBNPlayMenuElements::SetButtonVisibility, argIsVisible, argButtonIDs);
}

void WBNPlayMenuController::SetupWeeklyEventsBadgeForId(int argButtonId) {
    const auto events = WBNWeeklyEventsManager::instance();
    // Availability is tested first, so the manager instance is not dereferenced while the feature
    // is unavailable.
    const bool enabled = WBNWeeklyEventsManager::IsFeatureAvailable() && !events->eventCompleted();
    std::shared_ptr<Texture> texture;
    if (enabled) {
        if (const auto* definition = events->GetCurrentOrComingSoonEventDefinition()) {
            texture = definition->badgeTexture();
        }
    }
    ForEachLayout([&](WBNPlayMenuElements& argLayout) {
        if (const auto button = argLayout.GetButton(argButtonId)) {
            // Also called when disabled, which switches off a badge left from an earlier call.
            button->SetWeeklyEventsBadge(enabled, texture);
        }
    });
}

void WBNPlayMenuController::OnCancelButtonPressed() {
    if (onCancelCallback) {
        // Runs a copy, so the action may replace onCancelCallback without destroying the callable
        // that is executing.
        const Action cancel = onCancelCallback;
        cancel();
    }
}
