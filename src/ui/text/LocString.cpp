/*
 * Passes key lookups on to `KRTLocalization` and checks raw integers against the keys of this
 * build.
 */
#include "ui/text/LocString.h"

#include <set>

#include "ui/text/KRTLocalization.h"

std::string LocStringExtentions::Get(LocKey argKey) {
    return KRTLocalization::GetTranslatedValue(argKey);
}

std::string LocStringExtentions::GetEnglish(LocKey argKey) {
    return KRTLocalization::GetEnglishString(argKey);
}

LocKey LocString::IntToLocKey(int argId) {
    const auto key = static_cast<LocKey>(argId);
    return IsDefined(key) ? key : LocKey::INVALID_KEY;
}

bool LocString::AreKRTEnumsDifferent(std::span<const int> argIds) {
    // The set drops duplicates and order, so only the distinct values count: equally many, with
    // each key among them.
    const std::set<int> ids(argIds.begin(), argIds.end());
    return ids.size() != AllLocKeys().size() ||
           !std::ranges::all_of(AllLocKeys(), [&](LocKey argKey) { return ids.contains(static_cast<int>(argKey)); });
}
