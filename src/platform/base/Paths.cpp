#include "platform/base/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/base/Files.h"

namespace platform::Paths {
namespace {

namespace fs = std::filesystem;

/// Every file opened, on whichever thread (the picture decoder's too), asks whether it lies in the data directory, so
/// the path is only ever copied out, under the lock, and never read while it is set.
struct DataDirectory {
    std::mutex mutex;
    std::string path = defaultDataDirectory();
};

DataDirectory& CurrentDataDirectory() {
    static auto* directory = new DataDirectory;
    return *directory;
}

/// Made through the data folder's door like every other folder in it, so a link or anything but a folder at that place
/// is passed over, and nothing is made in a folder that another game has taken. If it cannot be made, whoever writes
/// there finds out and has the means to report it.
std::string DataSubdirectory(std::string_view name) {
    std::string path = Join(dataDirectory(), name);
    try {
        Files::CreateDirectory(path);
    } catch (const FileError&) {
        // Said by the door where it says anything, and by whoever writes there.
    }
    return path;
}

}  // namespace

std::string homeDirectory() {
    // Only a whole path: a relative one would name a folder wherever the game was started from.
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        return home;
    }
    // A session without one, as a service's or one started with an empty environment, has the account's.
    std::vector<char> buffer(std::max(sysconf(_SC_GETPW_R_SIZE_MAX), 16384L));
    passwd account{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &account, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return "";
}

std::string defaultDataDirectory() {
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && dataHome[0] == '/') {
        return Join(dataHome, "lumara");
    }
    const std::string home = homeDirectory();
    return home.empty() ? "" : Join(home, ".local/share/lumara");
}

std::string Join(std::string_view directory, std::string_view name) {
    if (directory.empty()) {
        return std::string(name);
    }
    name.remove_prefix(std::min(name.find_first_not_of('/'), name.size()));
    return std::string(directory).append(directory.ends_with('/') ? "" : "/").append(name);
}

std::string DirectoryName(std::string_view path) {
    return fs::path(path).parent_path();
}

std::string FileName(std::string_view path) {
    return fs::path(path).filename();
}

std::string Stem(std::string_view path) {
    return fs::path(path).stem();
}

std::string Extension(std::string_view path) {
    return fs::path(path).extension();
}

std::string WithExtension(std::string_view path, std::string_view extension) {
    return std::string(path.substr(0, path.size() - Extension(path).size())).append(extension);
}

const std::string& assetRoot() {
    static const std::string root = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "share/lumara";
    return root;
}

std::string Asset(std::string_view relativePath) {
    return Join(assetRoot(), relativePath);
}

std::string dataDirectory() {
    DataDirectory& current = CurrentDataDirectory();
    const std::scoped_lock lock(current.mutex);
    return current.path;
}

void setDataDirectory(const std::string& directory) {
    std::string path = fs::absolute(directory).lexically_normal();
    DataDirectory& current = CurrentDataDirectory();
    const std::scoped_lock lock(current.mutex);
    current.path = std::move(path);
}

std::string persistentDataPath() {
    return DataSubdirectory("files");
}

std::string temporaryCachePath() {
    return DataSubdirectory("cache");
}

}  // namespace platform::Paths
