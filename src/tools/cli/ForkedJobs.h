#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Lumara {

/// Runs numbered jobs in a few processes of their own, since the engine's shared state rules out threads. A process
/// runs one job after another, so a job must not depend on what an earlier one left behind; after a job that threw or
/// crashed, the next starts in a fresh process. Each job answers a text. The texts are handed over in the order of the
/// jobs; one that threw or crashed gives none. The jobs start in the given order, which holds every job once, or else
/// in their own: the longest first keep all the cores busy to the end.
void RunForkedJobs(int argNumJobs, int argMaxAtOnce, const std::function<std::string(int)>& argWork,
                   const std::function<void(int, const std::optional<std::string>&)>& argOnDone,
                   const std::vector<int>& argStartOrder = {});

}  // namespace Lumara
