#pragma once

#include "services/datarights/screens/WBNUserDataRightsScreen.h"

class WBNUserDataRightsOptOutElements : public KRTMultiLayoutElementBase {
public:
    void Fields(FieldVisitor& argField) override;

    Ref<Button> optOutButton;
    /// The mark that shows while the player is opted out.
    Ref<SceneObject> optOutButtonFill;
    Ref<Button> doneButton;
};

/// The switch for the sale of personal data. Nothing changes until the player is done, with Done or the back key.
class WBNUserDataRightsOptOutController : public WBNUserDataRightsScreen<WBNUserDataRightsOptOutElements> {
public:
    void ViewWillBeShown() override;
    bool HandleBackButtonPressed() override;

private:
    void OnOptOutStatusChanged() { ShowChoice(!currentlyOptedOut); }
    void ShowChoice(bool argOptedOut);
    void Dismiss();

    bool initiallyOptedOut = false;
    bool currentlyOptedOut = false;
};
