#include "platform/device/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

enum class Taken { Yes, Held, Failed };

/// Without waiting for whoever holds it.
Taken Lock(int descriptor, int kind = LOCK_EX) {
    while (flock(descriptor, kind | LOCK_NB) != 0) {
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

/// Why the game leaves a folder alone.
enum class Held { TheFolder = 1, TheFile, ThroughALinkOut };

class HeldByAnotherCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "lock"; }
    std::string message(int code) const override {
        switch (static_cast<Held>(code)) {
            case Held::TheFolder:
                return "the folder now at this path is another game's, so this game neither reads nor writes there";
            case Held::TheFile:
                return Format(
                    "another game holds what its {0} stands for now (a game of an older build, started as "
                    "the file was gone or a link took its place), so this game neither reads nor writes "
                    "there",
                    DirectoryLock::FILE_NAME);
            case Held::ThroughALinkOut:
                // Said in a box that does not wrap its lines.
                return Format("its {0} is a link out of the folder, to a lock that another game holds",
                              DirectoryLock::FILE_NAME);
        }
        return "held by another game";
    }
};

FileError HeldByAnother(Held why, const std::string& path) {
    static const HeldByAnotherCategory category;
    return FileError(FileError::Step::Open, {static_cast<int>(why), category}, path);
}

/// Whether the game has said that another game holds its folder. It is said once, and every caller refused meanwhile
/// says nothing, until the folder is this game's again.
bool told = false;

/// Set while this thread looks after the lock, whose own steps in the folder the door lets through.
thread_local bool looking = false;

struct Looking {
    Looking() { looking = true; }
    Looking(const Looking&) = delete;
    Looking& operator=(const Looking&) = delete;
    ~Looking() { looking = false; }
};

/// Over the lock held for the data directory, and `told`: the door of any thread confirms the lock before it opens
/// anything there.
std::mutex& Guard() {
    static auto* guard = new std::mutex;
    return *guard;
}

/// A refusal, marked said since the game says it once itself: `saying` gets the line when this is the first.
FileError Refused(Held why, const std::string& directory, std::optional<std::string>& saying) {
    FileError failure = HeldByAnother(why, directory);
    if (!std::exchange(told, true)) {
        saying = Format("{0}: {1}; it keeps its progress and saves it once that game has ended", directory,
                        failure.code().message());
    }
    failure.said = true;
    return failure;
}

Files::Identity IdentityOf(const struct stat& status) {
    return {static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};
}

/// Of what the path leads to, through any links; none where nothing is there.
std::optional<Files::Identity> IdentityAt(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return IdentityOf(status);
}

/// Where a link in the lock file's place leads, as an older build follows it.
enum class Leads { ToTheFolder, Inside, Outside };

Leads WhereItLeads(int reached, const std::string& directory) {
    if (const std::optional<Files::Identity> target = Files::IdentityOf(reached);
        target && target == IdentityAt(directory)) {
        return Leads::ToTheFolder;
    }
    std::error_code error;
    const fs::path real = fs::read_symlink("/proc/self/fd/" + std::to_string(reached), error);
    std::error_code folderError;
    const fs::path root = fs::canonical(directory, folderError);
    if (error || folderError) {
        return Leads::Outside;
    }
    return std::mismatch(root.begin(), root.end(), real.begin(), real.end()).first == root.end() ? Leads::Inside
                                                                                                 : Leads::Outside;
}

/// The lock file, open. What stands in its place but a file or a folder gives way to a file, with one warning: at a
/// link an older build would make the link's target, lock that and run beside this game. A link is set aside at
/// `aside`, where it can be, to be looked through again.
/// `warned` while the same kind stands there: one that cannot give way is sought again at every frame, said once.
int OpenTheFile(const std::string& path, const std::string& aside, bool& setAside, std::optional<Files::Kind>& warned) {
    const Files::Kind kind = Files::KindOf(path);
    switch (kind) {
        case Files::Kind::Missing:
        case Files::Kind::File:
        case Files::Kind::TooLarge:
        case Files::Kind::Directory:
            break;
        default:
            if (std::exchange(warned, kind) != kind) {
                Log::Warning(path + " is " + std::string(Files::Describe(kind)) +
                             ", not a file: a file takes its place, for older builds to find locked");
            }
            if (kind == Files::Kind::Link) {
                try {
                    Files::Rename(path, aside);
                    setAside = true;
                } catch (const FileError&) {
                    // Written over as anything else is.
                }
            }
            if (!setAside) {
                Files::WriteAtomically(path, "");
            }
    }
    const int descriptor = Files::OpenToLock(path);
    // Whatever stands there next is said again.
    warned.reset();
    return descriptor;
}

