/*
 * Chooses the client for the platform and hands it the facade as its listener. Only Android gets
 * the real library; the others get a client that keeps the interface's default answers.
 */
#include "ads/library/Pivora.h"

#include "ads/library/AndroidPivora2Client.h"

std::unique_ptr<IPivora2Client> Pivora2ClientFactory::getPivora2Client(IPivora2Listener& argListener,
                                                                       const std::string& argParamsName,
                                                                       PivoraPlatforms argPlatform, bool argTest,
                                                                       bool argConsent, bool argGdpr) {
    if (argPlatform != PivoraPlatforms::Android) {
        // The listener is not passed on, so this client raises no events.
        return std::make_unique<InactiveClient>();
    }
    return std::make_unique<AndroidPivora2Client>(argListener, argParamsName, argTest, argConsent, argGdpr);
}

// The listener base is complete before activeClient is built, so it can already be handed over.
// The flags change order here: test comes last in this constructor but first in the factory.
Pivora::Pivora(const std::string& argParamsName, PivoraPlatforms argPlatform, bool argConsent, bool argGdpr,
               bool argTest)
    : activeClient(
          Pivora2ClientFactory::getPivora2Client(*this, argParamsName, argPlatform, argTest, argConsent, argGdpr)) {}

std::string Pivora::getQNVGlobalID() {
    return EnginePivora::getQNVGlobalID();
}
