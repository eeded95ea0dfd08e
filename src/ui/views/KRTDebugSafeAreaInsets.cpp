/*
 * Turns insets given as fractions into a safe area in pixels, choosing the set by the app's
 * current orientation.
 */
#include "ui/views/KRTDebugSafeAreaInsets.h"

#include "core/screen/KRTAppScreenManager.h"

void KRTDebugSafeAreaInsets::Fields(FieldVisitor& argField) {
    argField("enabled", enabled);
    argField("safeAreaType", safeAreaType);
    argField("inverted", inverted);
    argField("portrait", portrait);
    argField("landscape", landscape);
}

Rect KRTDebugSafeAreaInsets::GetCurrSafeAreaRect() const {
    const Padding insets = !enabled ? Padding() : KRTAppScreenManager::instance()->isPortrait() ? portrait : landscape;
    // Insets a unit square first, then scales it: 0.1 on a side 2000 pixels long takes off 200.
    const Rect share = insets.Inset({0, 0, 1, 1});
    const Vector2 screen(Screen::width(), Screen::height());
    return Rect::FromMinMax(share.min() * screen, share.max() * screen);
}
