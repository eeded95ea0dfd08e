#include "core/collections/KRTPool.h"

#include "platform/scene/FrameTime.h"
#include "platform/scene/Scene.h"

namespace {

/// Never destroyed, so that a pool that outlives the others at exit still finds it.
std::vector<KRTPoolBase*>& livePools() {
    static auto* const pools = new std::vector<KRTPoolBase*>;
    return *pools;
}

double lastSweep = 0;

void SweepWhenDue() {
    const double now = platform::FrameTime::current().unscaledTime;
    // A clock set back, as by a new scene in a test, starts the count again.
    if (now < lastSweep) {
        lastSweep = now;
    }
    if (now - lastSweep >= KRTPoolBase::IDLE_SECONDS) {
        lastSweep = now;
        KRTPoolBase::SweepAll();
    }
}

const platform::FrameHook SWEEP{platform::FramePhase::Poll, &SweepWhenDue};

}  // namespace

KRTPoolBase::KRTPoolBase() {
    livePools().push_back(this);
}

KRTPoolBase::KRTPoolBase(KRTPoolBase&&) noexcept : KRTPoolBase() {}

KRTPoolBase::~KRTPoolBase() {
    std::erase(livePools(), this);
}

void KRTPoolBase::SweepAll() {
    // A destroyed item may take a pool with it.
    for (KRTPoolBase* const pool : std::vector(livePools())) {
        if (std::ranges::find(livePools(), pool) != livePools().end()) {
            pool->Sweep();
        }
    }
}
