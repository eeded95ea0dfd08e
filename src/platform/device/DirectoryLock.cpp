#include "platform/device/DirectoryLock.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/base/Files.h"
#include "platform/base/Paths.h"

namespace platform {

namespace {

/// The directory, or where it cannot be opened the lock file in it. A link there is never followed, so that nothing is
/// made where it leads.
int OpenLockTarget(const std::string& directory) {
    std::optional<FileError> directoryFailure;
    if (Files::DirectoryExists(directory)) {
        try {
            return Files::OpenToLock(directory);
        } catch (const FileError& failure) {
            directoryFailure = failure;
        }
    }
    try {
        return Files::OpenToLock(Paths::Join(directory, DirectoryLock::FILE_NAME));
    } catch (const FileError& failure) {
        // Why the directory itself cannot be had says the most.
        throw directoryFailure.value_or(failure);
    }
}

}  // namespace

std::optional<DirectoryLock> DirectoryLock::TryTake(const std::string& directory) {
    try {
        Files::CreateDirectory(directory);
    } catch (const FileError&) {
        // Opening says whether it is there after all.
    }
    DirectoryLock lock(OpenLockTarget(directory));
    while (flock(lock.descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            return std::nullopt;
        }
        if (errno != EINTR) {
            throw FileError(FileError::Step::Open, {errno, std::generic_category()}, directory);
        }
    }
    return lock;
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
