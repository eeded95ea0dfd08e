#pragma once

#include <memory>
#include <string>

#include "core/Prelude.h"

namespace platform {
class Texture;
}

/// What a plain message box shows and does: `ShowMessageBox({.headerText = ..., .button1Text = ...})`.
struct KRTMessageBoxConfig {
    // The colours that choose a button's style. Any other gives grey.
    static constexpr Color BLUE{0, 0, 1}, GREEN{0, 1, 0}, RED{1, 0, 0}, GREY{0.5f, 0.5f, 0.5f},
        GOLD{1, 0.92156863f, 0.015686275f};

    std::string headerText;
    std::string bodyText;
    /// An image of the box's folder. `iconTexture` wins over it.
    std::string iconResourceName;
    std::shared_ptr<Texture> iconTexture;

    std::string button1Text;
    Color button1Color;
    Action button1Action;
    /// Empty hides the second button.
    std::string button2Text;
    Color button2Color;
    Action button2Action;

    /// Whether the back key closes the box, running `cancelAction`.
    bool canBeCanceled = true;
    Action cancelAction;
    /// When the box starts to leave, and when it is gone.
    Action dismissAction;
    Action dismissCompleteAction;
};
