#pragma once

#include "core/Prelude.h"
#include "platform/sdk/AnalyticsSuite.h"

/// Starts the analytics suite, which crash reporting, its event log and remote configuration all wait for.
namespace KRTFirebaseHandler {

void Initialize();
/// A listener added once the suite is usable is never called: test `isFirebaseInitialized` first.
void AddOnFirebaseInitializedListener(Action argListener);

bool isFirebaseInitialized();
/// Null until the suite is usable.
const AnalyticsSuite::App* firebaseApp();

}  // namespace KRTFirebaseHandler

namespace KRTEngineServicesUtils {

/// The platform layer collects nothing of its own, so there is nothing to switch off.
inline void DisableEngineAnalytics() {}

}  // namespace KRTEngineServicesUtils
