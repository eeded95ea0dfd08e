#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

/// Why a program does not run on its data directory.
enum class Refusal { AlreadyRunning, CannotLock };

/// The words for a refusal in the player's language; empty where there are none.
using RefusalWords = std::function<std::string(Refusal)>;
/// The scene that tells the player of a refusal in the game's own look; none, and a box of the system's tells them.
using RefusalScenes = std::function<std::string(Refusal)>;

/// Why the refusal that a refusal's scene shows came, as the system put it; empty where it gave no reason.
const std::string& RefusalReason();

/// The text of the box that tells the player of a refusal: the player's `words` where the box can draw them, then the
/// English, with the system's `reason` where there is one, for whoever the box cannot draw them for.
struct RefusalBox {
    std::string english;
    /// Both languages, or the English alone where the words are English or missing.
    std::string both;
};
RefusalBox RefusalBoxText(Refusal refusal, const std::string& words, const std::string& reason = {});

/// Runs `work` in a process of its own and waits for it to end. That process, and every process it starts, ends when
/// this one does, however this one ends: a signal that ends this one (SIGTERM, SIGINT or SIGHUP) ends them too. For
/// what catches those signals itself and may start processes that the caller cannot see, as a box of the system's does.
void RunInAProcessThatEndsWithThisOne(const std::function<void()>& work);

/// The whole of a program's main(): reads the command line, opens a window and runs the scene in it until
/// the player quits. What prevents that is reported in one line, with a non-zero result. Only one program at a time
/// runs on a data directory: another one brings the one that runs to the front. It, or one that cannot lock the
/// directory, is told so on standard error and in a small window of its own that runs `refusalScenes`' scene until the
/// player closes it, or, where that cannot be shown, in a box of the system's with `refusalWords` in the player's
/// language. The scene's templates, and the data that `readAhead` names as `DataNode::ReadAhead` takes it, are parsed
/// on a worker while the window opens.
int RunInWindow(int argumentCount, char** arguments, const std::string& sceneName,
                const RefusalWords& refusalWords = {}, const RefusalScenes& refusalScenes = {},
                const std::vector<std::string>& readAhead = {});

}  // namespace platform
