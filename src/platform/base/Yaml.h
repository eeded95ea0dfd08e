#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Text that was refused as YAML, with the line (from 1) where its fault lies.
class YamlError : public std::runtime_error {
public:
    YamlError(int argLine, const std::string& argProblem) : runtime_error(argProblem), line(argLine) {}

    int line;
};

/// A value of a YAML text as a plain tree, its aliases expanded.
struct YamlNode {
    enum class Kind { Null, Scalar, List, Map };

    Kind kind = Kind::Null;
    /// Set on the entries of a map.
    std::string key;
    std::string text;
    std::vector<YamlNode> items;
    /// From 1; for an entry of a map, the line of its key.
    int line = 0;
};

/// The one reader of hand-written data, for the assets and for what a player may edit alike. The work it does is
/// bounded whatever the text holds: an alias that points into the value that holds it, values nested deeper than
/// `MAX_DEPTH`, or more than `MAX_NODES` values once the aliases are expanded, are refused as text that is not YAML
/// is, with a `YamlError`.
namespace Yaml {

constexpr int MAX_DEPTH = 64;
constexpr int MAX_NODES = 100'000;

YamlNode Parse(std::string_view argText);

}  // namespace Yaml
}  // namespace platform
