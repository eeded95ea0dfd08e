#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Files.h"

namespace platform {

/// Keeps other processes from using a directory while it lives: it holds the system's advisory lock on the directory
/// itself, which ends with the process however the process ends, so a crash or a kill leaves nothing to clear away, and
/// deleting any file in it changes nothing. Older games lock only a file in the directory, through whatever links stand
/// in its place, so that file is locked too wherever it can be opened safely, and a game of either kind keeps the other
/// out; a link in its place, whose target an older game would make and lock, gives way to a file, and what it led to is
/// held for a frame, for an older game that followed it in the moment before to find taken. Where the directory cannot
/// be opened (a folder that may be written but not read), the file's lock is all there is.
class DirectoryLock {
public:
    static constexpr const char* FILE_NAME = "instance.lock";

    /// None when another process holds the lock. Throws a FileError that says why when the directory can be locked by
    /// no means, or when its lock file is a link leading out of it to what another game holds (a game on the folder
    /// the link leads into, or an older game on this one through the link: which, nobody can tell): whoever cannot
    /// tell whether another game runs on it must not play on it.
    static std::optional<DirectoryLock> TryTake(const std::string& directory);

    /// Keeps the lock until the process ends, for the data directory, whose door from then on works only in the
    /// folder that is locked, and only while its lock file is still this lock's: before anything is done there, the
    /// file at the lock file's path is confirmed to be the one this game holds locked, and is taken again if it is
    /// not. Should the path come to name another folder (that one moved away and another put in its place, or deleted
    /// and made again), the lock moves to that folder first. While another game holds either, nothing is done there,
    /// and each attempt fails saying so.
    static void HoldForTheDataDirectory(DirectoryLock lock);

    /// For the lock held for the data directory, and called at every frame: an older game, which locks the file
    /// alone, would make the file again and take it once it was gone (deleted as a leftover, say, or renamed, or a link
    /// put in its place), so it is put back at once and locked. Should another game hold what stands in the file's
    /// place by then (an older game started in the moment before), the folder counts as another game's, as when the
    /// path names another folder, until that game ends. What the file stood for before is let go a frame later.
    static void KeepTheFileInPlace();

    DirectoryLock(DirectoryLock&& other) noexcept;
    DirectoryLock& operator=(DirectoryLock&& other) noexcept;
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;
    ~DirectoryLock();

private:
    /// What became of the lock file's place.
    enum class Had { Locked, Unlockable, Held, HeldFromOutside };

    DirectoryLock() = default;

    /// At a frame: whether the file in its place is this lock's, or another game's (Held) until that game ends.
    Had KeepTheFile();
    /// Before anything is done in the folder: the file at the lock file's path is the one this lock holds, and holds
    /// locked, or it is taken again; Held while another game holds it.
    Had Confirm();
    /// Puts a locked file in the lock file's place, unless another game holds what stands there.
    Had TakeTheFile();
    /// None while no other game holds what a link leads to; what it leads to is held until the next frame.
    std::optional<Had> LookThrough(const std::string& link);
    /// Whether the path names the folder this locks.
    bool IsAt(const std::string& directory) const;
    /// Whether the lock file's name in the folder held open still stands for the file held, asked of the folder's
    /// descriptor rather than walked from the path; none where it cannot be asked so.
    std::optional<bool> FileStillNamedInTheFolder() const;
    /// Holds the descriptor for a frame at least.
    void Pass(int descriptor);
    /// At a frame, what has been held through a whole one.
    void LetThePassingGo();
    bool IsPassing(int descriptor) const;

    std::string path_;
    int directory_ = -1;
    int file_ = -1;
    /// Of `directory_` and `file_` while they are open.
    std::optional<Files::Identity> directoryIdentity_;
    std::optional<Files::Identity> fileIdentity_;
    /// What a link that gave way led to, and the file held before one took its place: what was passed since the last
    /// frame, and what a frame passed or held through itself, which the next frame lets go.
    std::vector<int> passing_;
    std::vector<int> passed_;
    /// Set while a frame looks after the file: what it passes is held until the next one.
    bool atFrame_ = false;
    /// A link set aside from the file's place, looked through once more at the next frame.
    bool aside_ = false;
    /// What stands in the file's place, not a file, that a warning has named.
    std::optional<Files::Kind> warned_;
    /// Another game holds what stands in the file's place.
    bool othersFile_ = false;
};

}  // namespace platform
