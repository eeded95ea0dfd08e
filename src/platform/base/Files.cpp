#include "platform/base/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>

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

class OpenFile {
public:
    OpenFile(const std::string& path, int flags) : path(path), descriptor(Open(path, flags)) {
        Check(Step::Open, descriptor);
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
            throw FileError(
                Step::Open,
                std::make_error_code(S_ISDIR(status.st_mode) ? std::errc::is_a_directory : std::errc::invalid_argument),
                path);
        }
        std::string bytes;
        char chunk[1 << 16];
        while (const ssize_t count = Check(Step::Transfer, TEMP_FAILURE_RETRY(read(descriptor, chunk, sizeof chunk)))) {
            bytes.append(chunk, count);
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
    int descriptor;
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
    std::error_code ignored;
    switch (fs::status(path, ignored).type()) {
        case fs::file_type::none:
        case fs::file_type::not_found:
            return Kind::Missing;
        case fs::file_type::regular:
            return Kind::File;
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
    constexpr std::string_view NAMES[] = {
        "nothing", "a file", "a folder", "a FIFO", "a device", "a socket", "something that is not a file"};
    return NAMES[size_t(kind)];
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
    Announce(Change::Rename, to);
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        throw FileError(Step::Open, {errno, std::generic_category()}, from);
    }
    SyncDirectory(DirectoryOf(to));
}

void Delete(const std::string& path) {
    Announce(Change::Delete, path);
    if (unlink(path.c_str()) != 0) {
        ThrowUnlessMissing({errno, std::generic_category()}, path);
    }
}

void DeleteDirectory(const std::string& path) {
    Announce(Change::Delete, path);
    std::error_code error;
    fs::remove_all(path, error);
    ThrowUnlessMissing(error, path);
}

void CreateDirectory(const std::string& path) {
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

std::vector<std::string> List(const std::string& directory, std::string_view suffix) {
    return ListWith<fs::directory_iterator>(directory, suffix);
}

std::vector<std::string> ListRecursively(const std::string& directory, std::string_view suffix) {
    return ListWith<fs::recursive_directory_iterator>(directory, suffix);
}

}  // namespace platform::Files
