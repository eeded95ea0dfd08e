/*
 * Checks the suite's dependencies and, once they are available, publishes the app and answers the
 * waiting listeners.
 */
#include "services/crash/KRTFirebaseHandler.h"

#include "core/logging/KRTLogger.h"
#include "platform/base/EnumNames.h"
#include "services/KRTPendingCallbacks.h"

namespace KRTFirebaseHandler {
namespace {

Static<const AnalyticsSuite::App*> app{nullptr};
Static<KRTPendingCallbacks<>> onFirebaseInitialized;

void OnDependenciesChecked(AnalyticsSuite::DependencyStatus argStatus) {
    // With any other status the app stays null and the listeners are not answered; the log tells
    // why.
    if (argStatus != AnalyticsSuite::DependencyStatus::Available) {
        KRTLogger::LogErrorFormat("Could not resolve all Firebase dependencies: {0}", EnumName(argStatus));
        return;
    }
    *app = &AnalyticsSuite::defaultApp();
    // Comes after the app is set, so that a listener can already use `firebaseApp`.
    onFirebaseInitialized->Answer();
}

}  // namespace

void Initialize() {
    AnalyticsSuite::CheckDependencies(&OnDependenciesChecked);
}

void AddOnFirebaseInitializedListener(Action argListener) {
    onFirebaseInitialized->Add(std::move(argListener));
}

bool isFirebaseInitialized() {
    return *app != nullptr;
}

const AnalyticsSuite::App* firebaseApp() {
    return *app;
}

}  // namespace KRTFirebaseHandler
