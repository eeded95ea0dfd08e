#include "platform/base/EnumNames.h"

#include <algorithm>

namespace platform::detail {

// The spelling ends "= {(Side)-1, Side::Left, Side::Right, (Side)2, ...}]": a value without a name is a cast.
std::vector<EnumEntry> ParseSpelledValues(std::string_view spelling, EnumValueSpan span) {
    std::string_view rest = spelling.substr(spelling.find("= {") + 3);
    rest.remove_suffix(2);
    std::vector<EnumEntry> entries;
    for (int index = 0; !rest.empty(); ++index) {
        const std::string_view item = rest.substr(0, rest.find(", "));
        rest.remove_prefix(std::min(item.size() + 2, rest.size()));
        const std::string_view name = item.substr(item.rfind(':') + 1);
        // In a narrow enumeration the large candidates wrap round to names that are already listed.
        const auto sameName = [name](const EnumEntry& entry) { return entry.name == name; };
        if (!item.starts_with('(') && std::ranges::none_of(entries, sameName)) {
            entries.push_back({EnumCandidate(index, span), name});
        }
    }
    return entries;
}

}  // namespace platform::detail
