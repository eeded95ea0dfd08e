/*
 * Fills a booster's name, description and popup sprite into the layouts of a prompt, and sets its
 * text box at the depth of the header. SetBoosterType writes to every layout, so a later change of
 * layout needs no refill. Visibility goes through the fader, and Show places the box afresh when
 * the fader returns true. Placement touches only the elements whose layout matches the one passed
 * in.
 */
#include "screens/prompts/LumBoosterSelectedPromptController.h"

#include <algorithm>

#include "game/inventory/LumInventoryItemDefinitions.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/text/Text.h"
#include "screens/LumScreenController.h"
#include "screens/LumUIManager.h"
#include "screens/hud/LumHudUtil.h"

namespace Lumara {

REGISTER_COMPONENT(LumBoosterSelectedPromptElements);
REGISTER_COMPONENT(LumBoosterSelectedPromptController);

void LumBoosterSelectedPromptElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("textBoxContainer", textBoxContainer);
    argField("headerLabel", headerLabel);
    argField("bodyLabel", bodyLabel);
    argField("boosterImage", boosterImage);
}

void LumBoosterSelectedPromptElements::SetBooster(const LumBoosterItemInfo& argBooster) {
    headerLabel->setText(argBooster.GetBoosterName());
    bodyLabel->setText(argBooster.GetBoosterSelectedDescription());
    boosterImage->setSprite(argBooster.boosterPopupSprite);
}

void LumBoosterSelectedPromptElements::HandleLayoutChanged(const KRTLayout& argLayout) {
    if (!KRTLayout::IsMatch(layoutType(), argLayout) || LumHudUtil::IsTabletLandscape(argLayout)) {
        return;
    }
    const auto ui = LumUIManager::gameInstance();
    // Until the layout values exist, the banner counts as having no height.
    const float banner = LumScreenController::instance()->layoutValuesExist() ? ui->GetCurrentBannerAdHeight() : 0;
    // UI space has its origin at mid-canvas with y upwards, so half the height less the header's y
    // is its distance from the top. With a canvas 1000 high and the header at 380, that is 120. A
    // safe area of 40 and a banner of 50 make 90, so the larger, 120, wins and the box goes to y
    // -120.
    const float headerDepth =
        ui->GetCanvasSize().y / 2 - ui->WorldToUISpace(ui->headerContainer()->position(), ui->GetUiCamera()).y;
    textBoxContainer->setAnchoredPosition({0, -std::max(KRTUIManager::safeAreaTopOffset() + banner, headerDepth)});
}

void LumBoosterSelectedPromptController::Fields(FieldVisitor& argField) {
    KRTMultiLayoutUI::Fields(argField);
    fader.Fields(argField);
}

void LumBoosterSelectedPromptController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    KRTMultiLayoutUI::Init(argCurrentLayout, argSupportedLayouts);
    fader.HideImmediately();
}

void LumBoosterSelectedPromptController::HandleLayoutChanged(const KRTLayout& argCurrentLayout) {
    KRTMultiLayoutUI::HandleLayoutChanged(argCurrentLayout);
    ForEachLayout(&LumBoosterSelectedPromptElements::HandleLayoutChanged, argCurrentLayout);
}

void LumBoosterSelectedPromptController::SetBoosterType(LumBoosterType argType) {
    ForEachLayout(&LumBoosterSelectedPromptElements::SetBooster,
                  *LumInventoryItemDefinitions::instance()->GetBoosterInfoForType(argType));
}

void LumBoosterSelectedPromptController::Show() {
    if (fader.Show()) {
        HandleLayoutChanged(KRTUIManager::currentLayout());
    }
}

}  // namespace Lumara
