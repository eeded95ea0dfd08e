#pragma once

#include <functional>
#include <string>

/// The base of enumeration-like classes that a game can add members to. Members order by id alone.
class KRTEnumeration {
public:
    KRTEnumeration(int argId, std::string argName) : id(argId), name(std::move(argName)) {}

    const std::string& ToString() const { return name; }
    int CompareTo(const KRTEnumeration& argOther) const { return (id > argOther.id) - (id < argOther.id); }
    bool operator==(const KRTEnumeration&) const = default;

    int id;
    std::string name;
};

template <>
struct std::hash<KRTEnumeration> {
    size_t operator()(const KRTEnumeration& argValue) const {
        return std::hash<std::string>()(argValue.name) ^ size_t(argValue.id);
    }
};
