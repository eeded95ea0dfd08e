#pragma once

#include "platform/base/Signal.h"
#include "services/analytics/eventservice/IQNES_Client.h"

/// Owns the client of the studio's event-upload service, and turns its upload results into events.
class QNESControl : public Object, public IQNES_Listener {
public:
    QNESControl() { *latest = this; }

    /// The control that was made last, if any.
    static Ref<QNESControl> GetInstance() { return *latest; }

    /// Starts the service, with this control hearing its results.
    void InitQNES(const std::string& argDatabase, const std::string& argTable, const std::string& argApplicationName) {
        android.InitQNES(argDatabase, argTable, argApplicationName);
        android.SetCallback(this);
    }
    IQNES_Client& client() { return android; }

    void FireEventDidSuccess() override { eventSentSuccess.Trigger(); }
    void FireEventDidFail() override { eventSentFail.Trigger(); }

    Signal<> eventSentSuccess;
    Signal<> eventSentFail;

private:
    inline static Static<Ref<QNESControl>> latest{};

    Android2Client android;
};
