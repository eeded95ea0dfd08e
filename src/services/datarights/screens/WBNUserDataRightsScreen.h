#pragma once

#include "ui/views/KRTMultiLayoutElementBase.h"
#include "ui/views/KRTMultiLayoutUI.h"
#include "ui/views/KRTUIManager.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

/// What the data-rights screens share: only their own buttons close them, and they are used once. The back key does
/// nothing unless a screen gives it the part of one of them.
template <typename Elements>
class WBNUserDataRightsScreen : public KRTDimmableMultiLayoutUI<Elements> {
public:
    bool HandleBackButtonPressed() override { return true; }
    void ViewWasDismissed() override { this->sceneObject().Destroy(); }

protected:
    void Close() { KRTUIManager::instance()->DismissView(this); }
};
