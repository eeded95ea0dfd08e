/*
 * Builds the rating message box and reports the player's choice through one callback that takes
 * two flags. Later and cancel share the same decline action, while the other button reports a
 * rating.
 */
#include "metaui/prompts/WBNStandardAppRaterUIProvider.h"

#include "core/app/KRTAppManager.h"
#include "metaui/manager/WBNStandardUIManager.h"
#include "metaui/messagebox/WBNMessageBoxController.h"
#include "ui/text/LocString.h"

using LocStringExtentions::Get;

void WBNStandardAppRaterUIProvider::ShowInGameAppRaterPrompt(Callback<void(bool, bool)> argOnPromptDismissed) {
    const auto ui = WBNStandardUIManager::wbnInstance();
    const auto box = ui->CreateMessageBox();
    // The check box is read when the action runs, so it reports the player's final choice and not
    // the initial unchecked state.
    const Action decline = [=] { argOnPromptDismissed(false, box->IsChecked()); };
    // Passes false for the second flag whatever the check box shows, so a tick counts only when
    // declining.
    const Action rate = [=] { argOnPromptDismissed(true, false); };
    box->SetTitle(Get(LocKey::WBN_RATE_PROMPT_TITLE))
        .SetMainText(
            LocStringExtentions::Format(LocKey::WBN_RATE_PROMPT_MESSAGE, KRTAppManager::instance()->GetAppTitle()))
        .SetImage("img_messagebox_thumbs_up")
        .SetCheckBox(Get(LocKey::WBN_RATE_PROMPT_DONT_SHOW_AGAIN), false)
        .SetButton1(Get(LocKey::WBN_LATER), decline, WBNMessageBoxButtonColor::Blue)
        .SetCancelAction(decline)
        .SetButton2(Get(LocKey::WBN_RATE_PROMPT_YES_BUTTON), rate, WBNMessageBoxButtonColor::Green);
    ui->ShowView(box);
}
