#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "platform/host/WindowHost.h"

namespace platform {
namespace {

/// Gone, or ended and not yet reaped by whoever took it over.
bool Ended(pid_t argProcess) {
    std::ifstream stat("/proc/" + std::to_string(argProcess) + "/stat");
    std::string pid;
    std::string name;
    std::string state;
    return !(stat >> pid >> name >> state) || state == "Z";
}

// A box of the system's catches the signals that end a game, and starts a process of its own to draw in: a game told to
// end while its refusal was up lived on, and so did the box.
TEST(RefusalProcess, EndsWithTheGameAndTakesWhatItStartedAlong) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        std::array<int, 2> pipe{};
        ASSERT_EQ(::pipe(pipe.data()), 0);
        const pid_t game = fork();
        ASSERT_GE(game, 0);
        if (game == 0) {
            close(pipe[0]);
            RunInAProcessThatEndsWithThisOne([&] {
                // As the box does: it catches the signals, and draws in a process that nobody else knows of.
                for (const int caught : {SIGTERM, SIGINT, SIGHUP}) {
                    ::signal(caught, [](int) {});
                }
                const pid_t drawer = fork();
                if (drawer == 0) {
                    for (;;) {
                        pause();
                    }
                }
                const std::array<pid_t, 2> processes{getpid(), drawer};
                if (write(pipe[1], processes.data(), sizeof processes) != sizeof processes) {
                    _exit(1);
                }
                for (;;) {
                    pause();
                }
            });
            _exit(0);
        }
        close(pipe[1]);
        std::array<pid_t, 2> processes{};
        ASSERT_EQ(read(pipe[0], processes.data(), sizeof processes), ssize_t(sizeof processes));
        close(pipe[0]);
        ASSERT_EQ(kill(game, signal), 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        int status = 0;
        pid_t waited = 0;
        while ((waited = waitpid(game, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(waited, game) << "the game lived on past " << strsignal(signal);
        EXPECT_TRUE(waited == game && WIFSIGNALED(status) && WTERMSIG(status) == signal) << strsignal(signal);
        while (!(Ended(processes[0]) && Ended(processes[1])) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(Ended(processes[0])) << "the box's own process, at " << strsignal(signal);
        EXPECT_TRUE(Ended(processes[1])) << "the process it started, at " << strsignal(signal);
        for (const pid_t process : {game, processes[0], processes[1]}) {
            kill(process, SIGKILL);
        }
        if (waited != game) {
            waitpid(game, nullptr, 0);
        }
    }
}

}  // namespace
}  // namespace platform
