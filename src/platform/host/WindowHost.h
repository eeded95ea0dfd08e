#pragma once

#include <functional>
#include <string>

namespace platform {

/// The whole of a program's main(): reads the command line, opens a window and runs the scene in it until
/// the player quits. What prevents that is reported in one line, with a non-zero result. Only one program at a time
/// runs on a data directory: another one is told so in a box of the system's, with `alreadyRunningText`, the words in
/// the player's language, and on standard error.
int RunInWindow(int argumentCount, char** arguments, const std::string& sceneName,
                const std::function<std::string()>& alreadyRunningText = {});

}  // namespace platform
