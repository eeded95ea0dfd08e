#include "tools/cli/ForkedJobs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "platform/base/Log.h"

namespace Lumara {
namespace {

using File = std::unique_ptr<std::FILE, decltype([](std::FILE* argFile) { std::fclose(argFile); })>;

/// The answer goes to a file, which unlike a pipe never makes the job wait.
struct RunningJob {
    int index = 0;
    File answer;
};

[[noreturn]] void Fail(const char* argWhat) {
    throw std::system_error(errno, std::generic_category(), argWhat);
}

[[noreturn]] void WorkAndExit(const RunningJob& argJob, const std::function<std::string(int)>& argWork) {
    bool succeeded = false;
    platform::Log::Guarded([&] {
        const std::string text = argWork(argJob.index);
        succeeded = std::fwrite(text.data(), 1, text.size(), argJob.answer.get()) == text.size() &&
                    std::fflush(argJob.answer.get()) == 0;
    });
    _exit(succeeded ? EXIT_SUCCESS : EXIT_FAILURE);
}

std::string ReadAnswer(const RunningJob& argJob) {
    std::FILE* file = argJob.answer.get();
    std::fseek(file, 0, SEEK_END);
    std::string text(std::max(std::ftell(file), 0L), '\0');
    std::rewind(file);
    text.resize(std::fread(text.data(), 1, text.size(), file));
    return text;
}

class Workers {
public:
    int count() const { return static_cast<int>(running.size()); }

    void Start(int argIndex, const std::function<std::string(int)>& argWork) {
        RunningJob job{argIndex, File(std::tmpfile())};
        const pid_t process = job.answer ? fork() : -1;
        if (process < 0) {
            Fail("Cannot start a job");
        }
        if (process == 0) {
            WorkAndExit(job, argWork);
        }
        running.emplace(process, std::move(job));
    }

    std::pair<int, std::optional<std::string>> WaitForOne() {
        for (;;) {
            int status = 0;
            const pid_t process = wait(&status);
            if (process < 0 && errno != EINTR) {
                Fail("Cannot wait for a job");
            }
            if (const auto ended = running.extract(process)) {
                return {ended.mapped().index, status == 0 ? std::optional(ReadAnswer(ended.mapped())) : std::nullopt};
            }
        }
    }

private:
    std::map<pid_t, RunningJob> running;
};

}  // namespace

void RunForkedJobs(int argNumJobs, int argMaxAtOnce, const std::function<std::string(int)>& argWork,
                   const std::function<void(int, const std::optional<std::string>&)>& argOnDone,
                   const std::vector<int>& argStartOrder) {
    if (!argStartOrder.empty() && std::ssize(argStartOrder) != argNumJobs) {
        throw std::invalid_argument("The order of the jobs must name each of them once");
    }
    Workers workers;
    std::map<int, std::optional<std::string>> answers;
    int numStarted = 0;
    for (int next = 0; next < argNumJobs; ++next) {
        while (!answers.contains(next)) {
            while (numStarted < argNumJobs && workers.count() < std::max(argMaxAtOnce, 1)) {
                const int job = argStartOrder.empty() ? numStarted : argStartOrder[numStarted];
                ++numStarted;
                workers.Start(job, argWork);
            }
            answers.insert(workers.WaitForOne());
        }
        argOnDone(next, answers.extract(next).mapped());
    }
}

}  // namespace Lumara
