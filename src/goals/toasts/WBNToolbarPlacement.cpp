/*
 * Reads the toolbar's current width and top on each call, and returns zeros when the manager or
 * toolbar is absent.
 */
#include "goals/toasts/WBNToolbarPlacement.h"

#include "metaui/manager/WBNStandardUIManager.h"
#include "metaui/toolbar/WBNToolbarController.h"

WBNToolbarPlacement WBNToolbarPlacement::Current() {
    const auto ui = WBNStandardUIManager::wbnInstance();
    if (!ui || !ui->toolbar) {
        return {};
    }
    return {.width = ui->toolbar->GetWidth(), .top = ui->GetToolbarTop()};
}
