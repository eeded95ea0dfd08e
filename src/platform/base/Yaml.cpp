#include "platform/base/Yaml.h"

#include <yaml-cpp/yaml.h>

#include <fmt/format.h>
#include <algorithm>

namespace platform::Yaml {
namespace {

/// Whether a value may start here: at the start of its line, or after an indicator.
bool StartsValue(std::string_view argLineSoFar) {
    const auto last = argLineSoFar.find_last_not_of(" \t");
    return last == std::string_view::npos ||
           std::string_view(":-?,[{").find(argLineSoFar[last]) != std::string_view::npos;
}

/// What is still open at `argEnd`: the line where the innermost bracket was opened, and where a quote was, or 0. The
/// reader notices a missing bracket only where the text can no longer belong inside it, often lines further on or past
/// the last line, and a missing quote at the end of the text, and the player must look where it was opened.
struct StillOpen {
    int bracketLine = 0;
    int quoteLine = 0;
};

StillOpen OpenAt(std::string_view argText, std::size_t argEnd) {
    std::vector<int> openedOn;
    char quote = 0;
    int quoteLine = 0;
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < std::min(argEnd, argText.size()); ++i) {
        const char c = argText[i];
        if (c == '\n') {
            ++line;
            lineStart = i + 1;
            continue;
        }
        const std::string_view lineSoFar = argText.substr(lineStart, i - lineStart);
        if (quote) {
            if (c == '\\' && quote == '"') {
                ++i;
            } else if (c == quote) {
                quote = 0;
            }
        } else if (c == '#' && (lineSoFar.empty() || lineSoFar.back() == ' ' || lineSoFar.back() == '\t')) {
            i = std::min(argText.find('\n', i), argText.size()) - 1;
        } else if ((c == '"' || c == '\'') && StartsValue(lineSoFar)) {
            quote = c;
            quoteLine = line;
        } else if ((c == '[' || c == '{') && (!openedOn.empty() || StartsValue(lineSoFar))) {
            openedOn.push_back(line);
        } else if ((c == ']' || c == '}') && !openedOn.empty()) {
            openedOn.pop_back();
        }
    }
    return {openedOn.empty() ? 0 : openedOn.back(), quote ? quoteLine : 0};
}

int NumLines(std::string_view argText) {
    const auto numBreaks = static_cast<int>(std::ranges::count(argText, '\n'));
    return std::max(1, numBreaks + (argText.empty() || argText.back() == '\n' ? 0 : 1));
}

int LineOfFault(std::string_view argText, const YAML::Exception& argError) {
    const auto end = static_cast<std::size_t>(std::max(0, argError.mark.pos));
    if (argError.msg == YAML::ErrorMsg::END_OF_SEQ_FLOW || argError.msg == YAML::ErrorMsg::END_OF_MAP_FLOW) {
        if (const int opened = OpenAt(argText, end).bracketLine) {
            return opened;
        }
    }
    if (argError.msg == YAML::ErrorMsg::EOF_IN_SCALAR) {
        if (const int opened = OpenAt(argText, end).quoteLine) {
            return opened;
        }
    }
    return std::clamp(argError.mark.line + 1, 1, NumLines(argText));
}

/// Expands the aliases as it goes, within the bounds.
class Reader {
public:
    /// An alias shares the value that it names, and that value's place is its anchor's, further up the text: what is
    /// read through an alias is placed where the alias stands.
    static int LineOf(const YAML::Node& argYaml, int argHoldersLine) {
        return std::max(argYaml.Mark().line + 1, argHoldersLine);
    }

    YamlNode Convert(const YAML::Node& argYaml, int argLine) {
        if (++numNodes > MAX_NODES) {
            throw YamlError(argLine, fmt::format("more than {} values once the aliases are expanded", MAX_NODES));
        }
        YamlNode node{.line = argLine};
        if (argYaml.IsScalar()) {
            node.kind = YamlNode::Kind::Scalar;
            node.text = argYaml.Scalar();
            return node;
        }
        if (!argYaml.IsSequence() && !argYaml.IsMap()) {
            return node;
        }
        if (std::ranges::any_of(holders, [&](const YAML::Node& argHolder) { return argHolder.is(argYaml); })) {
            throw YamlError(argLine, "an alias points into the value that holds it");
        }
        if (std::ssize(holders) >= MAX_DEPTH) {
            throw YamlError(argLine, fmt::format("values are nested more than {} deep", MAX_DEPTH));
        }
        holders.push_back(argYaml);
        if (argYaml.IsSequence()) {
            node.kind = YamlNode::Kind::List;
            for (const YAML::Node& item : argYaml) {
                node.items.push_back(Convert(item, LineOf(item, argLine)));
            }
        } else {
            node.kind = YamlNode::Kind::Map;
            for (const auto& pair : argYaml) {
                const int keyLine = LineOf(pair.first, argLine);
                node.items.push_back(Convert(pair.second, keyLine));
                node.items.back().key = pair.first.Scalar();
                node.items.back().line = keyLine;
            }
        }
        holders.pop_back();
        return node;
    }

private:
    int numNodes = 0;
    /// The lists and maps that hold the value being read, outermost first.
    std::vector<YAML::Node> holders;
};

YAML::Node Load(std::string_view argText) {
    try {
        return YAML::Load(std::string(argText));
    } catch (const YAML::Exception& error) {
        throw YamlError(LineOfFault(argText, error), error.msg);
    }
}

}  // namespace

YamlNode Parse(std::string_view argText) {
    const YAML::Node root = Load(argText);
    // The reader takes a quote that the text ends in before it is closed as closed by the last line break. Where a
    // quote may be open at the end (a quote in a block of text looks so too), the text is read once more without the
    // blanks it ends in, where the reader finds that it is not.
    if (const std::size_t last = argText.find_last_not_of(" \t\r\n");
        last != std::string_view::npos && last + 1 < argText.size() && OpenAt(argText, argText.size()).quoteLine) {
        Load(argText.substr(0, last + 1));
    }
    return Reader().Convert(root, root.Mark().line + 1);
}

}  // namespace platform::Yaml
