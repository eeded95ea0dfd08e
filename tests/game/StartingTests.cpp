#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/Paths.h"
#include "support/TemporaryDataDirectory.h"

namespace {

using namespace platform;

struct Ending {
    std::string output;
    int status = -1;
};

/// The game as a player starts it, from `argFolder`, with an environment of nothing but a PATH, under an account
/// that the system does not know; what it said, and how it ended.
Ending StartTheGame(const std::string& argFolder, bool argFolderDeleted) {
    uid_t unknown = 40000;
    while (getpwuid(unknown)) {
        ++unknown;
    }
    std::string program = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "lumara").string();
    char* arguments[] = {program.data(), nullptr};
    std::string path = "PATH=/usr/bin:/bin";
    char* environment[] = {path.data(), nullptr};
    int ends[2];
    EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
    const pid_t game = fork();
    if (game == 0) {
        dup2(ends[1], STDOUT_FILENO);
        dup2(ends[1], STDERR_FILENO);
        if (chdir(argFolder.c_str()) != 0 || (argFolderDeleted && rmdir(argFolder.c_str()) != 0) ||
            setgroups(0, nullptr) != 0 || setresgid(unknown, unknown, unknown) != 0 ||
            setresuid(unknown, unknown, unknown) != 0) {
            _exit(126);
        }
        execve(arguments[0], arguments, environment);
        _exit(127);
    }
    close(ends[1]);
    Ending ending;
    char buffer[4096];
    // A game that did start would open a window and run on: it is ended after a while.
    for (pollfd ready{.fd = ends[0], .events = POLLIN}; poll(&ready, 1, 20000) > 0;) {
        const ssize_t count = read(ends[0], buffer, sizeof buffer);
        if (count <= 0) {
            break;
        }
        ending.output.append(buffer, size_t(count));
    }
    close(ends[0]);
    kill(game, SIGKILL);
    waitpid(game, &ending.status, 0);
    return ending;
}

size_t Count(const std::string& argText, const std::string& argPart) {
    size_t count = 0;
    for (size_t at = argText.find(argPart); at != std::string::npos; at = argText.find(argPart, at + 1)) {
        ++count;
    }
    return count;
}

// With neither HOME nor XDG_DATA_HOME set, and an account with no home, there is no folder of the player's: the game
// refuses in one line and ends, also when the folder it was started from has been deleted, and keeps nothing in the
// folder it was started from.
TEST(Starting, WithNoHomeAtAllTheGameRefusesInOneLineAndKeepsNothingWhereItWasStarted) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only the system's administrator can start a process under an account the system does not know";
    }
    const TemporaryDataDirectory data;
    for (const bool deleted : {false, true}) {
        const std::string started = data.Path(deleted ? "deleted" : "kept");
        ASSERT_EQ(mkdir(started.c_str(), 0777), 0);
        const Ending ending = StartTheGame(started, deleted);
        const std::string what = deleted ? "from a deleted folder" : "from a folder";
        ASSERT_TRUE(WIFEXITED(ending.status)) << what << ": " << ending.output;
        EXPECT_EQ(WEXITSTATUS(ending.status), 1) << what << ": " << ending.output;
        EXPECT_EQ(Count(ending.output, "so it does not play"), 1u) << what << ": " << ending.output;
        EXPECT_EQ(Count(ending.output, "no folder to keep the progress in (HOME is not set"), 1u) << ending.output;
        if (!deleted) {
            EXPECT_TRUE(std::filesystem::is_empty(started)) << "the game kept something where it was started";
        }
    }
}

}  // namespace
