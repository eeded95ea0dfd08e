#include "platform/device/DirectoryLock.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"

namespace platform {

namespace {

enum class Taken { Yes, Held, Failed };

/// Without waiting for whoever holds it.
Taken Lock(int descriptor) {
    while (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            return Taken::Held;
        }
        if (errno != EINTR) {
            return Taken::Failed;
        }
    }
    return Taken::Yes;
}

void Close(int& descriptor) {
    if (descriptor >= 0) {
        close(std::exchange(descriptor, -1));
    }
}

class HeldByAnotherCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "lock"; }
    std::string message(int) const override {
        return "the folder now at this path is another game's, so this game neither reads nor writes there";
    }
};

std::error_code HeldByAnother() {
    static const HeldByAnotherCategory category;
    return {1, category};
}

/// The lock file, open. What stands in its place but a file or a folder is replaced by a file, with one warning: at a
/// link an older build would make the link's target, lock that and run beside this game.
int OpenTheFile(const std::string& path) {
    switch (Files::KindOf(path)) {
        case Files::Kind::Missing:
        case Files::Kind::File:
        case Files::Kind::TooLarge:
        case Files::Kind::Directory:
            break;
        default:
            Log::Warning(path + " is " + std::string(Files::Describe(Files::KindOf(path))) +
                         ", not a file: a file takes its place, for older builds to find locked");
            Files::WriteAtomically(path, "");
    }
    return Files::OpenToLock(path);
}

/// The lock that the data directory's door works under.
std::optional<DirectoryLock>& HeldForTheDataDirectory() {
    static auto* held = new std::optional<DirectoryLock>;
    return *held;
}

}  // namespace

void DirectoryLock::HoldForTheDataDirectory(DirectoryLock lock) {
    HeldForTheDataDirectory() = std::move(lock);
    // Whether the game has said that another game holds the folder now at the path. It is said once, here, and every
    // caller refused meanwhile says nothing.
    static bool told = false;
    told = false;
    Files::KeepDataDirectory([] {
        const std::string directory = Paths::dataDirectory();
        std::optional<DirectoryLock> taken = TryTake(directory);
        if (!taken) {
            FileError failure(FileError::Step::Open, HeldByAnother(), directory);
            if (!std::exchange(told, true)) {
                Log::Error(Format("{0}: {1}; it keeps its progress and saves it once that game has ended", directory,
                                  failure.code().message()));
            }
            failure.said = true;
            throw failure;
        }
        told = false;
        // The folder that was locked before is no longer this game's.
        HeldForTheDataDirectory() = std::move(taken);
    });
}

std::optional<DirectoryLock> DirectoryLock::TryTake(const std::string& directory) {
    try {
        Files::CreateDirectory(directory);
    } catch (const FileError&) {
        // Opening says whether it is there after all.
    }
    // The file is never followed if it is a link, so nothing is made where one leads. A game of an older build that
    // found a link there, or a chain of them, has locked what it leads to, and still runs if that is locked. This is
    // asked before anything is locked here, so that a link to the folder itself does not find this game's own lock.
    const std::string file = Paths::Join(directory, FILE_NAME);
    if (Files::LeadsToALockedFile(file)) {
        return std::nullopt;
    }
    DirectoryLock lock;
    lock.path_ = directory;
    std::optional<FileError> directoryFailure;
    try {
        if (!Files::DirectoryExists(directory)) {
            throw FileError(FileError::Step::Open, std::make_error_code(std::errc::no_such_file_or_directory),
                            directory);
        }
        lock.directory_ = Files::OpenToLock(directory);
        if (const Taken taken = Lock(lock.directory_); taken != Taken::Yes) {
            if (taken == Taken::Held) {
                return std::nullopt;
            }
            throw FileError(FileError::Step::Open, {errno, std::generic_category()}, directory);
        }
    } catch (const FileError& failure) {
        directoryFailure = failure;
        Close(lock.directory_);
    }
    try {
        lock.file_ = OpenTheFile(file);
    } catch (const FileError&) {
        if (directoryFailure) {
            // Why the directory itself cannot be had says the most.
            throw *directoryFailure;
        }
        // The directory's lock keeps out every game that the file's lock would.
        return lock;
    }
    switch (Lock(lock.file_)) {
        case Taken::Yes:
            return lock;
        case Taken::Held:
            return std::nullopt;
        case Taken::Failed:
            if (directoryFailure) {
                throw *directoryFailure;
            }
            Close(lock.file_);
            return lock;
    }
    return lock;
}

void DirectoryLock::KeepTheFileInPlace() {
    if (std::optional<DirectoryLock>& held = HeldForTheDataDirectory()) {
        held->RetakeTheFileIfGone();
    }
}

void DirectoryLock::RetakeTheFileIfGone() {
    // A file that cannot be had is not sought again at every frame.
    const std::string path = Paths::Join(path_, FILE_NAME);
    if (file_ < 0 || Files::StillNames(path, file_)) {
        return;
    }
    // An older build locks whatever file has the name, so the one held before keeps nobody out any more.
    Close(file_);
    try {
        file_ = OpenTheFile(path);
    } catch (const FileError&) {
        // As when the lock was taken: where the file cannot be had, the folder's lock is all there is.
        return;
    }
    if (Lock(file_) != Taken::Yes) {
        // Another game locked it in the moment before, and nothing keeps that one out.
        Close(file_);
    }
}

DirectoryLock::DirectoryLock(DirectoryLock&& other) noexcept
    : path_(std::move(other.path_)),
      directory_(std::exchange(other.directory_, -1)),
      file_(std::exchange(other.file_, -1)) {}

DirectoryLock& DirectoryLock::operator=(DirectoryLock&& other) noexcept {
    std::swap(path_, other.path_);
    std::swap(directory_, other.directory_);
    std::swap(file_, other.file_);
    return *this;
}

DirectoryLock::~DirectoryLock() {
    // Closing the last descriptor of an open file ends its lock.
    Close(directory_);
    Close(file_);
}

}  // namespace platform
