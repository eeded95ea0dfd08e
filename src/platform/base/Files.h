#pragma once

#include <cstdint>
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

    /// What a failure says of its path, whatever the system's number for it.
    enum class Reason {
        /// Nothing is there, or a file stands where a folder on the way should.
        Missing,
        /// The mode of the path, or of a folder on its way, forbids its player what was asked.
        Denied,
        /// Forbidden whatever the modes, as a file marked immutable is.
        NotPermitted,
        /// The disk that holds it takes no changes.
        ReadOnlyDisk,
        /// The disk, or its player's quota of it, is full.
        DiskFull,
        /// The process or the system has no descriptor or memory left: nothing about the path itself.
        OutOfResources,
        NameTooLong,
        /// A folder, a FIFO or a device where the door opens only a file.
        NotAFile,
        /// A link, or a chain of them, that is not followed; or a path through one out of the data directory.
        Link,
        /// A file past the size limit.
        TooLarge,
        Other,
    };
    /// Also for a code that came from elsewhere, as in the system's category or of no system at all (which is Other).
    static Reason ReasonOf(std::error_code code);

    Reason reason() const { return ReasonOf(code()); }
    bool IsMissing() const { return reason() == Reason::Missing; }
    /// The file is there, but its mode forbids its player to open it as asked: to read a file that may not be read, it
    /// fails so for as long as its mode stays.
    bool IsDenied() const { return step == Step::Open && reason() == Reason::Denied; }
    /// Opening failed for want of the system's resources rather than for anything about the path: it may work later.
    bool IsOutOfResources() const { return step == Step::Open && reason() == Reason::OutOfResources; }

    Step step;
    /// Said already, and whoever reports failures says nothing more: a write that failed just as the last write of the
    /// same file did, with none succeeding between (so a full disk is not said at every save), or for a reason that a
    /// log has said of another file, with no write succeeding since (so a full disk is said once, not once a file); or
    /// a path that the door refuses since a folder on its way below the data directory is a link, or since another game
    /// holds the folder now at the data directory's path, which the door has said once itself; or a change inside the
    /// data directory refused for a reason of its disk (full, out of quota or read-only), which the door says itself,
    /// of the folder, at the first file that meets it.
    bool said = false;
};

