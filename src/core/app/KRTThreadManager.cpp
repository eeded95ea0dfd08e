/*
 * Hands actions from other threads to the main thread through a queue guarded by a lock, which
 * DoUpdate empties.
 */
#include "core/app/KRTThreadManager.h"

#include <atomic>
#include <mutex>
#include <thread>

#include "core/logging/KRTLogger.h"

REGISTER_COMPONENT(KRTThreadManager);

namespace {

struct Dispatcher {
    std::vector<Action> TakeAll() {
        const std::scoped_lock guard(lock);
        // Taking the whole queue lets the actions run without the lock, so other threads can go on
        // queuing; what they add waits for the next update.
        return std::exchange(onUpdateExecutionQueue, {});
    }

    // Atomic because other threads read it without the lock. Its initial value matches no running
    // thread.
    std::atomic<std::thread::id> mainThread;
    std::mutex lock;
    std::vector<Action> onUpdateExecutionQueue;
};

Static<Dispatcher> dispatcher;

}  // namespace

void KRTThreadManager::ExecuteOnMainThread(const Action& argAction) {
    if (std::this_thread::get_id() == dispatcher->mainThread) {
        argAction();
    } else {
        const std::scoped_lock guard(dispatcher->lock);
        dispatcher->onUpdateExecutionQueue.push_back(argAction);
    }
}

void KRTThreadManager::OnCreate() {
    KRTSingletonManagerBehaviour::OnCreate();
    dispatcher->mainThread = std::this_thread::get_id();
}

void KRTThreadManager::DoUpdate(KRTTimeVals) {
    for (const Action& action : dispatcher->TakeAll()) {
        // Catching per action lets the rest of the batch run after a failure.
        try {
            action();
        } catch (const std::exception& failure) {
            KRTLogger::LogErrorFormat("Error when executing callback. Reason:\n{0}", KRTLogger::Describe(failure));
        }
    }
}
