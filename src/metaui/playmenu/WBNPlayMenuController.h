#pragma once

#include "core/events/KRTEvent.h"
#include "metaui/playmenu/WBNPlayMenuElements.h"
#include "ui/views/KRTMultiLayoutUI.h"

class KRTBackgroundDimmer;

/// The menu of ways to play: a dimmed popup with a header, a stack of play buttons and a cancel button. The game
/// defines the buttons, shows the menu and dismisses it; the back key leaves it up.
///
///     ui->playMenu->ConfigureWithButtons({{Mode::Classic, LocKey::PLAY, icon, Bind(this, &Game::PlayClassic)}});
///     ui->playMenu->SetCancelButtonCallback(Bind(this, &Game::ClosePlayMenu));
///     ui->ShowView(ui->playMenu);
class WBNPlayMenuController : public KRTDimmableMultiLayoutUI<WBNPlayMenuElements> {
public:
    using Config = WBNPlayMenuElements::Config;

    void Fields(FieldVisitor& argField) override;

    void ViewWillBeShown() override { onViewWillShow.Trigger(); }
    /// Takes the key and does nothing with it.
    bool HandleBackButtonPressed() override { return true; }
    bool clickingDimmerDismissesView() const override { return true; }
    /// The game's cancel action decides whether the menu goes.
    void ViewDismissedByClickingDimmer() override { OnCancelButtonPressed(); }

    /// Shapes each simple button by its place in the whole list, empty entries included.
    void ConfigureWithButtons(const std::vector<Config>& argButtonDefinitions);
    /// Replaces every listener of that button.
    void SetButtonCallback(const Action& argButtonCB, int argButtonID);
    template <typename Id>
    requires std::is_enum_v<Id>
    void SetButtonCallback(const Action& argButtonCB, Id argButtonID) {
        SetButtonCallback(argButtonCB, static_cast<int>(argButtonID));
    }
    void SetButtonSprite(const std::shared_ptr<Sprite>& argSprite, int argButtonID);
    void SetButtonInteractability(bool argCanInteract, const std::vector<int>& argButtonIDs);
    template <typename Id>
    requires std::is_enum_v<Id>
    void SetButtonInteractability(bool argCanInteract, const std::vector<Id>& argButtonIDs) {
        SetButtonInteractability(argCanInteract, ToIds(argButtonIDs));
    }
    void SetButtonVisibility(bool argIsVisible, const std::vector<int>& argButtonIDs);
    template <typename Id>
    requires std::is_enum_v<Id>
    void SetButtonVisibility(bool argIsVisible, const std::vector<Id>& argButtonIDs) {
        SetButtonVisibility(argIsVisible, ToIds(argButtonIDs));
    }
    /// Shows the weekly event's badge on that button while the event runs and is not completed.
    void SetupWeeklyEventsBadgeForId(int argButtonId);
    void SetCancelButtonCallback(Action argOnCancelCB) { onCancelCallback = std::move(argOnCancelCB); }
    void OnCancelButtonPressed();

    const Ref<KRTBackgroundDimmer>& dimmer() const { return _dimmer; }

    KRTEvent<> onViewWillShow;

private:
    template <typename Id>
    static std::vector<int> ToIds(const std::vector<Id>& argIds) {
        std::vector<int> ids;
        for (const Id id : argIds) {
            ids.push_back(static_cast<int>(id));
        }
        return ids;
    }

    Ref<KRTBackgroundDimmer> _dimmer;
    Action onCancelCallback;
};
