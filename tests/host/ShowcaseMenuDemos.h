#pragma once

class ShowcaseUIManager;

/// Gives the toolbar's buttons their demonstrations: the play menu, the help pages, a flash, a badge and the other
/// hand; and adds a button that slides the toolbar away and back.
void AddMenuDemos(ShowcaseUIManager& argUI);