/// Where a link from the lock file's place is set aside.
std::string AsideOf(const std::string& file) {
    return file + ".link";
}

/// The lock that the data directory's door works under.
std::optional<DirectoryLock>& HeldForTheDataDirectory() {
    static auto* held = new std::optional<DirectoryLock>;
    return *held;
}

}  // namespace

void DirectoryLock::HoldForTheDataDirectory(DirectoryLock lock) {
    {
        const std::lock_guard guard(Guard());
        HeldForTheDataDirectory() = std::move(lock);
        told = false;
    }
    Files::KeepDataDirectory([] {
        if (looking) {
            return;
        }
        std::optional<FileError> refusal;
        std::optional<std::string> saying;
        {
            const Looking look;
            const std::lock_guard guard(Guard());
            const std::string directory = Paths::dataDirectory();
            std::optional<DirectoryLock>& held = HeldForTheDataDirectory();
            if (held && held->IsAt(directory)) {
                // Still the folder that was locked, but its lock file may have gone to another game since.
                if (held->Confirm() == Had::Held) {
                    refusal = Refused(Held::TheFile, directory, saying);
                }
            } else {
                std::optional<DirectoryLock> taken;
                try {
                    taken = TryTake(directory);
                } catch (const FileError& failure) {
                    if (failure.code().category() != HeldByAnother(Held::TheFolder, {}).code().category()) {
                        throw;
                    }
                }
                if (taken) {
                    // The folder that was locked before is no longer this game's.
                    held = std::move(taken);
                } else {
                    refusal = Refused(Held::TheFolder, directory, saying);
                }
            }
            if (!refusal) {
                told = false;
            }
        }
        // Out of the guard and the look: a log that writes into the folder is refused as anything else is.
        if (saying) {
            Log::Error(*saying);
        }
        if (refusal) {
            throw *refusal;
        }
    });
}

std::optional<DirectoryLock> DirectoryLock::TryTake(const std::string& directory) {
    // Why it could not be made says why it cannot be locked: a read-only disk, a file in its place or on its way.
    std::optional<FileError> making;
    try {
        Files::CreateDirectory(directory);
    } catch (const FileError& failure) {
        making = failure;
    }
    DirectoryLock lock;
    lock.path_ = directory;
    // The file is never followed if it is a link, so nothing is made where one leads. A game of an older build that
    // found a link there, or a chain of them, has locked what it leads to, and still runs if that is locked. This is
    // asked before anything is locked here, so that a link to the folder itself does not find this game's own lock.
    const std::string file = Paths::Join(directory, FILE_NAME);
    if (const std::optional<Had> held = lock.LookThrough(file)) {
        if (*held == Had::HeldFromOutside) {
            throw HeldByAnother(Held::ThroughALinkOut, file);
        }
        return std::nullopt;
    }
    // One set aside by a game that ended before it looked through it again.
    lock.aside_ = Files::KindOf(AsideOf(file)) == Files::Kind::Link;
    std::optional<FileError> directoryFailure;
    try {
        if (!Files::DirectoryExists(directory)) {
            throw making ? *making
                         : FileError(FileError::Step::Open, std::make_error_code(std::errc::no_such_file_or_directory),
                                     directory);
        }
        lock.directory_ = Files::OpenToLock(directory);
        lock.directoryIdentity_ = Files::IdentityOf(lock.directory_);
        if (const Taken taken = Lock(lock.directory_); taken != Taken::Yes) {
            if (taken == Taken::Held) {
                return std::nullopt;
            }
            throw FileError(FileError::Step::Open, {errno, std::generic_category()}, directory);
        }
    } catch (const FileError& failure) {
        directoryFailure = failure;
        Close(lock.directory_);
        lock.directoryIdentity_.reset();
    }
    switch (lock.TakeTheFile()) {
        case Had::Locked:
            return lock;
        case Had::Held:
            return std::nullopt;
        case Had::HeldFromOutside:
            throw HeldByAnother(Held::ThroughALinkOut, file);
        case Had::Unlockable:
            if (directoryFailure) {
                // Why the directory itself cannot be had says the most.
                throw *directoryFailure;
            }
            // The directory's lock keeps out every game that the file's lock would.
            return lock;
    }
    return lock;
}

