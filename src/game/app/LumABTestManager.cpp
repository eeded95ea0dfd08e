/*
 * Answers from the active bucket of a single test; without the test or an active bucket the player
 * counts as outside the alternate levels and the bucket name is empty.
 */
#include "game/app/LumABTestManager.h"

namespace Lumara {

REGISTER_COMPONENT(LumABTestManager);

bool LumABTestManager::IsUserInAlternateLevelsBucket() const {
    constexpr int ALTERNATE_LEVELS_BUCKET_ID = 1;
    const auto test = GetTestByName(ALTERNATE_FTUE_TEST_NAME);
    return test && test->GetActiveBucket() && test->GetActiveBucket()->id == ALTERNATE_LEVELS_BUCKET_ID;
}

std::string LumABTestManager::GetActiveBucketName() const {
    const auto test = GetTestByName(ALTERNATE_FTUE_TEST_NAME);
    return test && test->GetActiveBucket() ? test->GetActiveBucket()->name : "";
}

}  // namespace Lumara
