/*
 * Script commands that open popups and compare the game's counters, prize boxes, results stars and
 * music with what a script expects. Counters share one comparison, which takes the expected number
 * from the script line. What a prize box held can be kept in the scenario's notes and compared by
 * a later command.
 */
#include "game/inventory/LumInventoryManager.h"
#include "game/logic/LumGameLogic.h"
#include "platform/base/EnumNames.h"
#include "platform/base/Format.h"
#include "scenarios/runner/Scenario.h"
#include "screens/LumScreenController.h"
#include "screens/LumUIManager.h"
#include "screens/popups/LumMessageBoxController.h"
#include "screens/popups/LumPrizeBoxPopupController.h"
#include "screens/popups/LumResultsScreenController.h"
#include "ui/media/KRTMusicManager.h"

namespace {

using namespace Lumara;

LumBoosterType TakeBooster(ScenarioWords& argWords) {
    return argWords.TakeEnum<LumBoosterType>();
}

// Takes the expected number itself, so whatever stands before it on the line must have been taken
// already.
void ExpectNumber(int argActual, ScenarioWords& argWords) {
    if (const int expected = argWords.TakeInt(); argActual != expected) {
        throw ScenarioFailure(Format("expected {0}, not {1}", expected, argActual));
    }
}

/// The box's type, then pairs of a booster and its count. A negative count is minutes.
void ShowPrizeBox(Scenario&, ScenarioWords& argWords) {
    const auto type = argWords.TakeEnum<LumPrizeBoxPopupType>();
    LumPrizeBoxData box;
    // Pairs are read until the line ends, so a booster without a count makes the script fail
    // instead of being skipped. No pairs at all give an empty box.
    while (!argWords.empty()) {
        const LumBoosterType booster = TakeBooster(argWords);
        const int count = argWords.TakeInt();
        // A count of -30 is added as 30 with the flag set, and a count of 30 as 30 without it.
        box.AddPrizeBoxItem(booster, std::abs(count), count < 0);
    }
    const auto popup = LumUIManager::gameInstance()->GetPrizeBoxPopupForData(box);
    // The type and the header are set before the view is shown, so it never appears without them.
    popup->SetPrizeBoxPopupType(type);
    popup->SetHeaderText(LocStringExtentions::Get(LocKey::SAGA_PRIZE_BOX_HEADER_TEXT));
    LumUIManager::gameInstance()->ShowView(popup);
}

/// The first time, notes what the open prize box holds under that name; later, checks that the open one holds the same.
void ExpectPrizeBox(Scenario& argScenario, ScenarioWords& argWords) {
    const std::string name = argWords.Take();
    Ref<LumPrizeBoxPopupController> popup;
    for (const Ref<SceneObject>& found : Scenario::FindAll({"PrizeBox"})) {
        // Keeps the first match that has the controller. Other active objects of the same name are
        // passed over.
        popup = popup ? popup : found->GetComponent<LumPrizeBoxPopupController>();
    }
    if (!popup) {
        throw ScenarioFailure("no prize box is open");
    }
    std::string contents;
    for (const LumPrizeBoxItemData& item : popup->prizeBox().GetItemDataList()) {
        contents += item.ToString();
    }
    // try_emplace stores the contents only if the name is new and otherwise leaves the entry
    // alone, so each later check compares with the first box noted, not with the one before.
    if (const auto [entry, isNew] = argScenario.notes.try_emplace(name, contents);
        !isNew && entry->second != contents) {
        throw ScenarioFailure(Format("the box holds {0}, not {1}", contents, entry->second));
    }
}

/// "cancelable" or "binding". Cancelling it shows a second box, which says "Cancelled".
void ShowMessageBox(Scenario&, ScenarioWords& argWords) {
    const auto ui = LumUIManager::gameInstance();
    // Any word other than "cancelable" gives a box that cannot be cancelled. The action holds its
    // own copy of the ui pointer, since it runs after this handler has returned.
    ui->ShowMessageBox(
        {.headerText = "Question",
         .button1Text = "Agree",
         .canBeCanceled = argWords.Take() == "cancelable",
         .cancelAction = [ui] { ui->ShowMessageBox({.headerText = "Cancelled", .button1Text = "OK"}); }});
}

void ExpectStock(Scenario&, ScenarioWords& argWords) {
    // The booster is taken while the arguments are evaluated, before ExpectNumber runs and takes
    // the count, so the line reads booster first, then number.
    ExpectNumber(LumInventoryManager::instance()->GetCountForBoosterType(TakeBooster(argWords)), argWords);
}

void ExpectStreak(Scenario&, ScenarioWords& argWords) {
    ExpectNumber(LumGameLogic::instance()->currentWinStreak(), argWords);
}

/// The index up to which the map's boxes count as awarded.
void ExpectBoxesAwarded(Scenario&, ScenarioWords& argWords) {
    ExpectNumber(LumScreenController::instance()->highestPrizeBoxAwardedLevelIndex(), argWords);
}

/// The results screen's row: so many stars lit, then up to the level's best faded, then empty places.
void ExpectResultsStars(Scenario&, ScenarioWords& argWords) {
    const int earned = argWords.TakeInt();
    // Without a second number the best equals the earned stars, so no faded star is expected.
    // "expect-results-stars 1 3" wants the first star lit and the next two faded.
    const int best = argWords.empty() ? earned : argWords.TakeInt();
    const std::vector<Ref<SceneObject>> screens = Scenario::FindAll({"Results"});
    if (screens.empty()) {
        throw ScenarioFailure("expected the results screen");
    }
    const LumResultsScreenElements& row =
        *screens.front()->GetComponent<LumResultsScreenController>()->currentlyDisplayedElement();
    for (size_t slot = 0; slot < row.filledStarImages().size(); ++slot) {
        const Image& star = *row.filledStarImages()[slot];
        // A star may be hidden by its object or by its colour; one that is active but almost
        // transparent counts as an empty place.
        const bool isShown = star.isActiveAndEnabled() && star.color().a > 0.01f;
        const bool isFaded = glm::distance(star.color().ToVector(), row.alreadyEarnedStarColor().ToVector()) < 0.01f;
        // Visibility is judged before colour, so a hidden star that has the faded colour is still
        // "empty".
        const std::string look = !isShown ? "empty" : isFaded ? "faded" : "lit";
        const std::string expected = int(slot) < earned ? "lit" : int(slot) < best ? "faded" : "empty";
        if (look != expected) {
            throw ScenarioFailure(Format("expected star {0} to be {1}, not {2}", slot + 1, expected, look));
        }
    }
}

void AwaitMusic(Scenario& argScenario, ScenarioWords& argWords) {
    const auto state = argWords.TakeEnum<KRTMusicManager::MusicState>();
    // The state is copied into the condition, which is asked again after each frame until the
    // music reaches it or the wait times out.
    argScenario.WaitUntil([state] { return KRTMusicManager::instance()->currentState() == state; }, "the music");
}

const bool ADDED = Scenario::AddCommands({
    {"prize-box", &ShowPrizeBox},
    {"game-message-box", &ShowMessageBox},
    {"expect-prize-box", &ExpectPrizeBox},
    {"expect-stock", &ExpectStock},
    {"expect-streak", &ExpectStreak},
    {"expect-boxes-awarded", &ExpectBoxesAwarded},
    {"wait-for-music", &AwaitMusic},
    {"expect-results-stars", &ExpectResultsStars},
});

}  // namespace