void DirectoryLock::KeepTheFileInPlace() {
    std::optional<std::string> saying;
    {
        const Looking look;
        const std::lock_guard guard(Guard());
        std::optional<DirectoryLock>& held = HeldForTheDataDirectory();
        // Where the path names another folder by now, the door moves the lock there before anything is done in it.
        if (!held || !held->IsAt(Paths::dataDirectory())) {
            return;
        }
        if (held->KeepTheFile() == Had::Held) {
            // Said now, within the frame; and the door refuses the folder from now on.
            Refused(Held::TheFile, held->path_, saying);
        } else {
            told = false;
        }
    }
    if (saying) {
        Log::Error(*saying);
    }
}

DirectoryLock::Had DirectoryLock::KeepTheFile() {
    LetThePassingGo();
    const bool wasAtFrame = std::exchange(atFrame_, true);
    const Had had = Confirm();
    atFrame_ = wasAtFrame;
    return had;
}

DirectoryLock::Had DirectoryLock::Confirm() {
    // Still the file that this lock made or found, and still locked by it: a file that could not be had, or one that
    // another game held, is sought again, so that whatever has taken its place since is seen. This runs at every
    // frame, so the name is asked of the folder held open, which the caller has just found at the path.
    if (!othersFile_ && !aside_ && file_ >= 0) {
        const std::optional<bool> named = FileStillNamedInTheFolder();
        if ((named ? *named : Files::StillNames(Paths::Join(path_, FILE_NAME), file_)) && Lock(file_) == Taken::Yes) {
            return Had::Locked;
        }
    }
    const Had had = TakeTheFile();
    othersFile_ = had == Had::Held || had == Had::HeldFromOutside;
    return othersFile_ ? Had::Held : had;
}

DirectoryLock::Had DirectoryLock::TakeTheFile() {
    const std::string file = Paths::Join(path_, FILE_NAME);
    const std::string aside = AsideOf(file);
    // An older build that followed the link in the moment before it was set aside may have made and locked its target
    // since.
    if (aside_) {
        if (const std::optional<Had> held = LookThrough(aside)) {
            return *held;
        }
        try {
            Files::Delete(aside);
        } catch (const FileError&) {
            // Looked through again at the next frame.
            return file_ >= 0 ? Had::Locked : Had::Unlockable;
        }
        aside_ = false;
    }
    if (file_ >= 0 && Files::StillNames(file, file_)) {
        return Had::Locked;
    }
    if (const std::optional<Had> held = LookThrough(file)) {
        return *held;
    }
    // An older build that opened the file held before, just before it went, finds it still locked for a frame.
    if (file_ >= 0) {
        Pass(std::exchange(file_, -1));
        fileIdentity_.reset();
    }
    try {
        file_ = OpenTheFile(file, aside, aside_, warned_);
        fileIdentity_ = Files::IdentityOf(file_);
    } catch (const FileError&) {
        // Where the file cannot be had, the folder's lock is all there is.
        return Had::Unlockable;
    }
    switch (Lock(file_)) {
        case Taken::Yes:
            break;
        case Taken::Held:
            // An older build made or found it in the moment before and runs on it.
            Close(file_);
            return Had::Held;
        case Taken::Failed:
            Close(file_);
            return Had::Unlockable;
    }
    if (aside_) {
        if (const std::optional<Had> held = LookThrough(aside)) {
            return *held;
        }
    }
    return Had::Locked;
}

