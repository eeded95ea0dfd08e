#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Lumara {

/// Runs numbered jobs in processes of their own, a few at a time, since the engine's shared state rules out threads.
/// Each job answers a text. The texts are handed over in the order of the jobs; one that threw or crashed gives none.
/// The jobs start in the given order, which holds every job once, or else in their own: the longest first keep all the
/// cores busy to the end.
void RunForkedJobs(int argNumJobs, int argMaxAtOnce, const std::function<std::string(int)>& argWork,
                   const std::function<void(int, const std::optional<std::string>&)>& argOnDone,
                   const std::vector<int>& argStartOrder = {});

}  // namespace Lumara
