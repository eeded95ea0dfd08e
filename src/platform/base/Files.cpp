#include "platform/base/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"

namespace platform {

namespace {

struct NumberAndReason {
    int number;
    FileError::Reason reason;
};

/// What each of the system's numbers says of a path; any other says nothing more than that it failed.
constexpr NumberAndReason REASONS[] = {
    {ENOENT, FileError::Reason::Missing},
    {ENOTDIR, FileError::Reason::Missing},
    {EACCES, FileError::Reason::Denied},
    {EPERM, FileError::Reason::NotPermitted},
    {EROFS, FileError::Reason::ReadOnlyDisk},
    {ENOSPC, FileError::Reason::DiskFull},
    {EDQUOT, FileError::Reason::DiskFull},
    {EMFILE, FileError::Reason::OutOfResources},
    {ENFILE, FileError::Reason::OutOfResources},
    {ENOMEM, FileError::Reason::OutOfResources},
    {ENAMETOOLONG, FileError::Reason::NameTooLong},
    {EISDIR, FileError::Reason::NotAFile},
    {EINVAL, FileError::Reason::NotAFile},
    {ELOOP, FileError::Reason::Link},
    {EMLINK, FileError::Reason::Link},
    {EFBIG, FileError::Reason::TooLarge},
};

}  // namespace

FileError::Reason FileError::ReasonOf(std::error_code code) {
    // The system's category carries the system's numbers too, but does not say that a spent quota is one.
    const std::error_condition condition = code.default_error_condition();
    int number = 0;
    if (code && condition.category() == std::generic_category()) {
        number = condition.value();
    } else if (code && code.category() == std::system_category()) {
        number = code.value();
    }
    const auto found = std::ranges::find(REASONS, number, &NumberAndReason::number);
    return found == std::end(REASONS) ? Reason::Other : found->reason;
}

}  // namespace platform

namespace platform::Files {
namespace {

namespace fs = std::filesystem;
using Reason = FileError::Reason;
using Step = FileError::Step;

ChangeHook& changeHook() {
    static ChangeHook hook;
    return hook;
}

void Announce(Change change, const std::string& path, size_t& bytes) {
    if (changeHook()) {
        changeHook()(change, path, bytes);
    }
}

void Announce(Change change, const std::string& path) {
    size_t none = 0;
    Announce(change, path, none);
}

std::error_code LastError() {
    return {errno, std::generic_category()};
}

/// A descriptor that closes with its owner.
class Descriptor {
public:
    explicit Descriptor(int value = -1) : value_(value) {}
    Descriptor(Descriptor&& other) noexcept : value_(std::exchange(other.value_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(value_, other.value_);
        return *this;
    }
    ~Descriptor() {
        if (value_ >= 0) {
            close(value_);
        }
    }

    int get() const { return value_; }
    int Release() { return std::exchange(value_, -1); }

private:
    int value_;
};

/// Where the rules of the data directory apply to a path, and whether it keeps to them.
enum class Scope { Elsewhere, Inside, LeadsOut };

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.ends_with('/')) {
        path.pop_back();
    }
    return path;
}

std::string Root() {
    return WithoutTrailingSlashes(Paths::dataDirectory());
}

/// What lies below the data directory, one name a step. The data directory itself, which may be reached through a
/// link, is Elsewhere: only what is below it keeps to its rules.
Scope ScopeOf(const std::string& path, std::vector<std::string>* steps = nullptr) {
    const std::string root = Root();
    if (root.empty() || path.size() <= root.size() + 1 || !path.starts_with(root) || path[root.size()] != '/') {
        return Scope::Elsewhere;
    }
    // Split by hand: a path's own iteration gives a doubled slash as a step "/" of its own, which a step opened from
    // the folder before it would take as the root of the machine.
    std::vector<std::string> names;
    const std::string_view below = std::string_view(path).substr(root.size() + 1);
    for (size_t start = 0; start <= below.size();) {
        const size_t end = std::min(below.find('/', start), below.size());
        const std::string_view part = below.substr(start, end - start);
        if (part == "..") {
            return Scope::LeadsOut;
        }
        if (!part.empty() && part != ".") {
            names.emplace_back(part);
        }
        start = end + 1;
    }
    if (names.empty()) {
        return Scope::Elsewhere;
    }
    if (steps) {
        *steps = std::move(names);
    }
    return Scope::Inside;
}

FileError LeadsOutOfDataDirectory(const std::string& path) {
    return FileError(Step::Open, std::make_error_code(std::errc::too_many_symbolic_link_levels), path);
}

/// Set while the door only answers what stands at a path: whoever asks says what it does about a link itself.
thread_local bool asking = false;

/// While it lives, refusals are not said.
class Asking {
public:
    Asking() : before(std::exchange(asking, true)) {}
    Asking(const Asking&) = delete;
    Asking& operator=(const Asking&) = delete;
    ~Asking() { asking = before; }

private:
    bool before;
};

/// A path refused for the folder on its way that is a link (or `..`), which is said once in a warning that names that
/// folder: whatever then asks for a path through it is refused in silence.
FileError RefusedThrough(const std::string& folder, const std::string& path) {
    static std::mutex mutex;
    static auto* warned = new std::set<std::string>;
    bool first = false;
    if (!asking) {
        const std::lock_guard guard(mutex);
        first = warned->insert(folder).second;
    }
    if (first) {
        Log::Warning(folder + " is a link, not a folder of the data folder: nothing is read or written through it");
    }
    FileError failure = LeadsOutOfDataDirectory(path);
    failure.said = true;
    return failure;
}

/// Why a step could not be taken: a link there is one that could lead anywhere. `reached` is the path of that step.
FileError StepRefused(int folder, const std::string& name, std::error_code error, const std::string& reached,
                      const std::string& path) {
    struct stat status {};
    if ((error == std::errc::not_a_directory || error == std::errc::too_many_symbolic_link_levels) &&
        fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode)) {
        return RefusedThrough(reached, path);
    }
    return FileError(Step::Open, error, path);
}

