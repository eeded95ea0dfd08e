#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "metaui/customization/WBNCustomizationCategory.h"
#include "ui/views/KRTMultiLayoutElementBase.h"
#include "ui/views/KRTMultiLayoutUI.h"

class KRTCountdownTimer;
class KRTTMPButton;

/// The previewed option of each category, in the order they were given.
using WBNCustomizationChoices =
    std::vector<std::pair<std::shared_ptr<WBNCustomizationCategory>, std::shared_ptr<WBNCustomizationOption>>>;

/// The preview's widgets for one layout. A game's subclass draws the chosen options.
class WBNCustomizePreviewElements : public KRTMultiLayoutElementBase {
public:
    void Fields(FieldVisitor& argField) override;
    void OnDestroy() override { CleanupResources(); }

    virtual void HandleLayoutChanged(const KRTLayout&) {}
    virtual void LoadPreviewForChoices(const WBNCustomizationChoices& argChoices) = 0;
    /// Lets go of what the preview loaded.
    virtual void CleanupResources() = 0;

    void SetChoices(const WBNCustomizationChoices& argChoices);
    void SetCancelButtonCB(const Action& argOnCancel);
    void SetApplyChangesButtonCB(const Action& argOnApply);

protected:
    Ref<KRTTMPButton> cancelButton;
    Ref<KRTTMPButton> applyButton;
};

/// Shows a choice of options, one a category, with apply and cancel. Applying waits half a second behind the loading
/// indicator, puts in force each option that is not yet, saves and closes. It destroys itself once dismissed.
class WBNCustomizePreviewController : public KRTPresentableMultiLayoutUI<WBNCustomizePreviewElements>,
                                      public KRTIFullScreenCover {
public:
    static constexpr float APPLY_DELAY = 0.5f;

    void Configure(const WBNCustomizationChoices& argOptionsToPreview);
    void SetOptionsAppliedCB(Action argOnOptionsApplied) { onOptionsAppliedCB = std::move(argOnOptionsApplied); }
    void OnApplyButtonPressed();
    void OnCancelButtonPressed();

    void HandleLayoutChanged(const KRTLayout& argCurrentLayout) override;
    void ViewWasDismissed() override;
    bool HandleBackButtonPressed() override;
    bool IsCovering() override { return currentlyDisplayedElement()->isCovering(); }

private:
    void ApplyChoices(unsigned argLoadingOperation);

    Action onOptionsAppliedCB;
    WBNCustomizationChoices displayedOptions;
    std::shared_ptr<KRTCountdownTimer> applyTimer;
};
