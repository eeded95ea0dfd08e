#pragma once

#include "core/events/KRTEvent.h"
#include "metaui/help/WBNPaginatedPopupElements.h"
#include "ui/views/KRTMultiLayoutUI.h"

/// The base of the popups that show pages one at a time. It never dismisses itself: the caller's close action does,
/// and the popup destroys itself once it has gone. Page changes go to every layout; only the one on display fades.
///
///     const auto help = ui->InstantiateMultiLayoutUI(Template<WBNFTUEHelpController>("metaui/help_popup"));
///     help->ShowPage(0);
///     help->SetOnCloseButtonPressed([help] { KRTUIManager::instance()->DismissView(help); });
///     ui->ShowView(help);
class WBNPaginatedPopupController : public KRTDimmableMultiLayoutUI<WBNPaginatedPopupElements>, public KRTIPopup {
public:
    using Elements = WBNPaginatedPopupElements;

    void Fields(FieldVisitor& argField) override;
    /// Hands every layout the popup's own close, next and previous actions.
    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;

    bool clickingDimmerDismissesView() const override { return CanBeDismissed(); }
    void ViewDismissedByClickingDimmer() override { OnCloseButtonPressed(); }
    void ViewWasDismissed() override;
    /// Closes the popup where it can be closed, and takes the key either way.
    bool HandleBackButtonPressed() override;

    /// Runs the close actions, unless the close button is switched off.
    virtual void OnCloseButtonPressed();
    /// Ignored while a page fades in. The tap sounds even where no page turns.
    virtual void OnNextButtonPressed();
    virtual void OnPreviousButtonPressed();
    virtual void SetCloseButtonInteractable(bool argInteractable);

    void SetHeader(const std::string& argText);
    /// Adds to the actions that the close button runs, in order.
    void SetOnCloseButtonPressed(const Action& argAction);
    /// Replaces the action run after a page turn.
    void SetOnNextButtonPressed(Action argAction) { onNextButtonPressed = std::move(argAction); }
    void SetOnPreviousButtonPressed(Action argAction) { onPrevButtonPressed = std::move(argAction); }
    void ShowPage(int argPageIndex);
    /// True without a close button.
    bool CanBeDismissed() const;
    int GetCurrentPageIndex() const { return currentlyDisplayedElement()->GetCurrentPageIndex(); }
    int GetPageCount() const { return currentlyDisplayedElement()->GetPageCount(); }
    const Ref<CanvasGroup>& GetCanvasGroupRoot() const { return rootGroup; }

private:
    void TurnPage(void (Elements::*argTurn)(), const Action& argAfter);

    KRTEvent<> onCloseButtonPressed;
    Action onPrevButtonPressed;
    Action onNextButtonPressed;
    Ref<CanvasGroup> rootGroup;
};
