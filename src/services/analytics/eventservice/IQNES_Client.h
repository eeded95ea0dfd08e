#pragma once

#include <memory>
#include <string>

#include "core/Prelude.h"
#include "platform/sdk/QNEventService.h"

class IQNES_Listener {
public:
    virtual ~IQNES_Listener() = default;

    virtual void FireEventDidSuccess() = 0;
    virtual void FireEventDidFail() = 0;
};

/// What the studio's event-upload service can be asked. Each default is the answer of a platform without it.
class IQNES_Client {
public:
    using Text = const std::string&;

    virtual ~IQNES_Client() = default;

    virtual void SetEndpoint(Text /*argEndpoint*/) {}
    virtual void SetLogging(bool /*argEnabled*/) {}
    virtual void EnableAutoUploadEvents(int /*argMaxCacheSize*/) {}
    virtual bool IsAutoUploadEventsEnabled() const { return false; }
    /// Until this has succeeded, the calls below do nothing.
    virtual void InitQNES(Text /*argDatabase*/, Text /*argTable*/, Text /*argApplicationName*/) {}
    virtual void SetCallback(Ref<IQNES_Listener> /*argListener*/) {}
    /// Throws std::invalid_argument, adding nothing, for a value that is no text, number or bool.
    virtual void AddEvent(const JsonObject& /*argEvents*/, Text /*argTable*/) {}
    virtual void StartSession(Text /*argTable*/) {}
    virtual void EndSession(Text /*argTable*/) {}
    virtual void UploadEvents() {}
};

class InactiveQnes_Client final : public IQNES_Client {};

/// The client of the device's event-service library.
class Android2Client final : public IQNES_Client {
public:
    void SetEndpoint(Text argEndpoint) override { QNEventService::setEndpoint(argEndpoint); }
    void SetLogging(bool argEnabled) override { QNEventService::setLogging(argEnabled); }
    void EnableAutoUploadEvents(int argMaxCacheSize) override {
        QNEventService::enableAutoUploadEvents(argMaxCacheSize);
    }
    bool IsAutoUploadEventsEnabled() const override { return QNEventService::isAutoUploadEventsEnabled(); }
    void InitQNES(Text argDatabase, Text argTable, Text argApplicationName) override;
    void SetCallback(Ref<IQNES_Listener> argListener) override;
    void AddEvent(const JsonObject& argEvents, Text argTable) override;
    void StartSession(Text argTable) override;
    void EndSession(Text argTable) override;
    void UploadEvents() override;

private:
    std::shared_ptr<QNEventService> service;
};