/// Whole files as strings of bytes. Whatever fails throws FileError, unless it says otherwise.
///
/// Inside the data directory nothing is trusted, since anyone may have put anything there: only files are opened, never
/// in a way that waits, and no file past MAX_DATA_FILE_BYTES is read. Below the data directory (which may itself be
/// reached through a link) every path is walked one folder at a time, none of them through a link, and what is done
/// there is done through the folder so opened, so that no link leads out at any moment.
namespace Files {

/// The most a file of the data directory is read with, and the most a save is written with, so that every save written
/// is one a start reads. The largest save the game makes, with every level up to the farthest a restore reaches, is
/// about 19 MB; each log holds at most 1 MB.
constexpr size_t MAX_DATA_FILE_BYTES = 32 << 20;

/// What stands at a path; a link counts as what it leads to. Inside the data directory, a path that is a link or has
/// `..` below the data directory is a Link, and a file past the limit is TooLarge. A path through a folder that is a
/// link, or in a folder that another game holds, is Missing: the door says so once, and whoever asks need not.
enum class Kind { Missing, File, Directory, Fifo, Device, Socket, Other, Link, TooLarge };
Kind KindOf(const std::string& path);
/// For a log: "nothing", "a file", "a folder", "a FIFO", "a device", "a socket", "a link", "a file past the size
/// limit".
std::string_view Describe(Kind kind);

/// When the file at the path last changed, in nanoseconds since 1970. None for anything KindOf does not call a file: a
/// link inside the data directory is never followed to the time of whatever it leads to.
std::optional<int64_t> ModifiedTime(const std::string& path);

/// Whether the path names something inside the data directory: below it, with no ".." and no folder on the way that is
/// a link.
bool InsideDataDirectory(const std::string& path);

/// Whether there is a file, as opposed to nothing, a directory, a FIFO, a device or a socket.
bool Exists(const std::string& path);
bool DirectoryExists(const std::string& path);

/// Only a file: anything else, which could keep a reader waiting for ever, fails to open. A file in the data directory
/// that is past the limit fails with one warning, unread.
std::string Read(const std::string& path);
/// None for any failure.
std::optional<std::string> TryRead(const std::string& path);
/// Creates or truncates the file (what cannot be opened without waiting fails), and returns once the bytes, and the
/// name of a file it created, are on the disk.
void Write(const std::string& path, std::string_view bytes);
/// After a crash or a power cut the file holds either its old or its new bytes, and once this returns, the new ones.
/// Creates missing directories. A failure for the same reason as the file's last one, or as one told since any write
/// last succeeded, is marked `said`.
void WriteAtomically(const std::string& path, std::string_view bytes);
/// Whether a change returns at once, or only once it is on the disk.
enum class Durability { Cached, Synced };
/// Adds the bytes at the end of the file, which it creates if it is missing, and gives the file's new size. Cached, it
/// does not wait for the disk, and a power cut may take back the bytes, or a part of them. Synced, it returns once the
/// bytes, and the name of a file it created, are on the disk, as Write does.
size_t Append(const std::string& path, std::string_view bytes, Durability durability = Durability::Cached);
/// Whoever logs a failure tells it here: another file's write or delete that then fails for the same reason, before any
/// write succeeds, is marked `said`, so that a full disk or a read-only folder is said once, not once for each file.
void Told(const FileError& failure);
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
/// Gives the file at `from` the name `to` as well, in place of nothing, and returns once that is on the disk: no byte
/// is copied, and a change that later takes the place of either name leaves the other as it was. Only a file.
void Link(const std::string& from, const std::string& to);
/// A missing file is no error.
void Delete(const std::string& path);
/// With everything in it. A missing directory is no error.
void DeleteDirectory(const std::string& path);
/// With any missing parents.
void CreateDirectory(const std::string& path);

/// From now on nothing is done below the data directory before `check` has confirmed that the folder its path names is
/// still the holder's: should the path come to name another folder (that one moved away and another put in its place,
/// or deleted and made again), it locks that one first, and should another process hold what the folder's lock file
/// now stands for, it refuses. What it throws fails whatever was asked. An empty one ends this.
void KeepDataDirectory(std::function<void()> check);

/// A descriptor to hold the system's advisory lock with, which the caller closes: on a directory, or on a file that is
/// made if it is missing, but never a link's target.
int OpenToLock(const std::string& path);
/// When the path is a link, a descriptor of the file or folder it leads to, for the caller to see whether a process
/// holds the system's advisory lock on it, as a game of an older build does that found a link, or a chain of them, in
/// its lock file's place; the caller closes it. Nothing is made, written or read: the links are followed as far as they
/// lead, and what they lead to is only opened to read, if it is a file or a folder. -1 for anything else, or wherever
/// that cannot be told.
int OpenWhereALinkLeads(const std::string& path);
/// Whether the path still names the file open as `descriptor`, and not something that took its name (a link there is
/// not followed). False for nothing there, or a path that cannot be walked.
bool StillNames(const std::string& path, int descriptor);

/// A file or folder as the system tells one from another, whatever names or links lead to it. An open descriptor's
/// stays the same for as long as it is open.
struct Identity {
    uint64_t device = 0;
    uint64_t node = 0;
    bool operator==(const Identity&) const = default;
};
/// The identity of what is open as `descriptor`; none for a descriptor that is not open.
std::optional<Identity> IdentityOf(int descriptor);
/// Whether two descriptors hold the same file or folder; false where either is not open.
bool SameFile(int one, int other);

/// The names of whatever is in a directory, files or not, sorted. Empty for a missing directory.
std::vector<std::string> Names(const std::string& directory);
/// The paths of the files in a directory whose names end in `suffix`, sorted. Empty for a missing directory.
std::vector<std::string> List(const std::string& directory, std::string_view suffix = {});
std::vector<std::string> ListRecursively(const std::string& directory, std::string_view suffix = {});

}  // namespace Files
}  // namespace platform
