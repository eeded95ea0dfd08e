/*
 * Runs ICU regular expressions over UTF-8 text, converted to ICU's UTF-16 strings and back. The
 * constructor compiles the pattern, and each call then makes a Search of its own, so no position
 * or status carries over between calls. A malformed pattern throws, while a search that fails just
 * ends.
 */
#include "platform/base/Regex.h"

#include <unicode/regex.h>

#include <stdexcept>

namespace platform {
namespace {

std::string AsUtf8(const icu::UnicodeString& text) {
    std::string bytes;
    text.toUTF8String(bytes);
    return bytes;
}

/// One walk over one text. When ICU runs out of room for backtracking, the walk ends as if nothing more matched.
class Search {
public:
    Search(const icu::RegexPattern& pattern, std::string_view text)
        : input(icu::UnicodeString::fromUTF8(text)), matcher(pattern.matcher(input, status)) {}

    std::optional<Regex::Groups> Next() {
        // A matcher that could not be made leaves its failure in `status`, so that is tested
        // before the pointer is used.
        if (U_FAILURE(status) || !matcher->find(status)) {
            return std::nullopt;
        }
        Regex::Groups groups;
        // groupCount leaves out the whole match, which is group 0: "(a)(b)" over "ab" gives "ab",
        // "a", "b".
        for (int i = 0; i <= matcher->groupCount(); ++i) {
            groups.push_back(AsUtf8(matcher->group(i, status)));
        }
        return groups;
    }

    std::string ReplaceAll(std::string_view replacement) {
        const icu::UnicodeString replaced = matcher->replaceAll(icu::UnicodeString::fromUTF8(replacement), status);
        if (U_FAILURE(status)) {
            throw std::invalid_argument(std::string("Cannot replace: ") + u_errorName(status));
        }
        return AsUtf8(replaced);
    }

private:
    // The order matters: `status` and `input` must exist before the matcher is made from them, and
    // ICU's matcher refers to `input` without copying it.
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString input;
    std::unique_ptr<icu::RegexMatcher> matcher;
};

}  // namespace

struct Regex::Compiled {
    std::unique_ptr<icu::RegexPattern> pattern;
};

Regex::Regex(std::string_view pattern, Case letterCase) {
    UErrorCode status = U_ZERO_ERROR;
    auto result = std::make_shared<Compiled>();
    result->pattern.reset(icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(pattern),
                                                     letterCase == Case::Ignore ? UREGEX_CASE_INSENSITIVE : 0, status));
    if (U_FAILURE(status)) {
        throw std::invalid_argument(u_errorName(status) + (" in the pattern " + std::string(pattern)));
    }
    compiled = std::move(result);
}

std::string Regex::Escape(std::string_view text) {
    constexpr std::string_view SPECIAL = R"(\^$.|?*+()[]{}-&#)";
    std::string escaped;
    for (const char c : text) {
        // append returns `escaped` itself, so the character lands after its backslash: "a.b"
        // becomes "a\.b".
        escaped.append(SPECIAL.find(c) == std::string_view::npos ? "" : "\\") += c;
    }
    return escaped;
}

std::optional<Regex::Groups> Regex::Match(std::string_view text) const {
    return Search(*compiled->pattern, text).Next();
}

std::vector<Regex::Groups> Regex::Matches(std::string_view text) const {
    std::vector<Groups> matches;
    Search search(*compiled->pattern, text);
    // ICU moves on after an empty match, so "a*" over "b" gives two empty matches and the loop
    // ends.
    while (auto match = search.Next()) {
        matches.push_back(std::move(*match));
    }
    return matches;
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
    return Search(*compiled->pattern, text).ReplaceAll(replacement);
}

}  // namespace platform
