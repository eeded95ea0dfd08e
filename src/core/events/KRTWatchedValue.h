#pragma once

#include "core/events/KRTEvent.h"

/// A value with an event that every assignment raises, even of an equal value. Copies share the event.
template <class BackingType>
class KRTWatchedValue {
public:
    explicit KRTWatchedValue(BackingType argValue = {}) : _value(std::move(argValue)) {}

    KRTEvent<BackingType>& onValueChanged() const { return *_onValueChanged; }
    const BackingType& value() const { return _value; }
    operator const BackingType&() const { return _value; }

    void setValue(BackingType argValue) {
        _value = std::move(argValue);
        _onValueChanged->Trigger(_value);
    }

private:
    std::shared_ptr<KRTEvent<BackingType>> _onValueChanged = std::make_shared<KRTEvent<BackingType>>();
    BackingType _value;
};
