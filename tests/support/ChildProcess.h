#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

/// A forked process that a test owns: ended by its signal and waited for when the owner goes, unless it ended first.
class ChildProcess {
public:
    explicit ChildProcess(int argEndSignal = SIGKILL) : endSignal_(argEndSignal) {}
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { End(); }

    /// True in the child, which is gone with the test too, even one that a fault ends before it can stop it.
    bool Fork() {
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, endSignal_);
            return true;
        }
        return false;
    }

    /// -1 before it was started and once it has been waited for.
    pid_t pid() const { return pid_; }

    /// How it ended, once it has; none while it runs.
    std::optional<int> Ended() {
        int status = 0;
        if (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return status;
        }
        return std::nullopt;
    }

    void End() {
        if (pid_ > 0) {
            kill(pid_, endSignal_);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    int endSignal_;
    pid_t pid_ = -1;
};

/// A process of its own that does one thing, says in one letter what came of it, and holds what it got until it is
/// killed, as a process that is killed has no chance to let go: the system does it for it.
class AnsweringProcess {
public:
    explicit AnsweringProcess(const std::function<char()>& argAct) {
        int ends[2];
        if (pipe(ends) != 0) {
            return;
        }
        if (process_.Fork()) {
            const char got = argAct();
            [[maybe_unused]] const auto written = write(ends[1], &got, 1);
            pause();
            _exit(0);
        }
        if (read(ends[0], &answer, 1) != 1) {
            answer = 0;
        }
        close(ends[0]);
        close(ends[1]);
    }

    /// What it said; 0 when it said nothing.
    char answer = 0;
    pid_t pid() const { return process_.pid(); }

private:
    ChildProcess process_;
};
