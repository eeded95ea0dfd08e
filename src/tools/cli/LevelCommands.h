#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

/// The commands of lumara-levels. Each answers whether every level could be read and kept to its constraints.
namespace Lumara::LevelCommands {

struct Options {
    /// Files, level numbers, or ranges of them such as 1-100.
    std::vector<std::string> levels;
    int runs = 20;
    std::uint64_t seed = 1;
    int jobs = 1;
    /// One object a level instead of the report.
    bool json = false;
    /// Store the summed record in the level's file.
    bool write = false;
    /// When given, the average score is also measured with the bonus of a win that has so many moves left.
    std::optional<int> movesLeft;
    /// A terminal gets failures in red, and a progress line.
    bool isOutputTerminal = false;
    bool isErrorTerminal = false;
};

bool Analyse(const Options& argOptions, std::ostream& argOut, std::ostream& argErrors);
bool Quick(const Options& argOptions, std::ostream& argOut, std::ostream& argErrors);

}  // namespace Lumara::LevelCommands
