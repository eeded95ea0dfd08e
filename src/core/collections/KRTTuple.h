#pragma once

#include "core/Prelude.h"
#include "platform/base/Format.h"
#include "platform/scene/Fields.h"

/// A pair that compares by value and that a class can derive from to name a pairing.
template <class T1, class T2>
struct KRTTuple {
    KRTTuple() = default;
    KRTTuple(T1 argItem1, T2 argItem2) : item1(std::move(argItem1)), item2(std::move(argItem2)) {}

    void Fields(FieldVisitor& argField) {
        argField("item1", item1);
        argField("item2", item2);
    }

    std::string ToString() const { return Format("[<{0}, {1}>", item1, item2); }

    bool operator==(const KRTTuple&) const = default;

    T1 item1{};
    T2 item2{};
};

template <class T1, class T2>
struct std::hash<KRTTuple<T1, T2>> {
    size_t operator()(const KRTTuple<T1, T2>& argTuple) const {
        return std::hash<T1>()(argTuple.item1) ^ std::hash<T2>()(argTuple.item2);
    }
};
