#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

/// The folder of another build's programs, such as the main line's, to measure beside this one's in the same run.
void SetBaseline(const std::string& argFolder);
bool HasBaseline();

/// While one lives, a GameProcess starts the baseline's program of the name it is given rather than this build's.
class OnBaseline {
public:
    OnBaseline();
    OnBaseline(const OnBaseline&) = delete;
    OnBaseline& operator=(const OnBaseline&) = delete;
    ~OnBaseline();

private:
    bool was;
};

/// A folder of its own under the temporary directory, deleted with it.
class ScratchDirectory {
public:
    ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    ~ScratchDirectory();

    const std::string& path() const { return root; }

private:
    std::string root;
};

/// Another program of this build, run as a player would run it, for what only a whole process shows: how soon it
/// starts, what it costs the processor while idle, and its peak memory. It reads the program's output line by line
/// (its standard error too), noting when each line arrived.
class GameProcess {
public:
    struct Line {
        double seconds = 0;
        std::string text;
    };

    /// The program is the name of one beside this one; the environment adds "NAME=value" words to this one's.
    GameProcess(const std::string& argProgram, const std::vector<std::string>& argArguments,
                const std::vector<std::string>& argEnvironment = {});
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    /// Ends it as closing its window does.
    ~GameProcess();

    /// Seconds since it was started.
    double seconds() const;
    /// When the first line starting with that word arrived, if it did before the timeout and the program's end.
    std::optional<double> WaitFor(const std::string& argWord, double argTimeoutSeconds);
    /// Reads what comes until that many seconds after the start.
    void ReadUntil(double argSeconds);
    const std::vector<Line>& lines() const { return received; }
    /// The values of the lines "WORD VALUE" that arrived in that span.
    std::vector<double> Values(const std::string& argWord, double argFrom, double argTo) const;
    /// The processor time of all its threads so far.
    double CpuSeconds() const;
    /// Asks it to end, unless it has, and waits. The exit status, as waitpid gives it.
    int Finish();
    /// The most memory it held at once, after it has finished.
    double peakMegabytes() const { return peakKilobytes / 1024.0; }
    /// The processor time of all its threads, after it has finished.
    double finalCpuSeconds() const { return finalCpu; }
    /// The last lines it wrote, to tell why it failed.
    std::string Tail() const;

private:
    /// False once the program has closed its output.
    bool ReadFor(double argSeconds);

    pid_t pid = -1;
    int output = -1;
    double start = 0;
    std::string partial;
    std::vector<Line> received;
    size_t nextToSearch = 0;
    long peakKilobytes = 0;
    double finalCpu = 0;
    std::optional<int> status;
};

/// A virtual display of its own, on a number that no other uses, for as long as this lives.
class VirtualDisplay {
public:
    /// Empty when there is no Xvfb on this machine, or it does not start.
    VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay();

    /// As for DISPLAY, as in ":93".
    const std::string& name() const { return display; }
    bool empty() const { return display.empty(); }

private:
    pid_t pid = -1;
    std::string display;
};

/// Whether a program of that name is on the PATH.
bool IsInstalled(const std::string& argProgram);
/// Runs a program of the PATH to its end, without its output. True when it succeeded.
bool RunQuietly(const std::vector<std::string>& argWords, const std::vector<std::string>& argEnvironment = {});

/// The middle value; 0 for none.
double Median(std::vector<double> argValues);
