/*
 * Fills the prompt that announces the current weekly event and handles its two buttons.
 * ViewWillBeShown pulls texts, badge and year from the manager into each layout and connects
 * clicks in two hops: a widget's onClick triggers the layout's own event, and that event calls the
 * controller. DoUpdate then keeps the countdown fresh for as long as the view is updated. Play
 * runs the action stored through SetOnPlayButtonPressed, while close dismisses the view; both then
 * log the click.
 */
#include "events/weekly/WBNWeeklyEventsNewEventPrompt.h"

#include "events/weekly/WBNEventBadgeWidget.h"
#include "events/weekly/WBNWeeklyEventsAnalyticsEvents.h"
#include "events/weekly/WBNWeeklyEventsManager.h"
#include "services/analytics/KRTAnalyticsManager.h"
#include "ui/views/KRTUIManager.h"

REGISTER_COMPONENT(WBNWeeklyEventsNewEventPromptElements);
REGISTER_COMPONENT(WBNWeeklyEventsNewEventPromptController);

namespace {

namespace Events = WBNWeeklyEventsAnalyticsEvents;
using Manager = WBNWeeklyEventsManager;

}  // namespace

void WBNWeeklyEventsNewEventPromptElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("badge", badge);
    argField("titleText", titleText);
    argField("textCountdownTimer", textCountdownTimer);
    argField("mainText", mainText);
    argField("closeButton", closeButton);
    argField("playButton", playButton);
}

void WBNWeeklyEventsNewEventPromptElements::SetBadgeEvent(const std::shared_ptr<Texture>& argTexture,
                                                          const std::string& argYear) {
    badge->SetEvent(argTexture, WBNWeeklyEventBadgeStatus::NONE, argYear);
}

void WBNWeeklyEventsNewEventPromptElements::SetupPlayButton() {
    // Emptied first because this runs each time the view is about to show; a second handler would
    // trigger the event twice for one click.
    playButton->onClick.Clear();
    playButton->onClick += Bind(this, [this] { onButtonPlayClicked.Trigger(); });
}

void WBNWeeklyEventsNewEventPromptElements::SetupCloseButton() {
    closeButton->onClick.Clear();
    closeButton->onClick += Bind(this, [this] { onButtonCloseClicked.Trigger(); });
}

void WBNWeeklyEventsNewEventPromptController::SetOnPlayButtonPressed(const Action& argAction) {
    // The new action replaces the old one, so a play press runs the action set last and not a pile
    // of them.
    onPlayButtonPressedCallback.ClearAll();
    onPlayButtonPressedCallback += argAction;
}

void WBNWeeklyEventsNewEventPromptController::ViewWillBeShown() {
    const Manager& manager = *Manager::instance();
    const WBNWeeklyEventDefinition* definition = manager.GetCurrentEventDefinition();
    // A week without a definition gives an empty location here and a null badge texture below, so
    // the prompt can still be filled.
    const std::string location = definition ? definition->GetEventLocationName() : "";
    ForEachLayout([&](WBNWeeklyEventsNewEventPromptElements& argLayout) {
        argLayout.SetBadgeEvent(definition ? definition->badgeTexture() : nullptr,
                                ToText(manager.currentEventStartDate().year()));
        argLayout.SetTitleText(
            LocStringExtentions::Format(LocKey::WBN_SPECIAL_EVENTS_POP_UP_ACTIVE_EVENT_TITLE, location));
        argLayout.SetMainText(LocStringExtentions::Format(LocKey::WBN_NEW_EVENT_PROMPT_BODY, location));
        argLayout.SetPlayButtonText(LocStringExtentions::Get(LocKey::WBN_PLAY_NOW));
        argLayout.SetupPlayButton();
        argLayout.onButtonPlayClicked.ClearAll();
        argLayout.onButtonPlayClicked += Bind(this, &WBNWeeklyEventsNewEventPromptController::OnPlayButtonPressed);
        argLayout.SetCloseButtonText(LocStringExtentions::Get(LocKey::WBN_TRY_LATER));
        argLayout.SetupCloseButton();
        argLayout.onButtonCloseClicked.ClearAll();
        argLayout.onButtonCloseClicked += Bind(this, &WBNWeeklyEventsNewEventPromptController::OnCloseButtonPressed);
    });
    // The clamped seconds lie between -1 and 1000000000, so the lowest int can't match them and
    // the call below is sure to write the label.
    prevTimeLeftSeconds = std::numeric_limits<int>::min();
    UpdateTimeLeftLabel();
}

void WBNWeeklyEventsNewEventPromptController::ViewWasShown() {
    KRTAnalyticsManager::Log<Events::WBNWeeklyEventsPopupShown>(Events::WEEKLY_EVENT_FIRST_PROMPT);
}

void WBNWeeklyEventsNewEventPromptController::DoUpdate(KRTTimeVals argTimeVals) {
    KRTDimmableMultiLayoutUI::DoUpdate(argTimeVals);
    UpdateTimeLeftLabel();
}

void WBNWeeklyEventsNewEventPromptController::UpdateTimeLeftLabel() {
    const Manager& manager = *Manager::instance();
    // Clamping comes before the cast because converting a float that doesn't fit an int is
    // undefined. 1e9 fits in a 32-bit int, and a time long past becomes -1.
    const int seconds = int(std::clamp(manager.approxSecondsToRefreshTime, -1.f, 1e9f));
    if (seconds != prevTimeLeftSeconds) {
        prevTimeLeftSeconds = seconds;
        ForEachLayout(&WBNWeeklyEventsNewEventPromptElements::SetTimeLeftString, manager.GetTimeLeftString(true));
    }
}

void WBNWeeklyEventsNewEventPromptController::OnPlayButtonPressed() {
    // Nothing here dismisses the prompt, so closing it after play is up to the stored action.
    onPlayButtonPressedCallback.Trigger();
    KRTAnalyticsManager::Log<Events::WBNWeeklyEventsPopupClicked>(Events::WEEKLY_EVENT_FIRST_PROMPT,
                                                                  Events::WEEKLY_EVENT_FIRST_PROMPT_PLAY);
}

void WBNWeeklyEventsNewEventPromptController::OnCloseButtonPressed() {
    KRTUIManager::instance()->DismissView(this);
    KRTAnalyticsManager::Log<Events::WBNWeeklyEventsPopupClicked>(Events::WEEKLY_EVENT_FIRST_PROMPT,
                                                                  Events::WEEKLY_EVENT_FIRST_PROMPT_TRY_LATER);
}
