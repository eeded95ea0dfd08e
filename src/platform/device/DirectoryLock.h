#pragma once

#include <optional>
#include <string>

namespace platform {

/// Keeps other processes from using a directory while it lives: it holds the system's advisory lock on the directory
/// itself, which ends with the process however the process ends, so a crash or a kill leaves nothing to clear away, and
/// deleting any file in it changes nothing. Older games lock only a file in the directory, so that file is locked too
/// wherever it can be opened safely, and a game of either kind keeps the other out; a link in its place, whose target
/// an older game would make and lock, gives way to a file. Where the directory cannot be
/// opened (a folder that may be written but not read), the file's lock is all there is.
class DirectoryLock {
public:
    static constexpr const char* FILE_NAME = "instance.lock";

    /// None when another process holds the lock. Throws a FileError that says why when the directory can be locked by
    /// no means: whoever cannot tell whether another game runs on it must not play on it.
    static std::optional<DirectoryLock> TryTake(const std::string& directory);

    /// Keeps the lock until the process ends, for the data directory, whose door from then on works only in the
    /// folder that is locked: should the path come to name another folder (that one moved away and another put in its
    /// place, or deleted and made again), the lock moves to that folder before anything is done there, and while
    /// another game holds it, nothing is, and each attempt fails saying so.
    static void HoldForTheDataDirectory(DirectoryLock lock);

    /// For the lock held for the data directory, and called at every frame: an older game, which locks the file
    /// alone, would make the file again and take it once it was gone (deleted as a leftover, say, or renamed), so it is
    /// made again at once and locked. A game that locks the new file first, in the moment before, cannot be kept out.
    static void KeepTheFileInPlace();

    DirectoryLock(DirectoryLock&& other) noexcept;
    DirectoryLock& operator=(DirectoryLock&& other) noexcept;
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;
    ~DirectoryLock();

private:
    DirectoryLock() = default;

    void RetakeTheFileIfGone();

    std::string path_;
    int directory_ = -1;
    int file_ = -1;
};

}  // namespace platform
