#include "platform/device/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"

namespace platform {

namespace {

/// The lock file, or where it cannot be made (a read-only folder, a path at the system's limit) the directory itself,
/// which takes the same lock.
int OpenLockTarget(const std::string& directory) {
    const std::string path = Paths::Join(directory, DirectoryLock::FILE_NAME);
    int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (descriptor < 0) {
        descriptor = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    return descriptor;
}

}  // namespace

std::optional<DirectoryLock> DirectoryLock::TryTake(const std::string& directory) {
    try {
        Files::CreateDirectory(directory);
    } catch (const FileError&) {
        // Opening says whether it is there after all.
    }
    const int descriptor = OpenLockTarget(directory);
    if (descriptor < 0) {
        Log::Warning("Cannot lock the data folder " + directory + ": " + std::strerror(errno));
        return DirectoryLock(-1);
    }
    while (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int failure = errno;
        if (failure == EINTR) {
            continue;
        }
        close(descriptor);
        if (failure == EWOULDBLOCK) {
            return std::nullopt;
        }
        Log::Warning("Cannot lock the data folder " + directory + ": " + std::strerror(failure));
        return DirectoryLock(-1);
    }
    return DirectoryLock(descriptor);
}

DirectoryLock::DirectoryLock(DirectoryLock&& other) noexcept : descriptor(std::exchange(other.descriptor, -1)) {}

DirectoryLock& DirectoryLock::operator=(DirectoryLock&& other) noexcept {
    std::swap(descriptor, other.descriptor);
    return *this;
}

DirectoryLock::~DirectoryLock() {
    // Closing the last descriptor of the open file ends the lock.
    if (descriptor >= 0) {
        close(descriptor);
    }
}

}  // namespace platform
