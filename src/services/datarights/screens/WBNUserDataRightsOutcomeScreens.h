#pragma once

#include "services/datarights/screens/WBNUserDataRightsScreen.h"

class WBNUserDataRightsRequestStatusElements : public KRTMultiLayoutElementBase {
public:
    void Fields(FieldVisitor& argField) override;

    Ref<Text> statusText;
    Ref<Text> claimCodeText;
    Ref<Button> urlButton;
    Ref<Button> doneButton;
};

/// How far the export of the player's data has come, and the code to claim it with.
class WBNUserDataRightsRequestStatusController
    : public WBNUserDataRightsScreen<WBNUserDataRightsRequestStatusElements> {
public:
    void SetStatusText(const std::string& argText);
    void SetClaimCode(const std::string& argCode);

    void ViewWillBeShown() override;
};

class WBNUserDataRightsRevokedElements : public KRTMultiLayoutElementBase {
public:
    void Fields(FieldVisitor& argField) override;

    Ref<Text> titleText;
    Ref<Text> mainText;
    Ref<Button> quitButton;
};

/// The last thing a player sees after their data was wiped. Nothing leads back into the game, which could only save
/// again what was just erased: its one button, and the back key, end the game.
class WBNUserDataRightsRevokedController : public WBNUserDataRightsScreen<WBNUserDataRightsRevokedElements> {
public:
    void SetTitleText(const std::string& argText);
    void SetMainText(const std::string& argText);

    void ViewWillBeShown() override;
    bool HandleBackButtonPressed() override;
};
