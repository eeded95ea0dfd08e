#pragma once

#include "core/Prelude.h"
#include "platform/scene/Component.h"

class KRTISingleton {
protected:
    static void ReportSecondInstance();
};

/// A component of which one live instance exists, reached through its class. An override of `OnCreate`
/// calls this one first. A subclass of `SingletonType` may hide `instance` to narrow it, with `Ref::As`.
template <typename SingletonType>
class KRTSingletonBehaviour : public Component, public KRTISingleton {
public:
    /// Empty before the component is created and after it is destroyed.
    static Ref<SingletonType> instance() { return registered(); }

    void OnCreate() override {
        if (registered()) {
            ReportSecondInstance();
        } else {
            setInstance(static_cast<SingletonType*>(this));
        }
    }

protected:
    static void setInstance(Ref<SingletonType> argInstance) { registered() = std::move(argInstance); }

private:
    static Ref<SingletonType>& registered() {
        static Static<Ref<SingletonType>> slot;
        return *slot;
    }
};
