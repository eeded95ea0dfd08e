#pragma once

#include <string>

#include "core/Prelude.h"
#include "platform/base/Format.h"

/// For any map. To add or replace, use the map's own insert_or_assign.
namespace DictionaryExtensions {

/// Whether a value is an empty optional, pointer or Ref, or a JSON null.
template <class Value>
bool IsMissing(const Value& argValue) {
    if constexpr (requires { argValue.isNull(); }) {
        return argValue.isNull();
    } else if constexpr (requires { !argValue, *argValue; }) {
        return !argValue;
    } else {
        return false;
    }
}

template <class Map, class Key>
typename Map::mapped_type GetOrDefault(const Map& argDictionary, const Key& argKey,
                                       typename Map::mapped_type argDefault = {}) {
    const auto found = argDictionary.find(argKey);
    return found == argDictionary.end() ? argDefault : found->second;
}

template <class Map>
void RemoveNullValues(Map& argDictionary) {
    for (auto entry = argDictionary.begin(); entry != argDictionary.end();) {
        entry = IsMissing(entry->second) ? argDictionary.erase(entry) : std::next(entry);
    }
}

/// "dictionary: (a=1) (b=null)", after `argText`.
template <class Map>
std::string ToDetailedString(const Map& argDictionary, std::string argText = {}) {
    argText += "dictionary:";
    for (const auto& [key, value] : argDictionary) {
        argText += Format(" ({0}={1})", key, IsMissing(value) ? "null" : ToText(value));
    }
    return argText;
}

}  // namespace DictionaryExtensions
