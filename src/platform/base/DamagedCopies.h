#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// What stood at a path of the data directory and failed its checks, kept beside it under a name of its own:
/// NAME.damaged is the first, then NAME.2.damaged, NAME.3.damaged and on; should the numbers reach the highest a
/// 64-bit number holds, the copies are numbered again from 1. A copy never gives way to another; past MOST_KEPT the
/// oldest go, and only once the new one is on the disk. No byte is copied: what is kept is renamed, or given a second
/// name. The saves and the preferences keep theirs by this one rule.
namespace platform::DamagedCopies {

/// Of each path.
constexpr size_t MOST_KEPT = 4;

struct Copy {
    uint64_t number;
    std::string path;
};

/// Whatever stands under such a name, a file or not, the oldest first.
std::vector<Copy> Of(const std::string& path);
/// The MOST_KEPT newest of them, the oldest first: what a reader looks through, however many others lie there.
std::vector<Copy> Newest(const std::string& path);

/// What becomes of what stood at the path once it is kept.
enum class Original {
    /// A file is kept under a second name and stays in place, so that it is still there should what goes over it
    /// fail. Anything else stands in the way and is moved.
    Stays,
    /// It is moved, whatever it is; a file whose bytes are kept already is removed.
    Goes,
};

/// Keeps what stands at the path, if anything, and gives the copy's path for the caller to say; a copy that goes past
/// the limit is logged here. None when nothing stands there or its bytes are kept already. Throws FileError.
std::optional<std::string> Keep(const std::string& path, Original original);

/// The copies are the data of the path: a wipe removes them with it.
void DeleteAll(const std::string& path);

}  // namespace platform::DamagedCopies
