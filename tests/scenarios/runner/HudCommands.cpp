/*
 * Script commands that put the stock, the lesson prompts and the inventory header into a wanted
 * state. Each handler takes its arguments from the words of the script line and acts directly on
 * the game's shared managers. The constant at the end enters the handlers in the runner's command
 * table while the program initialises its statics.
 */
#include "game/inventory/LumInventoryManager.h"
#include "game/logic/LumGameLogic.h"
#include "platform/base/EnumNames.h"
#include "scenarios/runner/Scenario.h"
#include "screens/LumUIManager.h"
#include "screens/hud/LumInventoryHeaderController.h"

namespace {

using namespace Lumara;

LumUIManager& ui() {
    return *LumUIManager::gameInstance();
}

void Teach(Scenario&, ScenarioWords& argWords) {
    LumGameLogic::instance()->currentLevelState()->instructionPromptType = argWords.TakeEnum<InstructionPromptType>();
    // The type is already set here, so hiding the prompts and trying again shows the new lesson.
    ui().HideFTUEPrompts();
    ui().AttemptToShowFTUEPrompts();
}

void SetStock(Scenario& argScenario, ScenarioWords& argWords) {
    const auto inventory = LumInventoryManager::instance();
    const std::string item = argWords.Take();
    // Any word but HEARTS starts with the coin id. The block below replaces it for a booster or
    // throws, so an unknown word never changes the stock.
    int id = item == "HEARTS" ? LumInventoryManager::HEART_ITEM_ID : LumInventoryManager::COIN_ITEM_ID;
    if (item != "HEARTS" && item != "COINS") {
        const std::optional<LumBoosterType> booster = ParseEnum<LumBoosterType>(item);
        if (!booster) {
            throw ScenarioFailure("unknown item: " + item);
        }
        id = inventory->GetItemIDForBoosterType(*booster);
    }
    inventory->SetCountForItemID(id, argWords.TakeInt());
    argScenario.RunFrames();
}

void ShowInventoryHeader(Scenario&, ScenarioWords&) {
    LumInventoryManager::instance()->nextTimeToGenerateHeart = LumInventoryManager::GetNextHeartGenerationTime();
    ui().inventoryHeaderController()->Init(KRTUIManager::currentLayout(), ui().supportedLayouts());
    ui().inventoryHeaderController()->FadeIn();
}

const bool ADDED = Scenario::AddCommands({
    {"lesson", &Teach},
    {"stock", &SetStock},
    {"inventory-header", &ShowInventoryHeader},
    {"new-feature-popup", [](Scenario&, ScenarioWords&) { ui().ShowNewFeaturePopup(); }},
});

}  // namespace
