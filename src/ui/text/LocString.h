#pragma once

#include <span>
#include <string>

#include "core/Prelude.h"
#include "core/text/LocKey.h"
#include "platform/base/Format.h"

/// How code gets the text of a fixed key.
namespace LocStringExtentions {

std::string Get(LocKey argKey);
std::string GetEnglish(LocKey argKey);

/// The current language's text with its placeholders filled. Numbers are written in the invariant culture.
template <typename... Args>
std::string Format(LocKey argKey, const Args&... argValues) {
    return platform::Format(Get(argKey), argValues...);
}

}  // namespace LocStringExtentions

/// A text named by a data asset or a component. It is authored as the key's name.
class LocString {
public:
    LocString(LocKey argKey = LocKey::INVALID_KEY) : locKey(argKey) {}

    std::string Get() const { return LocStringExtentions::Get(locKey); }
    std::string GetEnglish() const { return LocStringExtentions::GetEnglish(locKey); }
    bool IsValid() const { return locKey != LocKey::INVALID_KEY; }

    /// `INVALID_KEY` for a value that is no key.
    static LocKey IntToLocKey(int argId);
    static std::string GetKeyName(LocKey argKey) { return ToString(argKey); }
    static std::string GetKeyName(int argId) { return ToString(static_cast<LocKey>(argId)); }
    /// Whether a stored list of key values differs from the keys of this build.
    static bool AreKRTEnumsDifferent(std::span<const int> argIds);

    LocKey locKey;
};

template <>
struct platform::FieldTraits<LocString> {
    static void Load(const DataNode& argNode, LocString& argValue, const LoadContext&) {
        LoadField(argNode, argValue.locKey);
    }
};
