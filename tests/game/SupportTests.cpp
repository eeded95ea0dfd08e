#include "game/services/LumCustomerServiceManager.h"
#include "screens/LumUIManager.h"
#include "support/GameTest.h"

namespace {

using namespace Lumara;

using Support = GameTest;

// A badge count and a "reply waiting" check are answered a frame later. Quitting before that must still free the
// support manager and the screens that asked, and the next run must answer its own questions.
TEST_F(Support, AQuestionStillOpenAtARestartHoldsNoneOfTheOldRun) {
    Start();
    const auto support = LumCustomerServiceManager::gameInstance();
    const auto ui = LumUIManager::gameInstance();
    const std::weak_ptr<const void> supportMemory = support->KeepAlive();
    const std::weak_ptr<const void> uiMemory = ui->KeepAlive();
    support->HandleCustomerServiceSessionBegan();
    support->IsCustomerServiceResponseWaiting(Bind(ui, &LumUIManager::UpdateCustomerServiceBadging));

    Restart();
    EXPECT_TRUE(supportMemory.expired());
    EXPECT_TRUE(uiMemory.expired());

    std::optional<bool> waiting;
    LumCustomerServiceManager::gameInstance()->IsCustomerServiceResponseWaiting(
        [&](bool argWaiting) { waiting = argWaiting; });
    Play("wait 0.1");
    EXPECT_EQ(waiting, false);
}

}  // namespace
