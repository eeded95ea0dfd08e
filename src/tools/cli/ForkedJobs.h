#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Lumara {

/// Runs numbered jobs in a few processes of their own, since the engine's shared state rules out threads. A process
/// runs one job after another; before each, every static is reset and the seeds are set from the job's number, so
/// that no job depends on what an earlier one left behind. A job therefore reads what it needs afresh: whatever the
/// statics held before, such as the object definitions that a loaded level points at, is gone. After a job that threw
/// or crashed, the next starts in a fresh process. Each job answers a text. The texts are handed over in the order of
/// the jobs; one that threw or crashed gives none. The jobs start in the given order, which holds every job once, or
/// else in their own: the longest first keep all the cores busy to the end.
void RunForkedJobs(int argNumJobs, int argMaxAtOnce, const std::function<std::string(int)>& argWork,
                   const std::function<void(int, const std::optional<std::string>&)>& argOnDone,
                   const std::vector<int>& argStartOrder = {});

}  // namespace Lumara
