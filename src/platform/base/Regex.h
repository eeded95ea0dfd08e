#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// A compiled regular expression in ICU's syntax, over UTF-8 text. Long input cannot overflow the stack.
class Regex {
public:
    enum class Case { Sensitive, Ignore };
    /// The whole match, then each group; a group that took no part is empty.
    using Groups = std::vector<std::string>;

    /// Throws std::invalid_argument for a malformed pattern.
    explicit Regex(std::string_view pattern, Case letterCase = Case::Sensitive);

    /// A pattern that matches exactly `text`.
    static std::string Escape(std::string_view text);

    /// These search anywhere in the text.
    bool IsMatch(std::string_view text) const { return Match(text).has_value(); }
    std::optional<Groups> Match(std::string_view text) const;
    std::vector<Groups> Matches(std::string_view text) const;
    /// Replaces every match; "$1" in the replacement is the first group.
    std::string Replace(std::string_view text, std::string_view replacement) const;

private:
    struct Compiled;
    std::shared_ptr<const Compiled> compiled;
};

}  // namespace platform
