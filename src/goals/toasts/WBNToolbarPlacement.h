#pragma once

/// Where the goal toasts stand: above the standard toolbar, as wide as it. A game that switches the toolbar off gets
/// zeros, and the toasts keep their own size at the bottom of the screen.
struct WBNToolbarPlacement {
    static WBNToolbarPlacement Current();
    /// Uniform scale that makes an element of that width as wide as the toolbar; 1 without a toolbar.
    float ScaleFor(float argElementWidth) const {
        return width > 0 && argElementWidth > 0 ? width / argElementWidth : 1;
    }

    float width = 0;
    /// The toolbar's height and its distance from the lower edge.
    float top = 0;
};
