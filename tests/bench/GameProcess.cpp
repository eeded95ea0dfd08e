/*
 * Starts programs from this build's folder, or from a baseline's, and measures them from outside.
 * A GameProcess sends both its output streams into one pipe, which is read on the caller's thread
 * while WaitFor or ReadUntil runs; the functions that look at lines see just what those calls have
 * taken in. Finish ends and reaps the process and fills in its memory and processor figures, so
 * those are read after it. The quiet runs and the virtual display build their exec arguments in
 * the same way.
 */
#include "bench/GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

extern char** environ;

namespace {

namespace fs = std::filesystem;

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string& BaselineFolder() {
    static std::string folder;
    return folder;
}

bool& IsOnBaseline() {
    static bool on = false;
    return on;
}

std::string ProgramBesideThisOne(const std::string& argName) {
    const fs::path folder =
        IsOnBaseline() ? fs::path(BaselineFolder()) : fs::read_symlink("/proc/self/exe").parent_path();
    return (folder / argName).string();
}

/// The words and the environment of a program to start, as exec takes them, with these variables before this
/// process's own. Made before a fork, which may copy a process with threads.
class ExecWords {
public:
    ExecWords(std::vector<std::string> argWords, const std::vector<std::string>& argEnvironment)
        : words(std::move(argWords)), environment(argEnvironment) {
        // The given variables come first because getenv takes the first match: with X=1 given and
        // X=2 inherited, the program sees X=1.
        for (char** variable = environ; *variable; ++variable) {
            environment.emplace_back(*variable);
        }
        arguments = Pointers(words);
        variables = Pointers(environment);
    }

    char* const* argv() const { return arguments.data(); }
    char* const* envp() const { return variables.data(); }

private:
    // The pointers lead into the strings themselves, so the strings must stay where they are, and
    // this object must not be copied, while the pointers are in use. The null pointer marks the
    // end of the list for exec.
    static std::vector<char*> Pointers(std::vector<std::string>& argTexts) {
        std::vector<char*> pointers;
        for (std::string& text : argTexts) {
            pointers.push_back(text.data());
        }
        pointers.push_back(nullptr);
        return pointers;
    }

    std::vector<std::string> words;
    std::vector<std::string> environment;
    std::vector<char*> arguments;
    std::vector<char*> variables;
};

}  // namespace

void SetBaseline(const std::string& argFolder) {
    BaselineFolder() = argFolder;
}

bool HasBaseline() {
    return !BaselineFolder().empty();
}

OnBaseline::OnBaseline() : was(std::exchange(IsOnBaseline(), true)) {}

OnBaseline::~OnBaseline() {
    IsOnBaseline() = was;
}

ScratchDirectory::ScratchDirectory() {
    const char* parent = std::getenv("TMPDIR");
    root = (fs::path(parent ? parent : "/tmp") / "lumara-bench-XXXXXX").string();
    // mkdtemp writes the name it picked over the six X's, so root then holds the real path.
    if (!mkdtemp(root.data())) {
        throw std::runtime_error("Cannot make " + root);
    }
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

GameProcess::GameProcess(const std::string& argProgram, const std::vector<std::string>& argArguments,
                         const std::vector<std::string>& argEnvironment) {
    // Everything the child needs is made before the fork, which may copy a process with threads.
    const std::string program = ProgramBesideThisOne(argProgram);
    std::vector<std::string> words{program};
    words.insert(words.end(), argArguments.begin(), argArguments.end());
    const ExecWords exec(std::move(words), argEnvironment);
    int pipe[2];
    // Both ends close on exec, while the copies that dup2 makes stay open, so the program holds
    // the pipe just as its output and error.
    if (pipe2(pipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("Cannot make a pipe");
    }
    start = Now();
    pid = fork();
    if (pid == 0) {
        dup2(pipe[1], STDOUT_FILENO);
        dup2(pipe[1], STDERR_FILENO);
        execve(program.c_str(), exec.argv(), exec.envp());
        // Reached if exec fails. _exit skips the exit handlers and stream buffers copied from the
        // parent; the caller sees the output close and the exit code 127.
        _exit(127);
    }
    // Were this end left open here, the reads would never meet the end of the output after the
    // program closed it.
    close(pipe[1]);
    output = pipe[0];
    if (pid < 0) {
        // A constructor that throws gets no destructor call, so the pipe is closed here.
        close(output);
        throw std::runtime_error("Cannot start " + program);
    }
}

GameProcess::~GameProcess() {
    Finish();
    close(output);
}

double GameProcess::seconds() const {
    return Now() - start;
}

bool GameProcess::ReadFor(double argSeconds) {
    // Poll takes whole milliseconds in an int: a wait longer than that holds is no wait's limit at all, and a
    // fraction of a millisecond left is still a wait, not a spin.
    constexpr double LONGEST_MILLISECONDS = 24.0 * 3600 * 1000;
    const double milliseconds = std::ceil(std::max(0.0, argSeconds) * 1000);
    const int timeout = milliseconds >= LONGEST_MILLISECONDS ? -1 : int(milliseconds);
    pollfd ready{.fd = output, .events = POLLIN};
    // Nothing came in time, or a signal broke the wait: the output still counts as open, and the
    // callers look at their own deadline.
    if (poll(&ready, 1, timeout) <= 0) {
        return true;
    }
    char buffer[4096];
    const ssize_t count = read(output, buffer, sizeof buffer);
    if (count <= 0) {
        return false;
    }
    const double arrival = seconds();
    partial.append(buffer, size_t(count));
    // A read may end within a line. With "FPS 6" held and "0\nFPS" read, the line "FPS 60" is
    // complete and "FPS" waits in partial. Lines completed by one read share its arrival time.
    for (size_t end; (end = partial.find('\n')) != std::string::npos; partial.erase(0, end + 1)) {
        received.push_back({arrival, partial.substr(0, end)});
    }
    return true;
}

// A call goes on after the line that the last match returned, and lines passed over are not
// searched again, even for another word. The blank after the word keeps "READY" from matching
// "READY2 1". Received lines are searched before the deadline is checked, so a timeout of 0 still
// finds them.
std::optional<double> GameProcess::WaitFor(const std::string& argWord, double argTimeoutSeconds) {
    const double deadline = seconds() + argTimeoutSeconds;
    while (true) {
        for (; nextToSearch < received.size(); ++nextToSearch) {
            if (received[nextToSearch].text.starts_with(argWord + " ")) {
                return received[nextToSearch++].seconds;
            }
        }
        if (seconds() >= deadline || !ReadFor(deadline - seconds())) {
            return std::nullopt;
        }
    }
}

void GameProcess::ReadUntil(double argSeconds) {
    // The limit counts from the program's start, not from this call as in WaitFor; the end of the
    // output stops it sooner.
    while (seconds() < argSeconds && ReadFor(argSeconds - seconds())) {
    }
}

std::vector<double> GameProcess::Values(const std::string& argWord, double argFrom, double argTo) const {
    std::vector<double> values;
    for (const Line& line : received) {
        // The start is left out and the end taken in, so a line at 2.0 counts in the span 1 to 2
        // and not again in 2 to 3.
        if (line.seconds > argFrom && line.seconds <= argTo && line.text.starts_with(argWord + " ")) {
            values.push_back(std::strtod(line.text.c_str() + argWord.size() + 1, nullptr));
        }
    }
    return values;
}

double GameProcess::CpuSeconds() const {
    // The entry in /proc goes when Finish reaps the process, so this must be called before.
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), {});
    // The fields after the name, which is in brackets and may hold blanks: the 12th and 13th are the user and
    // system times.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int index = 0; fields >> field && index <= 12; ++index) {
        if (index >= 11) {
            ticks += std::stod(field);
        }
    }
    return ticks / double(sysconf(_SC_CLK_TCK));
}

