#pragma once

#include <string>
#include <vector>

#include "game/inventory/LumBoosterType.h"
#include "platform/base/DateTime.h"
#include "platform/canvas/Image.h"
#include "ui/tween/KRTTweenerBase.h"
#include "ui/views/KRTMultiLayoutUI.h"
#include "ui/views/KRTUIManager.h"
#include "ui/widgets/KRTButton.h"

namespace Lumara {

/// A popup of this game: it is made for one showing, and destroys itself when it has gone.
template <typename Elements>
class LumPopup : public KRTDimmableMultiLayoutUI<Elements> {
public:
    void ViewWasDismissed() override { this->sceneObject().Destroy(); }

protected:
    /// False if it is leaving already.
    bool DismissSelf(KRTTweenerPtr argTweener = nullptr) {
        return KRTUIManager::instance()->DismissView(this, std::move(argTweener));
    }
};

/// What the popups have in common, whatever their elements.
namespace LumPopupUtil {

/// Skips a button that the layout goes without.
void AddClickListener(const Ref<Button>& argButton, const Action& argListener);
void SetButtonLabel(const Ref<KRTButton>& argButton, const std::string& argText);
void LogPopupClicked(const std::string& argPopupName, const std::string& argOption,
                     LumBoosterType argBoosterType = LumBoosterType::NONE);
/// The title of the level being played.
std::string GetCurrentLevelTitle();
/// The time left, which stops at zero.
std::string FormatCountdown(DateTime argEnd);
/// How far down a panel at the bottom of the safe area must go to leave the screen.
float GetDistanceOffScreen(const RectTransform& argPanel);
/// Moves the layout's window down, centred in the room below the lowest edge of those covers that show, and lets it
/// shrink to fit there, so that nothing drawn with the window reaches them.
void KeepWindowBelow(const KRTMultiLayoutElementBase& argLayout, const std::vector<Ref<RectTransform>>& argCovers);

}  // namespace LumPopupUtil

}  // namespace Lumara
