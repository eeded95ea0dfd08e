/*
 * Hides and shows the HUD of a started game that has neither toolbar nor play menu.
 */
#include "screens/LumUIManager.h"
#include "support/GameTest.h"

namespace {

using namespace Lumara;

class StandardPieces : public GameTest {};

TEST_F(StandardPieces, TheGameGoesWithoutAToolbarAndItsHudStillHidesAndComesBack) {
    Start();
    const auto ui = LumUIManager::gameInstance();
    // Fatal, because the later checks are about a missing toolbar.
    ASSERT_FALSE(ui->toolbar);
    ASSERT_FALSE(ui->playMenu);
    EXPECT_EQ(ui->GetToolbarTop(), 0);
    ui->SetHUDVisible(false);
    scenario.Wait(1);
    ui->SetHUDVisible(true);
    ui->SetHUDButtonsInteractable(true);
    scenario.Wait(1);
    // Showing the HUD must not create one.
    EXPECT_FALSE(ui->toolbar);
}

}  // namespace
