/*
 * Hands log lines, exceptions and custom keys to the crash reporter. Each passes through
 * `CallOrHold`, which runs it at once or queues it for the replay; one lock guards the switch and
 * the queue.
 */
#include "services/crash/KRTFirebaseCrashlytics.h"

#include <mutex>

#include "core/logging/KRTLogger.h"
#include "platform/sdk/AnalyticsSuite.h"

namespace KRTFirebaseCrashlytics {
namespace {

struct Bridge {
    std::mutex lock;
    bool isDirect = false;
    std::vector<Action> waitingForInit;
};
Static<Bridge> bridge;

void CallOrHold(Action argCall) {
    const std::scoped_lock guard(bridge->lock);
    if (bridge->isDirect) {
        // Runs under the lock, which is not recursive, so the call must not lead back here on the
        // same thread.
        argCall();
    } else if (bridge->waitingForInit.size() < MAX_WAIT_SIZE) {
        // Once 50 calls wait, later ones are dropped and the earliest are kept.
        bridge->waitingForInit.push_back(std::move(argCall));
    }
}

}  // namespace

void Initialize() {
    (KRTLogger::onErrorLogged() -= &Log) += &Log;
    (KRTLogger::onWarningLogged() -= &Log) += &Log;
    (KRTLogger::onExceptionLogged() -= &LogException) += &LogException;
}

void OnFirebaseInitialized() {
    const std::scoped_lock guard(bridge->lock);
    CrashReporter::SetCollectionEnabled(true);
    // The lock is held through the replay, so no new call overtakes a held one.
    bridge->isDirect = true;
    for (const Action& call : std::exchange(bridge->waitingForInit, {})) {
        call();
    }
}

void Log(const std::string& argMessage) {
    CallOrHold([argMessage] { CrashReporter::WriteLog(argMessage); });
}

void LogException(const std::exception& argException) {
    // Described now, because the exception may be gone when a held call runs.
    CallOrHold([description = KRTLogger::Describe(argException)] { CrashReporter::RecordException(description); });
}

void SetCustomKey(const std::string& argKey, const std::string& argValue) {
    CallOrHold([argKey, argValue] { CrashReporter::SetCustomKey(argKey, argValue); });
}

}  // namespace KRTFirebaseCrashlytics
