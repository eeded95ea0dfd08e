/*
 * Runs numbered jobs in forked worker processes and hands their texts back in job order. The
 * parent sends a job number over a socket pair; the worker does the job, writes the text to a
 * temporary file both hold open, and only then reports one byte. The parent reads the file after
 * that byte and before it sends the next number, so the two never use the file at once. A worker
 * whose job failed is dropped, and another is forked when a later job needs one.
 */
#include "tools/cli/ForkedJobs.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/Statics.h"

namespace Lumara {
namespace {

using File = std::unique_ptr<std::FILE, decltype([](std::FILE* argFile) { std::fclose(argFile); })>;

[[noreturn]] void Fail(const char* argWhat) {
    throw std::system_error(errno, std::generic_category(), argWhat);
}

// Repeats a system call only when a signal broke it off; other errors and a result of 0, such as a
// closed socket, go back to the caller.
template <class Call>
auto RetryWhenInterrupted(Call argCall) {
    for (;;) {
        const auto result = argCall();
        if (result >= 0 || errno != EINTR) {
            return result;
        }
    }
}

bool WriteAnswer(int argFile, const std::string& argText) {
    // The file is used again for each job, so without this a shorter answer would keep the tail of
    // a longer one before it.
    if (ftruncate(argFile, 0) != 0) {
        return false;
    }
    for (std::size_t done = 0; done < argText.size();) {
        // Explicit offsets are used because parent and worker share one file position after the
        // fork. A partial write goes on from where it stopped.
        const ssize_t written = RetryWhenInterrupted(
            [&] { return pwrite(argFile, argText.data() + done, argText.size() - done, static_cast<off_t>(done)); });
        if (written <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

std::optional<std::string> ReadAnswer(int argFile) {
    struct stat status {};
    if (fstat(argFile, &status) != 0) {
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(status.st_size), '\0');
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t read = RetryWhenInterrupted(
            [&] { return pread(argFile, text.data() + done, text.size() - done, static_cast<off_t>(done)); });
        // Reading 0 bytes here means the file ended before its stated size. An empty file skips
        // the loop and gives an empty text, which differs from no answer.
        if (read <= 0) {
            return std::nullopt;
        }
        done += static_cast<std::size_t>(read);
    }
    return text;
}

/// A process that plays one job after another, so that only the first pays for warming up the memory it works in. It
/// takes the numbers of its jobs from a socket and answers on it whether each succeeded. The answer itself goes to a
/// file, which unlike a pipe never makes the worker wait.
struct Worker {
    pid_t process = -1;
    int socket = -1;
    File answer;
    // Empty while the worker is idle.
    std::optional<int> job;
};

/// Puts the process back as a job finds it whatever ran before: the statics as they start, and the stream of seeds
/// as the job's own number sets it.
void PrepareFor(int argJob) {
    platform::ResetStatics();
    platform::Seeds::Reset(static_cast<std::uint64_t>(argJob));
}

[[noreturn]] void Serve(int argSocket, int argAnswer, const std::function<std::string(int)>& argWork) {
    int job = 0;
    // Ends when the parent closes its socket, as recv then gives 0. MSG_WAITALL keeps a job number
    // from arriving in pieces.
    while (RetryWhenInterrupted([&] { return recv(argSocket, &job, sizeof job, MSG_WAITALL); }) == sizeof job) {
        PrepareFor(job);
        bool succeeded = false;
        // Set only after the work and the writing are done, so an exception leaves it false.
        platform::Log::Guarded([&] { succeeded = WriteAnswer(argAnswer, argWork(job)); });
        const char report = succeeded ? 1 : 0;
        // A job that failed may have left the engine's shared state half changed: the next one gets a fresh process.
        if (RetryWhenInterrupted([&] { return send(argSocket, &report, 1, MSG_NOSIGNAL); }) != 1 || !succeeded) {
            _exit(EXIT_FAILURE);
        }
    }
    // Leaves by _exit, because a normal exit would flush output buffers copied from the parent and
    // print their contents twice.
    _exit(EXIT_SUCCESS);
}

class Workers {
public:
    // At least one worker is allowed, or no job could ever start. The work function is held by
    // reference and must outlive this object.
    Workers(int argMaxAtOnce, const std::function<std::string(int)>& argWork)
        : maxAtOnce(std::max(argMaxAtOnce, 1)), work(argWork) {}

    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    /// A worker with nothing to do ends once its socket closes.
    ~Workers() {
        while (!workers.empty()) {
            Stop(workers.begin());
        }
    }

    bool HasRoom() const {
        return std::ssize(workers) < maxAtOnce ||
               std::ranges::any_of(workers, [](const Worker& argWorker) { return !argWorker.job; });
    }

    // Call this only when HasRoom() is true: with no idle worker it launches another without
    // looking at the limit.
    void Start(int argJob) {
        auto idle = std::ranges::find_if(workers, [](const Worker& argWorker) { return !argWorker.job; });
        if (idle == workers.end()) {
            idle = workers.insert(workers.end(), Launch());
        }
        // MSG_NOSIGNAL turns a worker that has died into an error here, instead of a signal that
        // would end the parent.
        if (RetryWhenInterrupted([&] { return send(idle->socket, &argJob, sizeof argJob, MSG_NOSIGNAL); }) !=
            sizeof argJob) {
            Fail("Cannot hand out a job");
        }
        idle->job = argJob;
    }

    // At least one job must be running, since poll has no timeout and would wait forever on an
    // empty list. Idle workers are left out because one that had ended would look ready without
    // having a job to report.
    std::pair<int, std::optional<std::string>> WaitForOne() {
        std::vector<pollfd> busy;
        for (const Worker& worker : workers) {
            if (worker.job) {
                busy.push_back({.fd = worker.socket, .events = POLLIN});
            }
        }
        if (RetryWhenInterrupted([&] { return poll(busy.data(), static_cast<nfds_t>(busy.size()), -1); }) < 0) {
            Fail("Cannot wait for a job");
        }
        const auto ready = std::ranges::find_if(busy, [](const pollfd& argPoll) { return argPoll.revents != 0; });
        const auto worker = std::ranges::find(workers, ready->fd, &Worker::socket);
        // Frees the worker for another job, and takes the number before Stop() can erase the
        // entry. A crash also makes the socket ready, but then no report of 1 arrives.
        const int job = *std::exchange(worker->job, std::nullopt);
        char report = 0;
        const bool succeeded =
            RetryWhenInterrupted([&] { return recv(worker->socket, &report, 1, 0); }) == 1 && report == 1;
        std::optional<std::string> answer = succeeded ? ReadAnswer(fileno(worker->answer.get())) : std::nullopt;
        if (!succeeded) {
            Stop(worker);
        }
        return {job, std::move(answer)};
    }

private:
    Worker Launch() {
        int sockets[2];
        File answer(std::tmpfile());
        if (!answer || socketpair(AF_UNIX, SOCK_STREAM, 0, sockets) != 0) {
            Fail("Cannot start a job");
        }
        // The worker gets the parent's memory as it is now; what the parent changes later does not
        // reach it.
        const pid_t process = fork();
        if (process < 0) {
            close(sockets[0]);
            close(sockets[1]);
            Fail("Cannot start a job");
        }
        if (process == 0) {
            // The other workers end when their sockets close, which a copy held here would prevent.
            for (const Worker& other : workers) {
                close(other.socket);
            }
            // The worker must not hold the parent's end of its own socket, or it would never see
            // that end close.
            close(sockets[0]);
            Serve(sockets[1], fileno(answer.get()), work);
        }
        // With this end open in the parent, a crashed worker would not show up as a closed socket.
        close(sockets[1]);
        return {.process = process, .socket = sockets[0], .answer = std::move(answer)};
    }

    void Stop(std::vector<Worker>::iterator argWorker) {
        // Closing comes before waiting, because an idle worker ends only when its socket closes;
        // the other way round both would wait forever. Erasing the entry closes the answer file
        // and invalidates iterators to it and those after it.
        close(argWorker->socket);
        RetryWhenInterrupted([&] { return waitpid(argWorker->process, nullptr, 0); });
        workers.erase(argWorker);
    }

    int maxAtOnce;
    const std::function<std::string(int)>& work;
    std::vector<Worker> workers;
};

}  // namespace

void RunForkedJobs(int argNumJobs, int argMaxAtOnce, const std::function<std::string(int)>& argWork,
                   const std::function<void(int, const std::optional<std::string>&)>& argOnDone,
                   const std::vector<int>& argStartOrder) {
    if (!argStartOrder.empty() && std::ssize(argStartOrder) != argNumJobs) {
        throw std::invalid_argument("The order of the jobs must name each of them once");
    }
    Workers workers(argMaxAtOnce, argWork);
    // Holds answers that came before their turn. With the order 2, 0, 1 and two workers, jobs 2
    // and 0 start; if 2 ends first, its text waits here while 1 starts, and is handed over after
    // those of 0 and 1.
    std::map<int, std::optional<std::string>> answers;
    int numStarted = 0;
    for (int next = 0; next < argNumJobs; ++next) {
        while (!answers.contains(next)) {
            while (numStarted < argNumJobs && workers.HasRoom()) {
                workers.Start(argStartOrder.empty() ? numStarted : argStartOrder[numStarted]);
                ++numStarted;
            }
            answers.insert(workers.WaitForOne());
        }
        // Taken out of the map before the call, so that only texts still waiting for their turn
        // use memory.
        argOnDone(next, answers.extract(next).mapped());
    }
}

}  // namespace Lumara
