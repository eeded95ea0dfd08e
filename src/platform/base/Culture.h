#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// How a language and region write numbers, dates and letter case. A default-constructed culture is the invariant one,
/// which is what all formatting and parsing uses unless it is given another. Copy one to adjust it.
struct Culture {
    /// "de-DE"; empty for the invariant culture.
    std::string name;
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    /// Digits in the lowest group, and in each group above it.
    int groupSize = 3;
    int higherGroupSize = 3;
    /// What stands around the number in the "P" format.
    std::string percentPrefix;
    std::string percentSuffix = " %";
    std::string dateSeparator = "/";
    std::string shortDatePattern = "MM/dd/yyyy";

    static const Culture& Invariant();
    /// The culture of a language and region in any letter case ("FR-CA"), if that pair has one.
    static std::optional<Culture> Find(std::string_view name);
    /// A language in the region it names, or else its main one: "FR" gives fr-FR. Invariant for an unknown language.
    static Culture ForLanguage(std::string_view language);

    std::string ToUpper(std::string_view text) const;
    std::string ToLower(std::string_view text) const;
    /// The first letter of each word in upper case and the rest in lower case.
    std::string ToTitleCase(std::string_view text) const;
};

}  // namespace platform
