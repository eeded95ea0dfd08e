#pragma once

#include <optional>
#include <string>

#include <sys/types.h>

struct _XDisplay;

namespace platform {

/// The process that holds the system's lock on the directory itself, as the system lists its locks; none where no
/// process holds it, or where the list cannot be read.
std::optional<pid_t> LockHolderOf(const std::string& directory);

/// Brings to the front the window of the game that holds the directory, as a desktop game brings forward the copy
/// that already runs: through the window manager where one answers for the active window, else by raising it and
/// giving it the keyboard. False where no window of that game can be found on the display.
bool BringForwardTheGameHolding(const std::string& directory);
/// The same on a display that is already open, for the process given.
bool BringForwardTheWindowOf(_XDisplay* display, pid_t process);

}  // namespace platform
