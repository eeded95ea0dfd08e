/*
 * Passes calls on to the QNEventService instance that InitQNES obtains. SetCallback must follow a
 * successful InitQNES, because a listener given earlier is dropped rather than kept for later.
 */
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "services/analytics/eventservice/IQNES_Client.h"

void Android2Client::InitQNES(Text argDatabase, Text argTable, Text argApplicationName) {
    service = QNEventService::initQNES(argDatabase, argTable, argApplicationName);
    if (!service) {
        Log::Info("QNES: InitQNES() FAILED");
    }
}

void Android2Client::SetCallback(Ref<IQNES_Listener> argListener) {
    if (service) {
        // Weak, because QNESControl owns this client and passes itself as the listener; a strong
        // hold could keep it alive through its own service.
        service->setUploadEventsCallBack(
            {.onSuccess = Action(Bind(argListener, &IQNES_Listener::FireEventDidSuccess)).Weak(),
             .onError = Action(Bind(argListener, &IQNES_Listener::FireEventDidFail)).Weak()});
    }
}

void Android2Client::AddEvent(const JsonObject& argEvents, Text argTable) {
    if (!service) {
        return;
    }
    for (const auto& [key, value] : argEvents) {
        // All values are checked before anything is added, so one null, array or nested object
        // rejects the whole event.
        if (!value.isString() && !value.isNumber() && !value.isBool()) {
            throw std::invalid_argument("The event service cannot take the value of " + key);
        }
    }
    service->addEvent(argTable, argEvents);
}

void Android2Client::StartSession(Text argTable) {
    if (service) {
        service->startSession(Strings::ToLower(argTable));
    }
}

void Android2Client::EndSession(Text argTable) {
    if (service) {
        service->endSession(Strings::ToLower(argTable));
    }
}

void Android2Client::UploadEvents() {
    if (service) {
        service->uploadEvents();
    }
}
