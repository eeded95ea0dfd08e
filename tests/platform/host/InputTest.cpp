/*
 * Feeds a whole touch before any frame runs, then checks that successive RunFrames calls each show
 * one phase of it.
 */
#include "platform/host/Input.h"

#include "support/IsolatedTest.h"

using namespace platform;

using InputTest = IsolatedTest;

TEST_F(InputTest, AFlickWithinOneFrameIsStillAPressAMoveAndARelease) {
    Input::Feed::Move({1, 1});
    Input::Feed::Press({10, 10});
    Input::Feed::Move({20, 10});
    // Both moves fall into one Moved phase, which shows the last position, 40, and never 20.
    Input::Feed::Move({40, 10});
    Input::Feed::Release({45, 10});
    for (const auto& [phase, x] :
         {std::pair{TouchPhase::Began, 10}, {TouchPhase::Moved, 40}, {TouchPhase::Ended, 45}}) {
        RunFrames();
        EXPECT_EQ(Input::GetTouch(0).phase, phase);
        EXPECT_EQ(Input::GetTouch(0).position.x, x);
        EXPECT_EQ(Input::isMouseButtonHeld(), phase != TouchPhase::Ended);
    }
    // The touch has already ended, so a cancel here must not bring up another phase.
    Input::Feed::Cancel();
    RunFrames();
    EXPECT_EQ(Input::touchCount(), 0);
}
