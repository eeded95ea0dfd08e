#pragma once

#include "core/singletons/KRTSingletonManagerBehaviour.h"

/// Brings work from other threads to the main thread, which owns all game state.
class KRTThreadManager : public KRTSingletonManagerBehaviour<KRTThreadManager> {
public:
    /// Runs the action at once on the main thread, and otherwise in the manager's next update. Until the
    /// manager is created, every thread counts as another.
    static void ExecuteOnMainThread(const Action& argAction);

    void OnCreate() override;
    void DoUpdate(KRTTimeVals argTimeVals) override;
};
