/*
 * Shows the two wordings of the player's title and passes on the one that is picked. A click on
 * any wired button triggers the layout's genderPicked event, which the controller answers by
 * running its callback and dismissing the view. Each layout is wired on its own, so the choice
 * works in whichever one is displayed.
 */
#include "goals/experience/WBNGenderPickerController.h"

#include "platform/base/Log.h"
#include "ui/views/KRTUIManager.h"

REGISTER_COMPONENT(WBNGenderPickerElements);
REGISTER_COMPONENT(WBNGenderPickerController);

void WBNGenderPickerElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("buttonFemale", buttonFemale, Optional);
    argField("buttonImageFemale", buttonImageFemale, Optional);
    argField("buttonMale", buttonMale, Optional);
    argField("buttonImageMale", buttonImageMale, Optional);
    argField("defaultLocKeyFemale", defaultLocKeyFemale);
    argField("defaultLocKeyMale", defaultLocKeyMale);
}

void WBNGenderPickerElements::Init() {
    Wire(buttonFemale, "buttonFemale", KRTGender::Female);
    Wire(buttonMale, "buttonMale", KRTGender::Male);
    Wire(buttonImageFemale, "buttonImageFemale", KRTGender::Female);
    Wire(buttonImageMale, "buttonImageMale", KRTGender::Male);
    SetButtonFemaleText(defaultLocKeyFemale);
    SetButtonMaleText(defaultLocKeyMale);
}

void WBNGenderPickerElements::SetButtonText(const Ref<KRTTMPButton>& argButton, LocString argText) {
    // The button may be absent in a layout, in which case there is no label to write to.
    if (argButton) {
        argButton->label->setText(argText.Get());
    }
}

void WBNGenderPickerElements::Wire(const Ref<KRTTMPButton>& argButton, std::string_view argName, KRTGender argGender) {
    if (argButton) {
        // The gender is captured by value because the click comes long after Wire has returned.
        // The handler is added, not replaced, so running Init twice would report each click twice.
        argButton->onClick += Bind(this, [this, argGender] { genderPicked.Trigger(argGender); });
    } else {
        // A layout without this button still works with the others, so the gap is only logged.
        Log::Error(Format("[WBNGenderPickerElements]: Reference to {0} Is Missing!", argName));
    }
}

void WBNGenderPickerController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    KRTDimmableMultiLayoutUI::Init(argCurrentLayout, argSupportedLayouts);
    const WBNProgressionManager& progression = *WBNProgressionManager::instance();
    const WBNTitleData* title = progression.GetNewestTitleForLevel(progression.playerLevel);
    ForEachLayout([&](WBNGenderPickerElements& argLayout) {
        argLayout.genderPicked += Bind(this, &WBNGenderPickerController::HandleGenderPicked);
        // Must come before the titles are set, because it writes the default wording into the text
        // buttons and would overwrite them. If the level has no title, those defaults stay.
        argLayout.Init();
        if (title) {
            argLayout.SetButtonFemaleText(title->femaleTitleId);
            argLayout.SetButtonMaleText(title->maleTitleId);
        }
    });
}

void WBNGenderPickerController::HandleGenderPicked(KRTGender argGender) {
    // The answer is delivered before the view is dismissed, since dismissal ends in this object
    // being destroyed.
    genderPickedCallback(argGender);
    KRTUIManager::instance()->DismissView(this);
}
