#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {

/// A failed file operation: the system's error code, the path in the message, and the step that failed.
struct FileError : std::system_error {
    enum class Step { Open, Transfer, Close };

    FileError(Step step, std::error_code code, const std::string& path) : std::system_error(code, path), step(step) {}

    Step step;
};

/// Whole files as strings of bytes. Whatever fails throws FileError, unless it says otherwise.
namespace Files {

/// Whether there is a file, as opposed to nothing or a directory.
bool Exists(const std::string& path);
bool DirectoryExists(const std::string& path);

std::string Read(const std::string& path);
/// None for any failure.
std::optional<std::string> TryRead(const std::string& path);
/// Creates or truncates the file, and returns once the bytes are on the disk.
void Write(const std::string& path, std::string_view bytes);
/// After a crash the file holds either its old or its new bytes. Creates missing directories.
void WriteAtomically(const std::string& path, std::string_view bytes);

/// A missing file is no error.
void Delete(const std::string& path);
/// With everything in it. A missing directory is no error.
void DeleteDirectory(const std::string& path);
/// With any missing parents.
void CreateDirectory(const std::string& path);

/// The paths of the files in a directory whose names end in `suffix`, sorted. Empty for a missing directory.
std::vector<std::string> List(const std::string& directory, std::string_view suffix = {});
std::vector<std::string> ListRecursively(const std::string& directory, std::string_view suffix = {});

}  // namespace Files
}  // namespace platform
