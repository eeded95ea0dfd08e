#pragma once

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

/// The system's administrator may open any file whatever its mode, so a trial of what a player may not read or write
/// runs as nobody when the tests run as the administrator.
constexpr uid_t NOBODY = 65534;

/// Makes the process nobody (its groups as well) when it runs as the administrator; as anyone else it stays as it is.
/// False when that failed, and the process may still open anything.
inline bool DropPrivileges() {
    if (geteuid() != 0) {
        return true;
    }
    return setgroups(0, nullptr) == 0 && setresgid(NOBODY, NOBODY, NOBODY) == 0 &&
           setresuid(NOBODY, NOBODY, NOBODY) == 0 && geteuid() == NOBODY;
}

/// Runs the action in a process of its own as a player who owns the folder and everything in it, and who may not open
/// what its mode forbids them (a file of mode 000 stays unread), and gives back the text the action returned, or what
/// ended the process otherwise. As the administrator the folder is handed to nobody first. The process ends without
/// running any destructor, so that it leaves the folder and the test's state as they are.
inline std::string AsPlayer(const std::string& argFolder, const std::function<std::string()>& argAction) {
    if (geteuid() == 0) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(argFolder)) {
            if (lchown(entry.path().c_str(), NOBODY, NOBODY) != 0) {
                return "cannot hand " + entry.path().string() + " to nobody";
            }
        }
        if (lchown(argFolder.c_str(), NOBODY, NOBODY) != 0) {
            return "cannot hand " + argFolder + " to nobody";
        }
    }
    int ends[2];
    if (pipe(ends) != 0) {
        return "no pipe";
    }
    const pid_t player = fork();
    if (player < 0) {
        close(ends[0]);
        close(ends[1]);
        return "cannot start the player's process";
    }
    if (player == 0) {
        close(ends[0]);
        if (!DropPrivileges()) {
            _exit(2);
        }
        const std::string said = argAction();
        for (size_t done = 0; done < said.size();) {
            const ssize_t written = write(ends[1], said.data() + done, said.size() - done);
            if (written <= 0) {
                _exit(3);
            }
            done += static_cast<size_t>(written);
        }
        _exit(0);
    }
    close(ends[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;) {
        said.append(buffer, static_cast<size_t>(got));
    }
    close(ends[0]);
    int status = 0;
    if (waitpid(player, &status, 0) != player) {
        return "the player's process was lost";
    }
    if (WIFSIGNALED(status)) {
        return said + "\nthe player's process ended with signal " + std::to_string(WTERMSIG(status));
    }
    if (WEXITSTATUS(status) != 0) {
        return said + "\nthe player's process ended with status " + std::to_string(WEXITSTATUS(status));
    }
    return said;
}
