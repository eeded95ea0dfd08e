#pragma once

#include "services/abtests/KRTABTestManager.h"

namespace Lumara {

/// Answers the one question that the game asks of A/B tests.
class LumABTestManager : public KRTABTestManager {
public:
    static constexpr const char* ALTERNATE_FTUE_TEST_NAME = "AlternateFTUETest";

    static Ref<LumABTestManager> gameInstance() { return instance().As<LumABTestManager>(); }

    bool IsUserInAlternateLevelsBucket() const;
    /// Empty without the test, or without a bucket in it.
    std::string GetActiveBucketName() const;
};

}  // namespace Lumara