/// How the data directory's holder confirms, before anything is done there, that the folder is still its own.
class KeptRoot {
public:
    void Keep(std::function<void()> check) {
        const std::lock_guard guard(mutex);
        root = Root();
        this->check = check ? std::make_shared<const std::function<void()>>(std::move(check)) : nullptr;
    }

    /// Before anything is done in the data directory. The check is called out of the lock: it works in the folder
    /// itself, and may log a line there, which asks again.
    void Check() {
        std::shared_ptr<const std::function<void()>> confirm;
        {
            const std::lock_guard guard(mutex);
            if (!check || root != Root()) {
                return;
            }
            confirm = check;
        }
        (*confirm)();
    }

private:
    std::mutex mutex;
    std::string root;
    std::shared_ptr<const std::function<void()>> check;
};

KeptRoot& keptRoot() {
    static auto* kept = new KeptRoot;
    return *kept;
}

/// The directory at `path`, to reach what is in it by name. Below the data directory it is reached one folder at a time
/// from the data directory, none of them through a link, so that swapping a folder for a link at any moment leads
/// nowhere outside. With `make`, missing folders are made on the way. A failure names `reported`, the path that was
/// asked for.
Descriptor OpenFolder(const std::string& path, bool make = false, const std::string& reported = {}) {
    std::vector<std::string> steps;
    const Scope scope = ScopeOf(path, &steps);
    const std::string& named = reported.empty() ? path : reported;
    if (scope == Scope::LeadsOut) {
        throw RefusedThrough(path, named);
    }
    const std::string start = scope == Scope::Inside ? Root() : (path.empty() ? "." : path);
    Descriptor folder(open(start.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0 && errno == ENOENT && make) {
        Announce(Change::Open, path);
        std::error_code error;
        fs::create_directories(start, error);
        if (error) {
            throw FileError(Step::Open, error, named);
        }
        folder = Descriptor(open(start.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        make = scope == Scope::Inside;
    }
    if (folder.get() < 0) {
        throw FileError(Step::Open, LastError(), named);
    }
    if (WithoutTrailingSlashes(start) == Root()) {
        keptRoot().Check();
    }
    bool announced = false;
    std::string reached = start;
    for (const std::string& name : steps) {
        reached = Paths::Join(reached, name);
        int next = openat(folder.get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0 && errno == ENOENT && make) {
            if (!std::exchange(announced, true)) {
                Announce(Change::Open, path);
            }
            // A link of that name, even one that leads nowhere, stays as it is: the open below refuses it.
            if (mkdirat(folder.get(), name.c_str(), 0777) != 0 && errno != EEXIST) {
                throw FileError(Step::Open, LastError(), named);
            }
            next = openat(folder.get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (next < 0) {
            throw StepRefused(folder.get(), name, LastError(), reached, named);
        }
        folder = Descriptor(next);
    }
    return folder;
}

/// A path's last step, with the folder that holds it already open.
struct Place {
    explicit Place(const std::string& path, bool make = false) : Place(WithoutTrailingSlashes(path), make, 0) {}

    /// Another name in the same folder, reached through the descriptor already open, wherever the folder's own name
    /// leads by now.
    Place Beside(const std::string& other) const { return Place(other, scope, Descriptor(dup(folder.get()))); }

    static std::string DirectoryOf(const std::string& path) {
        const std::string directory = Paths::DirectoryName(path);
        return directory.empty() ? "." : directory;
    }

    /// What is there, a link as itself inside the data directory and as what it leads to elsewhere. None when nothing
    /// is.
    std::optional<struct stat> Status() const {
        struct stat status {};
        if (fstatat(folder.get(), name.c_str(), &status, inside() ? AT_SYMLINK_NOFOLLOW : 0) != 0) {
            return std::nullopt;
        }
        return status;
    }

    bool inside() const { return scope == Scope::Inside; }

    std::string path;
    Scope scope;
    Descriptor folder;
    std::string name;

private:
    Place(const std::string& path, bool make, int)
        : path(path),
          scope(ScopeOf(path)),
          folder(scope == Scope::LeadsOut ? throw RefusedThrough(path, path)
                                          : OpenFolder(DirectoryOf(path), make, path)),
          name(Paths::FileName(path)) {}
    Place(const std::string& path, Scope scope, Descriptor folder)
        : path(path), scope(scope), folder(std::move(folder)), name(Paths::FileName(path)) {}
};

/// Why what is not a file is not opened as one.
std::error_code NotAFile(mode_t mode) {
    if (S_ISDIR(mode)) {
        return std::make_error_code(std::errc::is_a_directory);
    }
    return std::make_error_code(S_ISLNK(mode) ? std::errc::too_many_symbolic_link_levels : std::errc::invalid_argument);
}

FileError TooLarge(const std::string& path, size_t size) {
    Log::Warning(path + " is not read: it holds " + std::to_string(size) + " bytes, more than the " +
                 std::to_string(MAX_DATA_FILE_BYTES) + " that a file of the data folder may hold");
    return FileError(Step::Open, std::make_error_code(std::errc::file_too_large), path);
}

class OpenFile {
public:
    OpenFile(const Place& place, int flags) : path(place.path), limited(place.inside()) {
        // Anything but a file is passed over before it is opened: opening a device may already do something.
        const std::optional<struct stat> before = place.Status();
        if (limited && before && !S_ISREG(before->st_mode)) {
            throw FileError(Step::Open, NotAFile(before->st_mode), path);
        }
        if (flags & (O_WRONLY | O_RDWR)) {
            Announce(Change::Open, path);
        }
        // A file is emptied only once it is known to have no other name, which may lie outside the data folder.
        const bool truncate = limited && (flags & O_TRUNC);
        // A FIFO would otherwise keep the open waiting for its other end.
        descriptor = Check(
            Step::Open,
            openat(place.folder.get(), place.name.c_str(),
                   (truncate ? flags & ~O_TRUNC : flags) | O_CLOEXEC | O_NONBLOCK | (limited ? O_NOFOLLOW : 0), 0666));
        // Something else may have taken its place meanwhile.
        struct stat status {};
        if (limited && (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))) {
            close(std::exchange(descriptor, -1));
            throw FileError(Step::Open, NotAFile(status.st_mode), path);
        }
        names = limited ? status.st_nlink : 1;
        if (truncate && names > 1) {
            close(std::exchange(descriptor, -1));
            throw FileError(Step::Open, std::make_error_code(std::errc::too_many_links), path);
        }
        if (truncate) {
            Check(Step::Transfer, ftruncate(descriptor, 0));
        }
    }

    /// How many names the file has in all, as far as the data folder's rules ask: a file of the data folder with more
    /// than one may be one outside it too.
    nlink_t Names() const { return names; }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    ~OpenFile() {
        if (descriptor >= 0) {
            close(descriptor);
        }
    }

    std::string ReadAll() {
        struct stat status {};
        Check(Step::Open, fstat(descriptor, &status));
        if (!S_ISREG(status.st_mode)) {
            throw FileError(Step::Open, NotAFile(status.st_mode), path);
        }
        if (limited && size_t(status.st_size) > MAX_DATA_FILE_BYTES) {
            throw TooLarge(path, status.st_size);
        }
        std::string bytes;
        bytes.reserve(status.st_size);
        char chunk[1 << 16];
        while (const ssize_t count = Check(Step::Transfer, TEMP_FAILURE_RETRY(read(descriptor, chunk, sizeof chunk)))) {
            bytes.append(chunk, count);
            // It may grow while it is read.
            if (limited && bytes.size() > MAX_DATA_FILE_BYTES) {
                throw TooLarge(path, bytes.size());
            }
        }
        return bytes;
    }

    void WriteAll(std::string_view bytes) {
        while (!bytes.empty()) {
            size_t allowed = bytes.size();
            Announce(Change::Write, path, allowed);
            bytes.remove_prefix(Check(Step::Transfer, TEMP_FAILURE_RETRY(write(descriptor, bytes.data(), allowed))));
        }
    }

    void Flush() {
        Announce(Change::Flush, path);
        Check(Step::Sync, fsync(descriptor));
    }

    void FlushAndClose() {
        Flush();
        Check(Step::Close, close(std::exchange(descriptor, -1)));
    }

    size_t SizeAndClose() {
        struct stat status {};
        Check(Step::Transfer, fstat(descriptor, &status));
        Check(Step::Close, close(std::exchange(descriptor, -1)));
        return status.st_size;
    }

    int Release() { return std::exchange(descriptor, -1); }

private:
    ssize_t Check(Step step, ssize_t result) const {
        if (result < 0) {
            throw FileError(step, LastError(), path);
        }
        return result;
    }

    std::string path;
    bool limited;
    int descriptor = -1;
    nlink_t names = 1;
};

/// Makes the renames into the folder survive a power cut. The file has already taken its place, so a failure says only
/// that this is not sure yet. A file system that cannot sync a directory is no failure.
void SyncFolder(const Place& place) {
    const std::string directory = Place::DirectoryOf(place.path);
    Announce(Change::SyncDirectory, directory);
    const Descriptor folder(openat(place.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0 && errno == EACCES) {
        // A folder that may be written and searched but not read cannot be opened to sync: the file system holding it
        // is synced as a whole through the file instead.
        const Descriptor file(
            openat(place.folder.get(), place.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (file.get() < 0 || syncfs(file.get()) != 0) {
            throw FileError(Step::Sync, LastError(), directory);
        }
        return;
    }
    if (folder.get() < 0) {
        throw FileError(Step::Sync, LastError(), directory);
    }
    if (fsync(folder.get()) != 0 && errno != EINVAL && errno != ENOTSUP) {
        throw FileError(Step::Sync, LastError(), directory);
    }
}

/// Whether the file was made here, and so has a name that is not on the disk yet.
bool WriteAndSync(const Place& place, std::string_view bytes) {
    const bool made = !place.Status();
    OpenFile file(place, O_WRONLY | O_CREAT | O_TRUNC);
    file.WriteAll(bytes);
    file.FlushAndClose();
    return made;
}

/// A folder that leads out is as good as missing.
bool IsNothingThere(const FileError& failure) {
    return failure.IsMissing() || failure.reason() == Reason::Link;
}

/// Nothing of the data folder lies beyond a link on the way, so there is nothing there to delete.
bool IsRefusedThroughALink(const FileError& failure) {
    return failure.said && failure.reason() == Reason::Link;
}

Kind KindOf(const struct stat& status, bool inside) {
    switch (status.st_mode & S_IFMT) {
        case S_IFREG:
            return inside && size_t(status.st_size) > MAX_DATA_FILE_BYTES ? Kind::TooLarge : Kind::File;
        case S_IFDIR:
            return Kind::Directory;
        case S_IFIFO:
            return Kind::Fifo;
        case S_IFBLK:
        case S_IFCHR:
            return Kind::Device;
        case S_IFSOCK:
            return Kind::Socket;
        case S_IFLNK:
            return Kind::Link;
        default:
            return Kind::Other;
    }
}

/// The names in an open folder, which a listing reads through a descriptor of its own.
std::vector<std::string> NamesIn(int folder, const std::string& path) {
    const int readable = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* const directory = readable < 0 ? nullptr : fdopendir(readable);
    if (!directory) {
        const std::error_code error = LastError();
        if (readable >= 0) {
            close(readable);
        }
        throw FileError(Step::Open, error, path);
    }
    std::vector<std::string> names;
    while (const dirent* entry = readdir(directory)) {
        if (const std::string_view name = entry->d_name; name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    closedir(directory);
    return names;
}

/// The files below an open folder, and with `deep` below its folders too, which are entered only as themselves.
void CollectFiles(int folder, const std::string& path, bool inside, bool deep, std::string_view suffix,
                  std::vector<std::string>& paths) {
    for (const std::string& name : NamesIn(folder, path)) {
        const std::string child = Paths::Join(path, name);
        struct stat status {};
        if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        if (S_ISLNK(status.st_mode) && !inside && fstatat(folder, name.c_str(), &status, 0) == 0 &&
            S_ISREG(status.st_mode) && child.ends_with(suffix)) {
            paths.push_back(child);
        } else if (S_ISREG(status.st_mode) && KindOf(status, inside) == Kind::File && child.ends_with(suffix)) {
            paths.push_back(child);
        } else if (S_ISDIR(status.st_mode) && deep) {
            const Descriptor below(openat(folder, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (below.get() >= 0) {
                CollectFiles(below.get(), child, inside, deep, suffix, paths);
            }
        }
    }
}

std::vector<std::string> ListFiles(const std::string& directory, bool deep, std::string_view suffix) {
    std::vector<std::string> paths;
    try {
        const Descriptor folder = OpenFolder(directory);
        CollectFiles(folder.get(), WithoutTrailingSlashes(directory), ScopeOf(directory) == Scope::Inside, deep, suffix,
                     paths);
    } catch (const FileError& failure) {
        if (!IsNothingThere(failure)) {
            throw;
        }
    }
    std::ranges::sort(paths);
    return paths;
}

/// Folders open at once while a tree is removed: a deeper one is moved up first, so that neither the descriptors nor
/// the memory grow with the depth.
constexpr size_t MOST_OPEN_FOLDERS = 32;

/// Whatever is at `name`, and what is in it, without following a link: a link is deleted as itself. A failure names
/// `path`, the top of what is removed.
void RemoveAll(int folder, const std::string& name, const std::string& path) {
    const auto fail = [&] { throw FileError(Step::Open, LastError(), path); };
    struct stat status {};
    if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) {
            fail();
        }
        return;
    }
    if (!S_ISDIR(status.st_mode)) {
        if (unlinkat(folder, name.c_str(), 0) != 0 && errno != ENOENT) {
            fail();
        }
        return;
    }
    struct Level {
        Descriptor folder;
        std::string name;
        std::vector<std::string> left;
    };
    std::vector<Level> levels;
    const auto enter = [&](int parent, const std::string& child) {
        Descriptor inner(openat(parent, child.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (inner.get() < 0) {
            fail();
        }
        std::vector<std::string> names = NamesIn(inner.get(), path);
        levels.push_back({std::move(inner), child, std::move(names)});
    };
    enter(folder, name);
    uint64_t movedUp = 0;
    bool movedSinceListed = false;
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.left.empty()) {
            // What was moved up from below lies in the top folder, which is listed again once it is empty.
            if (levels.size() == 1 && std::exchange(movedSinceListed, false)) {
                level.left = NamesIn(level.folder.get(), path);
                continue;
            }
            const int parent = levels.size() == 1 ? folder : levels[levels.size() - 2].folder.get();
            const std::string emptied = std::move(level.name);
            levels.pop_back();
            if (unlinkat(parent, emptied.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT) {
                fail();
            }
            continue;
        }
        const std::string child = std::move(level.left.back());
        level.left.pop_back();
        if (fstatat(level.folder.get(), child.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) {
                fail();
            }
        } else if (!S_ISDIR(status.st_mode)) {
            if (unlinkat(level.folder.get(), child.c_str(), 0) != 0 && errno != ENOENT) {
                fail();
            }
        } else if (levels.size() < MOST_OPEN_FOLDERS) {
            enter(level.folder.get(), child);
        } else {
            // Too deep to open another: the folder moves up into the top one, under a name nothing else has there.
            for (;;) {
                const std::string upper = ".removed." + std::to_string(movedUp++);
                if (renameat2(level.folder.get(), child.c_str(), levels.front().folder.get(), upper.c_str(),
                              RENAME_NOREPLACE) == 0) {
                    break;
                }
                if (errno != EEXIST) {
                    fail();
                }
            }
            movedSinceListed = true;
        }
    }
}

/// A reason that refuses every file of the data folder alike, as it is a reason of the disk that holds it, or a
/// permission that the data folder itself denies (one made read-only by its user): whichever file meets it first, what
/// the player loses is the folder's, the progress with it. A permission that one file denies is that file's.
bool RefusesTheWholeFolder(std::error_code code) {
    switch (FileError::ReasonOf(code)) {
        case Reason::Denied:
        case Reason::NotPermitted:
            return faccessat(AT_FDCWD, Root().c_str(), W_OK, AT_EACCESS) != 0;
        case Reason::DiskFull:
        case Reason::ReadOnlyDisk:
            return true;
        default:
            return false;
    }
}

/// Why each file's last write failed, until one succeeds. A full disk or a read-only folder refuses every file for one
/// reason: once a log has said one file's failure, another's for the same reason is said too, until any write succeeds.
/// Such a reason of the disk is said here, of the folder, by the first file of the data folder that meets it, and no
/// caller says it again.
class FailureMemory {
public:
    void Failed(const std::string& path, FileError& failure) {
        bool tellTheFolder = false;
        {
            const std::lock_guard guard(mutex);
            std::string reason = std::to_string(int(failure.step)) + " " + failure.code().message();
            Last& last = failures[path];
            const auto told = toldSince.find(failure.code());
            failure.said =
                failure.said || last.reason == reason || (told != toldSince.end() && told->second == successes);
            last = {std::move(reason), failure.code()};
            if (!failure.said && RefusesTheWholeFolder(failure.code()) && ScopeOf(path) == Scope::Inside) {
                toldSince[failure.code()] = successes;
                failure.said = tellTheFolder = true;
            }
        }
        // Out of the lock: a log may write a line into the folder, which then fails in silence.
        if (tellTheFolder) {
            Log::Error(
                Format("{0}: {1}: the data folder takes no writes, so the game's progress is not saved while "
                       "this lasts (the first file refused: {2})",
                       Root(), failure.code().message(), path));
        }
    }

    void Succeeded(const std::string& path) {
        const std::lock_guard guard(mutex);
        failures.erase(path);
        ++successes;
    }

    /// Only a reason that a change failed for counts: a read that fails says nothing of the writes.
    void Told(const FileError& failure) {
        const std::lock_guard guard(mutex);
        if (std::ranges::any_of(failures, [&](const auto& entry) { return entry.second.code == failure.code(); })) {
            toldSince[failure.code()] = successes;
        }
    }

private:
    struct Last {
        std::string reason;
        std::error_code code;
    };

    std::mutex mutex;
    std::map<std::string, Last> failures;
    /// For each reason that a log has said, how many writes had succeeded then.
    std::map<std::error_code, uint64_t> toldSince;
    uint64_t successes = 0;
};

FailureMemory& failures() {
    static auto* memory = new FailureMemory;
    return *memory;
}

Identity IdentityOf(const struct stat& status) {
    return {static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};
}

}  // namespace

Kind KindOf(const std::string& path) {
    if (ScopeOf(path) == Scope::LeadsOut) {
        std::error_code ignored;
        return fs::exists(fs::symlink_status(path, ignored)) ? Kind::Link : Kind::Missing;
    }
    try {
        const Place place(path);
        const std::optional<struct stat> status = place.Status();
        return status ? KindOf(*status, place.inside()) : Kind::Missing;
    } catch (const FileError& failure) {
        // Past a folder that is a link, or in a folder that another game holds, nothing of the data folder's is there;
        // the door has said why once, and whoever asks says nothing more.
        return failure.reason() == Reason::Link && !failure.said ? Kind::Link : Kind::Missing;
    }
}

std::optional<int64_t> ModifiedTime(const std::string& path) {
    if (ScopeOf(path) == Scope::LeadsOut) {
        return std::nullopt;
    }
    try {
        const Place place(path);
        const std::optional<struct stat> status = place.Status();
        if (!status || KindOf(*status, place.inside()) != Kind::File) {
            return std::nullopt;
        }
        return int64_t(status->st_mtim.tv_sec) * 1'000'000'000 + status->st_mtim.tv_nsec;
    } catch (const FileError&) {
        return std::nullopt;
    }
}

std::string_view Describe(Kind kind) {
    constexpr std::string_view NAMES[] = {"nothing",
                                          "a file",
                                          "a folder",
                                          "a FIFO",
                                          "a device",
                                          "a socket",
                                          "something that is not a file",
                                          "a link",
                                          "a file past the size limit"};
    return NAMES[size_t(kind)];
}

bool InsideDataDirectory(const std::string& path) {
    const Asking asking;
    if (ScopeOf(path) != Scope::Inside) {
        return false;
    }
    try {
        return Place(path).folder.get() >= 0;
    } catch (const FileError& failure) {
        return failure.reason() != Reason::Link;
    }
}

bool Exists(const std::string& path) {
    return KindOf(path) == Kind::File;
}

bool DirectoryExists(const std::string& path) {
    if (ScopeOf(path) == Scope::Elsewhere) {
        std::error_code ignored;
        return fs::is_directory(path, ignored);
    }
    return KindOf(path) == Kind::Directory;
}

std::string Read(const std::string& path) {
    return OpenFile(Place(path), O_RDONLY).ReadAll();
}

std::optional<std::string> TryRead(const std::string& path) {
    try {
        return Read(path);
    } catch (const FileError&) {
        return std::nullopt;
    }
}

namespace {

/// The draft and the rename go through the folder of `place`, wherever its name leads meanwhile.
void WriteDraftAndRename(const Place& place, std::string_view bytes) {
    const std::string& path = place.path;
    const Place draft = place.Beside(DraftFor(place.path));
    // Whatever a draft's name holds is a leftover of this process's: another name of it is never written through.
    unlinkat(draft.folder.get(), draft.name.c_str(), 0);
    try {
        // The draft's own name need not last: the sync after the rename keeps the one that matters.
        WriteAndSync(draft, bytes);
        Announce(Change::Rename, path);
        if (renameat(draft.folder.get(), draft.name.c_str(), place.folder.get(), place.name.c_str()) != 0) {
            throw FileError(Step::Open, LastError(), path);
        }
    } catch (const FileError&) {
        unlinkat(draft.folder.get(), draft.name.c_str(), 0);
        throw;
    }
    SyncFolder(place);
}

/// A file of the data folder with another name, which may lie outside it, is not changed in place: it is given a name
/// of its own.
bool HasOtherNames(const Place& place) {
    const std::optional<struct stat> status = place.Status();
    return place.inside() && status && S_ISREG(status->st_mode) && status->st_nlink > 1;
}

}  // namespace

void Write(const std::string& path, std::string_view bytes) {
    try {
        const Place place(path);
        if (HasOtherNames(place)) {
            WriteDraftAndRename(place, bytes);
        } else if (WriteAndSync(place, bytes)) {
            SyncFolder(place);
        }
    } catch (FileError& failure) {
        failures().Failed(path, failure);
        throw;
    }
}

void WriteAtomically(const std::string& path, std::string_view bytes) {
    try {
        WriteDraftAndRename(Place(path, true), bytes);
    } catch (FileError& failure) {
        failures().Failed(path, failure);
        throw;
    }
    failures().Succeeded(path);
}

void Told(const FileError& failure) {
    failures().Told(failure);
}

size_t Append(const std::string& path, std::string_view bytes, Durability durability) {
    try {
        const Place place(path);
        const bool made = durability == Durability::Synced && !place.Status();
        OpenFile file(place, O_WRONLY | O_APPEND | O_CREAT);
        if (file.Names() > 1) {
            std::string whole = OpenFile(place, O_RDONLY).ReadAll();
            whole += bytes;
            file.SizeAndClose();
            WriteDraftAndRename(place, whole);
            return whole.size();
        }
        file.WriteAll(bytes);
        if (durability == Durability::Synced) {
            file.Flush();
        }
        const size_t size = file.SizeAndClose();
        if (made) {
            SyncFolder(place);
        }
        return size;
    } catch (FileError& failure) {
        failures().Failed(path, failure);
        throw;
    }
}

std::string DraftFor(const std::string& path) {
    return path + "." + std::to_string(getpid()) + ".tmp";
}

std::vector<std::string> DeleteStaleDrafts(const std::string& path) {
    const std::string prefix = Paths::FileName(path) + ".";
    std::vector<std::string> deleted;
    std::optional<Place> place;
    std::vector<std::string> names;
    try {
        place.emplace(path);
        names = NamesIn(place->folder.get(), Place::DirectoryOf(path));
    } catch (const FileError&) {
        return deleted;
    }
    for (const std::string& name : names) {
        if (!name.starts_with(prefix) || !name.ends_with(".tmp")) {
            continue;
        }
        const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
        if (digits.empty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }) ||
            digits.size() > 9) {
            continue;
        }
        // A draft of a process that still runs may be about to take the file's place.
        const pid_t owner = std::stoi(digits);
        if (owner == getpid() || kill(owner, 0) == 0 || errno != ESRCH) {
            continue;
        }
        const std::string draft = Paths::Join(Place::DirectoryOf(path), name);
        Announce(Change::Delete, draft);
        if (unlinkat(place->folder.get(), name.c_str(), 0) != 0 && errno != ENOENT) {
            throw FileError(Step::Open, LastError(), draft);
        }
        deleted.push_back(draft);
    }
    return deleted;
}

void Rename(const std::string& from, const std::string& to) {
    const Place source(from);
    const Place target(to);
    try {
        Announce(Change::Rename, to);
        if (renameat(source.folder.get(), source.name.c_str(), target.folder.get(), target.name.c_str()) != 0) {
            throw FileError(Step::Open, LastError(), from);
        }
        SyncFolder(target);
    } catch (FileError& failure) {
        failures().Failed(from, failure);
        throw;
    }
}

void Link(const std::string& from, const std::string& to) {
    const Place source(from);
    const Place target(to);
    try {
        if (const std::optional<struct stat> status = source.Status(); !status || !S_ISREG(status->st_mode)) {
            throw FileError(
                Step::Open,
                status ? NotAFile(status->st_mode) : std::make_error_code(std::errc::no_such_file_or_directory), from);
        }
        Announce(Change::Rename, to);
        if (linkat(source.folder.get(), source.name.c_str(), target.folder.get(), target.name.c_str(), 0) != 0) {
            throw FileError(Step::Open, LastError(), to);
        }
        SyncFolder(target);
    } catch (FileError& failure) {
        failures().Failed(to, failure);
        throw;
    }
}

void Delete(const std::string& path) {
    std::optional<Place> place;
    try {
        place.emplace(path);
    } catch (const FileError& failure) {
        if (!failure.IsMissing() && !IsRefusedThroughALink(failure)) {
            throw;
        }
        return;
    }
    // A read-only folder refuses a delete as it refuses a write. A delete that works says nothing of the writes, which
    // a full disk still refuses.
    try {
        Announce(Change::Delete, path);
        if (unlinkat(place->folder.get(), place->name.c_str(), 0) != 0 &&
            FileError::ReasonOf(LastError()) != Reason::Missing) {
            throw FileError(Step::Open, LastError(), path);
        }
    } catch (FileError& failure) {
        failures().Failed(path, failure);
        throw;
    }
}

void DeleteDirectory(const std::string& path) {
    std::optional<Place> place;
    try {
        place.emplace(WithoutTrailingSlashes(path));
    } catch (const FileError& failure) {
        if (!failure.IsMissing() && !IsRefusedThroughALink(failure)) {
            throw;
        }
        return;
    }
    Announce(Change::Delete, path);
    RemoveAll(place->folder.get(), place->name, path);
}

void CreateDirectory(const std::string& path) {
    try {
        OpenFolder(path, true);
    } catch (FileError& failure) {
        failures().Failed(path, failure);
        throw;
    }
}

void KeepDataDirectory(std::function<void()> check) {
    keptRoot().Keep(std::move(check));
}

void SetChangeHook(ChangeHook hook) {
    changeHook() = std::move(hook);
}

namespace {

int OpenToLockAt(const std::string& path) {
    if (ScopeOf(path) != Scope::Inside && DirectoryExists(path)) {
        const int descriptor = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0) {
            throw FileError(Step::Open, LastError(), path);
        }
        return descriptor;
    }
    const Place place(path);
    if (const std::optional<struct stat> status = place.Status(); status && S_ISDIR(status->st_mode)) {
        const int descriptor =
            openat(place.folder.get(), place.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (descriptor < 0) {
            throw FileError(Step::Open, LastError(), path);
        }
        return descriptor;
    }
    try {
        return OpenFile(place, O_RDWR | O_CREAT).Release();
    } catch (const FileError& failure) {
        // A lock is taken on a file that may only be read just as well.
        if (failure.reason() != Reason::Denied && failure.reason() != Reason::ReadOnlyDisk) {
            throw;
        }
    }
    return OpenFile(place, O_RDONLY).Release();
}

}  // namespace

int OpenToLock(const std::string& path) {
    // A lock file that cannot be made refuses as any other file of the folder does, and is said as they are.
    try {
        return OpenToLockAt(path);
    } catch (FileError& failure) {
        failures().Failed(path, failure);
        throw;
    }
}

int OpenWhereALinkLeads(const std::string& path) {
    const Asking asking;
    try {
        const Place place(path);
        struct stat status {};
        if (fstatat(place.folder.get(), place.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISLNK(status.st_mode)) {
            return -1;
        }
        // Through every link on the way, as an older game's open goes, but only to look: a descriptor of a place makes
        // nothing there and opens nothing for real.
        const Descriptor target(openat(place.folder.get(), place.name.c_str(), O_PATH | O_CLOEXEC));
        struct stat found {};
        if (target.get() < 0 || fstat(target.get(), &found) != 0 ||
            !(S_ISREG(found.st_mode) || S_ISDIR(found.st_mode))) {
            // Opening a device may already do something, and a FIFO is no lock file.
            return -1;
        }
        Descriptor opened(openat(place.folder.get(), place.name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (IdentityOf(opened.get()) != IdentityOf(found)) {
            return -1;
        }
        return opened.Release();
    } catch (const FileError&) {
        return -1;
    }
}

bool StillNames(const std::string& path, int descriptor) {
    const Asking asking;
    const std::optional<Identity> open = IdentityOf(descriptor);
    if (!open) {
        return false;
    }
    try {
        const std::optional<struct stat> named = Place(path).Status();
        return named && IdentityOf(*named) == *open;
    } catch (const FileError&) {
        return false;
    }
}

std::optional<Identity> IdentityOf(int descriptor) {
    struct stat status {};
    if (descriptor < 0 || fstat(descriptor, &status) != 0) {
        return std::nullopt;
    }
    return IdentityOf(status);
}

bool SameFile(int one, int other) {
    const std::optional<Identity> first = IdentityOf(one);
    return first && first == IdentityOf(other);
}

std::vector<std::string> Names(const std::string& directory) {
    std::vector<std::string> names;
    try {
        names = NamesIn(OpenFolder(directory).get(), directory);
    } catch (const FileError& failure) {
        if (!IsNothingThere(failure)) {
            throw;
        }
    }
    std::ranges::sort(names);
    return names;
}

std::vector<std::string> List(const std::string& directory, std::string_view suffix) {
    return ListFiles(directory, false, suffix);
}

std::vector<std::string> ListRecursively(const std::string& directory, std::string_view suffix) {
    return ListFiles(directory, true, suffix);
}

}  // namespace platform::Files