int GameProcess::Finish() {
    // Signalled and reaped once; after that the system may give the pid to another process, so
    // later calls return the stored status.
    if (!status) {
        kill(pid, SIGTERM);
        int result = 0;
        rusage usage{};
        wait4(pid, &result, 0, &usage);
        status = result;
        peakKilobytes = usage.ru_maxrss;
        const auto seconds = [](const timeval& argTime) { return argTime.tv_sec + argTime.tv_usec / 1e6; };
        finalCpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    }
    return *status;
}

std::string GameProcess::Tail() const {
    std::string tail;
    for (size_t index = received.size() > 5 ? received.size() - 5 : 0; index < received.size(); ++index) {
        tail += received[index].text + "\n";
    }
    return tail.empty() ? "no output" : tail;
}

bool IsInstalled(const std::string& argProgram) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (!folder.empty() && access((fs::path(folder) / argProgram).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

namespace {

/// Starts a program of the PATH with its output thrown away.
pid_t StartQuietly(const std::vector<std::string>& argWords, const std::vector<std::string>& argEnvironment) {
    const ExecWords exec(argWords, argEnvironment);
    const pid_t child = fork();
    if (child == 0) {
        const int nowhere = open("/dev/null", O_RDWR);
        dup2(nowhere, STDIN_FILENO);
        dup2(nowhere, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
        execvpe(exec.argv()[0], exec.argv(), exec.envp());
        _exit(127);
    }
    return child;
}

}  // namespace

bool RunQuietly(const std::vector<std::string>& argWords, const std::vector<std::string>& argEnvironment) {
    const pid_t child = StartQuietly(argWords, argEnvironment);
    int result = 0;
    // The test for a started child comes first, since waitpid would take -1 as any child and could
    // reap another one. Death by a signal counts as failure, as does the 127 of a program not
    // found.
    return child > 0 && waitpid(child, &result, 0) == child && WIFEXITED(result) && WEXITSTATUS(result) == 0;
}

VirtualDisplay::VirtualDisplay() {
    if (!IsInstalled("Xvfb")) {
        return;
    }
    constexpr int FIRST = 90;
    constexpr int LAST = 190;
    constexpr double START_TIMEOUT = 10;
    for (int number = FIRST; number <= LAST; ++number) {
        const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        if (fs::exists(lock) || fs::exists(socket)) {
            continue;
        }
        const std::string name = ":" + std::to_string(number);
        pid = StartQuietly({"Xvfb", name, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {});
        const double deadline = Now() + START_TIMEOUT;
        // Ends when the socket appears, the server exits or 10 s pass; waitpid gives 0 while it
        // still runs.
        while (Now() < deadline && !fs::exists(socket) && waitpid(pid, nullptr, WNOHANG) == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (fs::exists(socket)) {
            display = name;
            return;
        }
        // Another took that number meanwhile, or it failed: try the next.
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
}

VirtualDisplay::~VirtualDisplay() {
    // pid is -1 when no display was started, and kill would take that as every process it may
    // signal.
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

double Median(std::vector<double> argValues) {
    if (argValues.empty()) {
        return 0;
    }
    std::ranges::sort(argValues);
    // For an even count this is the upper of the two middle values: 1, 2, 3, 4 gives 3.
    return argValues[argValues.size() / 2];
}
