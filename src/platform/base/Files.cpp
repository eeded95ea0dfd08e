#include "platform/base/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "platform/base/Log.h"
#include "platform/base/Paths.h"

namespace platform::Files {
namespace {

namespace fs = std::filesystem;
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

/// Where the rules of the data directory apply to a path, and whether it keeps to them.
enum class Scope { Elsewhere, Inside, LeadsOut };

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.ends_with('/')) {
        path.pop_back();
    }
    return path;
}

/// Empty when it cannot be told.
std::string RealPath(const fs::path& path) {
    std::error_code error;
    const fs::path real = fs::weakly_canonical(path, error);
    return error ? std::string() : WithoutTrailingSlashes(real.native());
}

bool IsWithin(const std::string& path, const std::string& directory) {
    return !directory.empty() && !path.empty() &&
           (path == directory || path.starts_with(directory == "/" ? directory : directory + "/"));
}

/// By the path's own folder, or with `itself` by the folder that the path names. The data directory is taken by its
/// real path, so that it may be reached through a link; below it, only its real path counts.
Scope ScopeOf(const std::string& path, bool itself = false) {
    const std::string root = WithoutTrailingSlashes(Paths::dataDirectory());
    if (root.empty() || path.size() <= root.size() + 1 || !path.starts_with(root) || path[root.size()] != '/') {
        return Scope::Elsewhere;
    }
    const fs::path below(path.substr(root.size() + 1));
    if (std::ranges::any_of(below, [](const fs::path& part) { return part == ".."; })) {
        return Scope::LeadsOut;
    }
    const fs::path directory = itself ? fs::path(path) : fs::path(path).parent_path();
    return IsWithin(RealPath(directory), RealPath(root)) ? Scope::Inside : Scope::LeadsOut;
}

FileError LeadsOutOfDataDirectory(const std::string& path) {
    return FileError(Step::Open, std::make_error_code(std::errc::too_many_symbolic_link_levels), path);
}

void RefuseIfLeadingOut(const std::string& path, bool itself = false) {
    if (ScopeOf(path, itself) == Scope::LeadsOut) {
        throw LeadsOutOfDataDirectory(path);
    }
}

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
    OpenFile(const std::string& path, int flags) : path(path), scope(ScopeOf(path)) {
        if (scope == Scope::LeadsOut) {
            throw LeadsOutOfDataDirectory(path);
        }
        // Anything but a file is passed over before it is opened: opening a device may already do something.
        struct stat status {};
        if (scope == Scope::Inside && lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
            throw FileError(Step::Open, NotAFile(status.st_mode), path);
        }
        descriptor = Check(Step::Open, Open(path, flags | (scope == Scope::Inside ? O_NOFOLLOW : 0)));
        // Something else may have taken its place meanwhile.
        if (scope == Scope::Inside && (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))) {
            close(std::exchange(descriptor, -1));
            throw FileError(Step::Open, NotAFile(status.st_mode), path);
        }
    }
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
        const bool limited = scope == Scope::Inside;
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

    void FlushAndClose() {
        Announce(Change::Flush, path);
        Check(Step::Sync, fsync(descriptor));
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
    static int Open(const std::string& path, int flags) {
        if (flags & (O_WRONLY | O_RDWR)) {
            Announce(Change::Open, path);
        }
        // A FIFO would otherwise keep the open waiting for its other end.
        return open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
    }

    ssize_t Check(Step step, ssize_t result) const {
        if (result < 0) {
            throw FileError(step, {errno, std::generic_category()}, path);
        }
        return result;
    }

    std::string path;
    Scope scope;
    int descriptor = -1;
};

/// Makes the renames into the directory survive a power cut. The file has already taken its place, so a failure says
/// only that this is not sure yet. A file system that cannot sync a directory is no failure.
void SyncDirectory(const std::string& directory) {
    Announce(Change::SyncDirectory, directory);
    const int descriptor = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        throw FileError(Step::Sync, {errno, std::generic_category()}, directory);
    }
    const int result = fsync(descriptor);
    const int error = errno;
    close(descriptor);
    if (result != 0 && error != EINVAL && error != ENOTSUP) {
        throw FileError(Step::Sync, {error, std::generic_category()}, directory);
    }
}

std::string DirectoryOf(const std::string& path) {
    const std::string directory = Paths::DirectoryName(path);
    return directory.empty() ? "." : directory;
}

/// Whether the file was made here, and so has a name that is not on the disk yet.
bool WriteAndSync(const std::string& path, std::string_view bytes) {
    const bool made = !Exists(path);
    OpenFile file(path, O_WRONLY | O_CREAT | O_TRUNC);
    file.WriteAll(bytes);
    file.FlushAndClose();
    return made;
}

void ThrowIf(std::error_code error, const std::string& path) {
    if (error) {
        throw FileError(Step::Open, error, path);
    }
}

void ThrowUnlessMissing(std::error_code error, const std::string& path) {
    if (error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory) {
        ThrowIf(error, path);
    }
}

template <class Iterator>
std::vector<std::string> ListWith(const std::string& directory, std::string_view suffix) {
    std::vector<std::string> paths;
    if (ScopeOf(directory, true) == Scope::LeadsOut) {
        return paths;
    }
    std::error_code error;
    for (Iterator entry(directory, error); !error && entry != Iterator(); entry.increment(error)) {
        if (const std::string& path = entry->path().native(); path.ends_with(suffix) && Exists(path)) {
            paths.push_back(path);
        }
    }
    ThrowUnlessMissing(error, directory);
    std::ranges::sort(paths);
    return paths;
}

}  // namespace