std::optional<DirectoryLock::Had> DirectoryLock::LookThrough(const std::string& link) {
    const int reached = Files::OpenWhereALinkLeads(link);
    if (reached < 0) {
        return std::nullopt;
    }
    const Leads leads = WhereItLeads(reached, path_);
    if (leads == Leads::ToTheFolder) {
        // An older build locks the folder there, as this game does: while the folder's own lock is not taken yet, a
        // shared lock, let go at once, tells whether another holds it.
        const bool held = directory_ < 0 && Lock(reached, LOCK_SH) == Taken::Held;
        close(reached);
        return held ? std::optional(Had::Held) : std::nullopt;
    }
    if (Files::SameFile(reached, file_) || IsPassing(reached)) {
        close(reached);
        return std::nullopt;
    }
    switch (Lock(reached)) {
        case Taken::Yes:
            // For a frame, for an older build that opened it in the moment before to find it taken.
            Pass(reached);
            return std::nullopt;
        case Taken::Held:
            close(reached);
            return leads == Leads::Outside ? Had::HeldFromOutside : Had::Held;
        case Taken::Failed:
            break;
    }
    close(reached);
    return std::nullopt;
}

bool DirectoryLock::IsAt(const std::string& directory) const {
    if (directory_ < 0 || !directoryIdentity_) {
        return directory == path_;
    }
    return IdentityAt(directory) == *directoryIdentity_;
}

std::optional<bool> DirectoryLock::FileStillNamedInTheFolder() const {
    if (directory_ < 0 || file_ < 0 || !fileIdentity_) {
        return std::nullopt;
    }
    // Not followed, as no link in the folder is.
    struct stat named {};
    if (fstatat(directory_, FILE_NAME, &named, AT_SYMLINK_NOFOLLOW) != 0) {
        return false;
    }
    return IdentityOf(named) == *fileIdentity_;
}

void DirectoryLock::Pass(int descriptor) {
    // What a frame passes has a frame ahead of it; what is passed between frames, maybe only a moment.
    (atFrame_ ? passed_ : passing_).push_back(descriptor);
}

void DirectoryLock::LetThePassingGo() {
    for (int& descriptor : passed_) {
        Close(descriptor);
    }
    passed_ = std::exchange(passing_, {});
}

bool DirectoryLock::IsPassing(int descriptor) const {
    const auto same = [&](int kept) { return Files::SameFile(descriptor, kept); };
    return std::ranges::any_of(passing_, same) || std::ranges::any_of(passed_, same);
}

DirectoryLock::DirectoryLock(DirectoryLock&& other) noexcept
    : path_(std::move(other.path_)),
      directory_(std::exchange(other.directory_, -1)),
      file_(std::exchange(other.file_, -1)),
      directoryIdentity_(std::exchange(other.directoryIdentity_, std::nullopt)),
      fileIdentity_(std::exchange(other.fileIdentity_, std::nullopt)),
      passing_(std::exchange(other.passing_, {})),
      passed_(std::exchange(other.passed_, {})),
      aside_(std::exchange(other.aside_, false)),
      warned_(std::exchange(other.warned_, std::nullopt)),
      othersFile_(std::exchange(other.othersFile_, false)) {}

DirectoryLock& DirectoryLock::operator=(DirectoryLock&& other) noexcept {
    std::swap(path_, other.path_);
    std::swap(directory_, other.directory_);
    std::swap(file_, other.file_);
    std::swap(directoryIdentity_, other.directoryIdentity_);
    std::swap(fileIdentity_, other.fileIdentity_);
    std::swap(passing_, other.passing_);
    std::swap(passed_, other.passed_);
    std::swap(aside_, other.aside_);
    std::swap(warned_, other.warned_);
    std::swap(othersFile_, other.othersFile_);
    return *this;
}

DirectoryLock::~DirectoryLock() {
    // Closing the last descriptor of an open file ends its lock.
    Close(directory_);
    Close(file_);
    LetThePassingGo();
    LetThePassingGo();
}

}  // namespace platform
