#pragma once

#include "screens/popups/LumContinueOffer.h"

namespace Lumara {

/// The continue screen's widgets for one layout.
class LumContinueScreenElements : public LumContinueOfferElements {};

/// The first offer when the moves run out. Declining runs the exit action and leaves the screen up.
class LumContinueScreenController : public LumContinueOffer {
public:
    static constexpr const char* POPUP_NAME_FOR_ANALYTICS = "RVMoreMoves";

    void ViewWillBeShown() override;

protected:
    void LogClick(const std::string& argOption) override;
    void Decline() override { delOnExitButtonPressed(); }
};

}  // namespace Lumara
