#pragma once

#include <string>

namespace platform {

/// The whole of a program's main(): reads the command line, opens a window and runs the scene in it until
/// the player quits. What prevents that is reported in one line, with a non-zero result.
int RunInWindow(int argumentCount, char** arguments, const std::string& sceneName);

}  // namespace platform
