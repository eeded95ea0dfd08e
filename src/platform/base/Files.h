#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {

/// A failed file operation: the system's error code, the path in the message, and the step that failed.
struct FileError : std::system_error {
    /// Sync: the bytes written may not be on the disk. Close: they are, but the file did not close cleanly.
    enum class Step { Open, Transfer, Sync, Close };

    FileError(Step step, std::error_code code, const std::string& path) : std::system_error(code, path), step(step) {}

    Step step;
};

/// Whole files as strings of bytes. Whatever fails throws FileError, unless it says otherwise.
namespace Files {

/// What stands at a path; a link counts as what it leads to.
enum class Kind { Missing, File, Directory, Fifo, Device, Socket, Other };
Kind KindOf(const std::string& path);
/// For a log: "nothing", "a file", "a folder", "a FIFO", "a device", "a socket".
std::string_view Describe(Kind kind);

/// Whether there is a file, as opposed to nothing, a directory, a FIFO, a device or a socket.
bool Exists(const std::string& path);
bool DirectoryExists(const std::string& path);

/// Only a file: anything else, which could keep a reader waiting for ever, fails to open.
std::string Read(const std::string& path);
/// None for any failure.
std::optional<std::string> TryRead(const std::string& path);
/// Creates or truncates the file (what cannot be opened without waiting fails), and returns once the bytes, and the
/// name of a file it created, are on the disk.
void Write(const std::string& path, std::string_view bytes);
/// After a crash or a power cut the file holds either its old or its new bytes, and once this returns, the new ones.
/// Creates missing directories.
void WriteAtomically(const std::string& path, std::string_view bytes);
/// The file that WriteAtomically fills before it takes the place of `path`.
std::string DraftFor(const std::string& path);
/// Deletes the drafts for `path` that processes which have ended left behind, and gives their paths.
std::vector<std::string> DeleteStaleDrafts(const std::string& path);

/// A step that changes the disk. A rename reaches the disk for sure only once its directory is synced.
enum class Change { Open, Write, Flush, Rename, Delete, SyncDirectory };
/// Called before each change with its path (for a rename the new one, for a directory sync the directory); before a
/// write also with the number of bytes it may take, which the hook may lower. Throwing a FileError fails the change.
/// Tests use it to fill the disk, stop the process part-way or cut the power.
using ChangeHook = std::function<void(Change change, const std::string& path, size_t& bytes)>;
/// Replaces the hook; an empty one removes it.
void SetChangeHook(ChangeHook hook);

/// Gives a file, or whatever else is at `from`, the name `to` in the same directory, in place of anything but a
/// directory that was there, and returns once that is on the disk.
void Rename(const std::string& from, const std::string& to);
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
