/*
 * Lets the player choose between a female and a male wording, in every supported layout. The
 * elements class turns clicks into one event carrying the gender, and the controller listens to it
 * and owns the callback. That callback has to be set before the player can answer.
 */
#pragma once

#include "goals/progression/WBNProgressionManager.h"
#include "ui/views/KRTMultiLayoutUI.h"
#include "ui/widgets/KRTButton.h"

/// The gender picker's widgets: a text button and a picture button for each wording.
class WBNGenderPickerElements : public KRTMultiLayoutElementBase {
public:
    void Fields(FieldVisitor& argField) override;
    void Init();
    void SetButtonFemaleText(LocString argText) { SetButtonText(buttonFemale, argText); }
    // Only the text buttons take a wording; the picture buttons just report the same choice.
    void SetButtonMaleText(LocString argText) { SetButtonText(buttonMale, argText); }

    // Fired by the text button and the picture button alike, so a listener cannot tell which was
    // used.
    KRTEvent<KRTGender> genderPicked;

private:
    static void SetButtonText(const Ref<KRTTMPButton>& argButton, LocString argText);
    void Wire(const Ref<KRTTMPButton>& argButton, std::string_view argName, KRTGender argGender);

    Ref<KRTTMPButton> buttonFemale;
    Ref<KRTTMPButton> buttonImageFemale;
    Ref<KRTTMPButton> buttonMale;
    Ref<KRTTMPButton> buttonImageMale;
    // Shown until the controller sets a title, and kept if the player's level has none.
    LocString defaultLocKeyFemale = LocKey::WBN_PROGRESSION_FEMALE;
    LocString defaultLocKeyMale = LocKey::WBN_PROGRESSION_MALE;
};

/// Asks which wording of the titles the player wants. Only an answer closes it.
class WBNGenderPickerController : public KRTDimmableMultiLayoutUI<WBNGenderPickerElements> {
public:
    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    // Reports the press as handled without doing anything, so the question stays open.
    bool HandleBackButtonPressed() override { return true; }
    void ViewWasDismissed() override { sceneObject().Destroy(); }

    void SetGenderPickedCallback(Callback<void(KRTGender)> argCallback) { genderPickedCallback = argCallback; }

private:
    void HandleGenderPicked(KRTGender argGender);

    Callback<void(KRTGender)> genderPickedCallback;
};
