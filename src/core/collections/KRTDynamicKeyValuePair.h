#pragma once

#include <functional>
#include <utility>

/// A key with a value that is computed afresh each time it is read.
template <class KeyType, class ValueType>
class KRTDynamicKeyValuePair {
public:
    KRTDynamicKeyValuePair(KeyType argKey, std::function<ValueType()> argGetter)
        : key(std::move(argKey)), dynamicValueGetter(std::move(argGetter)) {}

    ValueType value() const { return dynamicValueGetter ? dynamicValueGetter() : ValueType{}; }
    explicit operator std::pair<KeyType, ValueType>() const { return {key, value()}; }

    KeyType key;

private:
    std::function<ValueType()> dynamicValueGetter;
};
