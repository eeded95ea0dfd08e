#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"

namespace platform {

/// The order of one frame. After posted actions; between `Input` and `Animate` come `OnStart`, the fixed
/// steps, `OnFrame` and routines; `OnLateFrame` follows `Animate`; destruction precedes `Layout`.
enum class FramePhase { Poll, Input, Animate, Layout, Draw, EndOfFrame };

/// Has a platform service run in every frame, as in `const FrameHook POLL{FramePhase::Poll, &PollRequests};`
/// at namespace scope.
struct FrameHook {
    FrameHook(FramePhase phase, void (*run)());
};

/// Everything that is alive, and the loop that drives it.
namespace Scene {

/// Adds the template `name` (such as "scenes/main") as a new root, beside what is there.
Ref<SceneObject> Load(const std::string& name);
/// A snapshot.
std::vector<Ref<SceneObject>> roots();
/// The first object whose path ends so, as for `SceneObject::FindDescendant`.
Ref<SceneObject> Find(std::string_view path);

template <typename T>
std::vector<Ref<T>> FindComponents(bool includeInactive = false) {
    std::vector<Ref<T>> matches;
    for (const Ref<SceneObject>& root : roots()) {
        if (includeInactive || root->activeSelf()) {
            const auto below = root->GetComponentsInChildren<T>(includeInactive);
            matches.insert(matches.end(), below.begin(), below.end());
        }
    }
    return matches;
}

template <typename T>
Ref<T> FindComponent(bool includeInactive = false) {
    const auto matches = FindComponents<T>(includeInactive);
    return matches.empty() ? Ref<T>() : matches.front();
}

/// Counts the changes of the scene's structure. 64 bits never come round again in the game's life: a change a
/// nanosecond would take five centuries.
using StructureVersion = std::uint64_t;

/// Changes whenever an object or component is added, removed, moved in the hierarchy or switched.
StructureVersion structureVersion();

/// Whether the structure changed since the version seen, which becomes the current one. One never seen has changed.
inline bool StructureChangedSince(std::optional<StructureVersion>& seen) {
    const StructureVersion now = structureVersion();
    return std::exchange(seen, now) != now;
}

/// Something found by walking the scene, such as what lies above an object, kept until the structure changes.
template <typename T>
class StructureCache {
public:
    /// What `find` returns, asked the first time and again only when the structure has changed since the last time.
    template <typename Find>
    const T& Get(Find&& find) {
        if (StructureChangedSince(version_)) {
            value_ = find();
        }
        return value_;
    }

private:
    std::optional<StructureVersion> version_;
    T value_{};
};

/// Runs the action on a later frame, once that much unscaled time has passed. Main thread only.
void Post(Action action, float delaySeconds = 0);
/// Runs the action once this frame is drawn.
void AtEndOfFrame(Action action);

/// Asks the host to quit after this frame.
void RequestQuit();
bool isQuitRequested();

// For the host.

/// Runs one frame that lasted that many real seconds. It does not move the clock.
void RunFrame(float unscaledDeltaSeconds);
void NotifyPause(bool paused);
void NotifyFocus(bool focused);
void NotifyQuit();
/// Destroys every object and then resets every static: the state of a fresh process.
void Reset();

}  // namespace Scene
}  // namespace platform
