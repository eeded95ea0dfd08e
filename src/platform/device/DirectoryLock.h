#pragma once

#include <optional>
#include <string>

namespace platform {

/// Keeps other processes from using a directory while it lives: it holds the system's advisory lock on a file in it,
/// which ends with the process however the process ends, so a crash or a kill leaves nothing to clear away.
class DirectoryLock {
public:
    static constexpr const char* FILE_NAME = "instance.lock";

    /// None when another process holds the lock. A directory that cannot be made or opened gives a lock that holds
    /// nothing, with a warning: whoever cannot lock it cannot write into it either.
    static std::optional<DirectoryLock> TryTake(const std::string& directory);

    DirectoryLock(DirectoryLock&& other) noexcept;
    DirectoryLock& operator=(DirectoryLock&& other) noexcept;
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;
    ~DirectoryLock();

    bool holdsLock() const { return descriptor >= 0; }

private:
    explicit DirectoryLock(int descriptor) : descriptor(descriptor) {}

    int descriptor = -1;
};

}  // namespace platform