Kind KindOf(const std::string& path) {
    const Scope scope = ScopeOf(path);
    std::error_code ignored;
    const fs::file_status status =
        scope == Scope::Elsewhere ? fs::status(path, ignored) : fs::symlink_status(path, ignored);
    if (status.type() == fs::file_type::none || status.type() == fs::file_type::not_found) {
        return Kind::Missing;
    }
    if (scope == Scope::LeadsOut || status.type() == fs::file_type::symlink) {
        return Kind::Link;
    }
    switch (status.type()) {
        case fs::file_type::regular:
            return scope == Scope::Inside && fs::file_size(path, ignored) > MAX_DATA_FILE_BYTES ? Kind::TooLarge
                                                                                                : Kind::File;
        case fs::file_type::directory:
            return Kind::Directory;
        case fs::file_type::fifo:
            return Kind::Fifo;
        case fs::file_type::block:
        case fs::file_type::character:
            return Kind::Device;
        case fs::file_type::socket:
            return Kind::Socket;
        default:
            return Kind::Other;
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
    return ScopeOf(path) == Scope::Inside;
}

bool Exists(const std::string& path) {
    return KindOf(path) == Kind::File;
}

bool DirectoryExists(const std::string& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

std::string Read(const std::string& path) {
    return OpenFile(path, O_RDONLY).ReadAll();
}

std::optional<std::string> TryRead(const std::string& path) {
    try {
        return Read(path);
    } catch (const FileError&) {
        return std::nullopt;
    }
}

void Write(const std::string& path, std::string_view bytes) {
    if (WriteAndSync(path, bytes)) {
        SyncDirectory(DirectoryOf(path));
    }
}

size_t Append(const std::string& path, std::string_view bytes) {
    OpenFile file(path, O_WRONLY | O_APPEND | O_CREAT);
    file.WriteAll(bytes);
    return file.SizeAndClose();
}

void WriteAtomically(const std::string& path, std::string_view bytes) {
    const std::string directory = Paths::DirectoryName(path);
    if (!directory.empty()) {
        CreateDirectory(directory);
    }
    const std::string draft = DraftFor(path);
    try {
        // The draft's own name need not last: the sync after the rename keeps the one that matters.
        WriteAndSync(draft, bytes);
        Announce(Change::Rename, path);
        std::error_code error;
        fs::rename(draft, path, error);
        ThrowIf(error, path);
    } catch (const FileError&) {
        unlink(draft.c_str());
        throw;
    }
    SyncDirectory(DirectoryOf(path));
}

std::string DraftFor(const std::string& path) {
    return path + "." + std::to_string(getpid()) + ".tmp";
}

std::vector<std::string> DeleteStaleDrafts(const std::string& path) {
    const std::string prefix = Paths::FileName(path) + ".";
    std::vector<std::string> deleted;
    if (ScopeOf(path) == Scope::LeadsOut) {
        return deleted;
    }
    std::error_code error;
    for (fs::directory_iterator entry(DirectoryOf(path), error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
        const std::string name = entry->path().filename().native();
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
        Delete(entry->path().native());
        deleted.push_back(entry->path().native());
    }
    return deleted;
}

void Rename(const std::string& from, const std::string& to) {
    RefuseIfLeadingOut(from);
    RefuseIfLeadingOut(to);
    Announce(Change::Rename, to);
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        throw FileError(Step::Open, {errno, std::generic_category()}, from);
    }
    SyncDirectory(DirectoryOf(to));
}

void Delete(const std::string& path) {
    RefuseIfLeadingOut(path);
    Announce(Change::Delete, path);
    if (unlink(path.c_str()) != 0) {
        ThrowUnlessMissing({errno, std::generic_category()}, path);
    }
}

void DeleteDirectory(const std::string& path) {
    RefuseIfLeadingOut(path);
    Announce(Change::Delete, path);
    std::error_code error;
    fs::remove_all(path, error);
    ThrowUnlessMissing(error, path);
}

void CreateDirectory(const std::string& path) {
    RefuseIfLeadingOut(path, true);
    if (!DirectoryExists(path)) {
        Announce(Change::Open, path);
    }
    std::error_code error;
    fs::create_directories(path, error);
    ThrowIf(error, path);
}

void SetChangeHook(ChangeHook hook) {
    changeHook() = std::move(hook);
}

int OpenToLock(const std::string& path) {
    if (DirectoryExists(path) && ScopeOf(path, true) != Scope::LeadsOut) {
        const int descriptor = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0) {
            throw FileError(Step::Open, {errno, std::generic_category()}, path);
        }
        return descriptor;
    }
    try {
        return OpenFile(path, O_RDWR | O_CREAT).Release();
    } catch (const FileError& failure) {
        // A lock is taken on a file that may only be read just as well.
        if (failure.code() != std::errc::permission_denied && failure.code() != std::errc::read_only_file_system) {
            throw;
        }
    }
    return OpenFile(path, O_RDONLY).Release();
}

std::vector<std::string> List(const std::string& directory, std::string_view suffix) {
    return ListWith<fs::directory_iterator>(directory, suffix);
}

std::vector<std::string> ListRecursively(const std::string& directory, std::string_view suffix) {
    return ListWith<fs::recursive_directory_iterator>(directory, suffix);
}

}  // namespace platform::Files
